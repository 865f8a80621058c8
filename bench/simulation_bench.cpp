// The frame loop without drawing: 250 sprites each running a forever action, a few timers
// that keep rescheduling themselves and a touch listener fed a touch every frame, one
// Director::stepFrame() per iteration; items per second are frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace bench {
namespace {

using engine::Director;
using engine::EventDispatcher;

constexpr int spriteCount = 250;
constexpr int timerCount = 4;

// A timer that fires every `seconds` by scheduling itself again when it fires.
void keepTicking(engine::Node* node, const std::string& key, float seconds, int& fired) {
    node->scheduleOnce(key, seconds, [node, key, seconds, &fired] {
        ++fired;
        keepTicking(node, key, seconds, fired);
    });
}

void simulation250(benchmark::State& state) {
    Director& director = Director::shared();
    director.reset();
    director.setDesignSize({768, 1024});
    const auto scene = engine::Scene::create();
    for (int i = 0; i < spriteCount; ++i) {
        auto sprite = engine::Sprite::create();
        sprite->setPosition(static_cast<float>(i % 25) * 30, static_cast<float>(i / 25) * 100);
        // Staggered, so the sequences do not all switch in the same frame.
        const float seconds = 0.3f + 0.01f * static_cast<float>(i % 17);
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(seconds, 1.25f), engine::ScaleTo::create(seconds, 1.0f))));
        scene->addChild(sprite);
    }
    int fired = 0;
    for (int i = 0; i < timerCount; ++i) {
        keepTicking(scene.get(), "tick" + std::to_string(i), 0.05f * static_cast<float>(i + 1),
                    fired);
    }
    int touched = 0;
    const auto listener = engine::AllTouchesListener::create();
    listener->onTouchesMoved = [&touched](const std::vector<engine::Touch>& touches) {
        touched += static_cast<int>(touches.size());
    };
    EventDispatcher::shared().addListener(scene.get(), listener);
    director.runWithScene(scene);
    EventDispatcher::shared().queueTouches(engine::TouchPhase::Began, {{1, {100, 100}}});
    float x = 100;
    for (auto _ : state) {
        x = x < 700 ? x + 1 : 100;
        EventDispatcher::shared().queueTouches(engine::TouchPhase::Moved, {{1, {x, 500}}});
        director.stepFrame();
    }
    // A loop that stopped doing the work would measure nothing.
    const bool scaled = std::any_of(scene->children().begin(), scene->children().end(),
                                    [](const auto& child) { return child->scale() != 1.0f; });
    if (state.iterations() > 100 && (fired == 0 || touched == 0 || !scaled)) {
        state.SkipWithError("the frames ran no timers, input or actions");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
}

BENCHMARK(simulation250)->Name("simulation_250");

}  // namespace
}  // namespace bench
