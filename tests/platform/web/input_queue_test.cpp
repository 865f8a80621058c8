// The page's touches and keys, handed to the game one set a frame, and the script they are
// written as: replayed by the headless driver, the game gets every event in the same frame,
// at the same place.
#include "platform/web/input_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/scene.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// What reached the game, one line an event: "frame N began X,Y" or "frame N key back".
class ArrivalLog {
  public:
    ArrivalLog() {
        engine::Director::shared().setDesignSize({768, 1024});  // as the game starts
        auto scene = engine::Scene::create();
        auto touches = engine::AllTouchesListener::create();
        const auto note = [this](const char* phase) {
            return [this, phase](const std::vector<engine::Touch>& set) {
                const Vec2 at = set.front().location;
                lines.push_back("frame " + std::to_string(frame()) + " " + phase + " " +
                                std::to_string(std::lround(at.x)) + "," +
                                std::to_string(std::lround(at.y)) + " x" +
                                std::to_string(set.size()));
            };
        };
        touches->onTouchesBegan = note("began");
        touches->onTouchesMoved = note("moved");
        touches->onTouchesEnded = note("ended");
        touches->onTouchesCancelled = note("cancelled");
        auto keys = engine::KeyListener::create();
        keys->onKeyReleased = [this](engine::KeyCode key) {
            lines.push_back("frame " + std::to_string(frame()) + " key " +
                            (key == engine::KeyCode::Back ? "back" : "other"));
        };
        engine::EventDispatcher::shared().addListener(scene.get(), touches);
        engine::EventDispatcher::shared().addListener(scene.get(), keys);
        engine::Director::shared().runWithScene(scene);
    }
    std::vector<std::string> lines;

  private:
    static std::uint64_t frame() { return engine::Director::shared().frameNumber(); }
};

// The headless driver plays the lines the page writes as the executable's --input does.
void replay(headless::Driver& driver, const std::string& script) {
    std::istringstream in(script);
    const headless::ParsedScript parsed = headless::parseScript(in);
    ASSERT_EQ(parsed.error, "") << script;
    using Kind = headless::ScriptCommand::Kind;
    using Driver = headless::Driver;
    const std::map<Kind, void (Driver::*)(Vec2, int)> touches{{Kind::Down, &Driver::down},
                                                              {Kind::Move, &Driver::move},
                                                              {Kind::Up, &Driver::up},
                                                              {Kind::Cancel, &Driver::cancel}};
    const std::map<Kind, std::function<void()>> others{
        {Kind::KeyBack, [&] { driver.keyBack(); }},
        {Kind::KeyOther, [&] { driver.keyOther(); }},
        {Kind::Background, [] {}},  // the page steps no frame there
        {Kind::Foreground, [] {}}};
    for (const headless::ScriptCommand& c : parsed.commands) {
        if (const auto touch = touches.find(c.kind); touch != touches.end()) {
            (driver.*touch->second)({c.x, c.y}, 0);
        } else if (c.kind == Kind::Wait) {
            driver.stepSeconds(c.seconds);
        } else if (const auto other = others.find(c.kind); other != others.end()) {
            other->second();
        } else {
            FAIL() << "the page wrote a command it has no reason to: line " << c.line;
        }
    }
}

TEST(WebInputQueue, TheScriptReplaysEveryEventInTheFrameAndAtThePlaceItReachedTheGame) {
    // The page's events, by the frame before which the browser reported them (canvas
    // pixels of a 384 x 512 canvas: half the design size, y down).
    struct Arrival {
        std::uint64_t before;
        std::function<void(web::InputQueue&)> event;
    };
    const auto touch = [](TouchPhase phase, int id, Vec2 pixel) {
        return [=](web::InputQueue& q) { q.touch(phase, id, pixel); };
    };
    const std::vector<Arrival> arrivals{
        {3, touch(TouchPhase::Began, 0, {100, 200})},
        {4, touch(TouchPhase::Moved, 0, {110, 200})},
        // Two moves in one browser frame: one set, at the latest place.
        {5, touch(TouchPhase::Moved, 0, {120, 200})},
        {5, touch(TouchPhase::Moved, 0, {130, 190})},
        // Its lift and a second touch's landing come together: one a frame.
        {20, touch(TouchPhase::Ended, 0, {130, 190})},
        {20, touch(TouchPhase::Began, 1, {300, 400})},
        {21, [](web::InputQueue& q) { q.keyReleased(engine::KeyCode::Back); }},
        {90, [](web::InputQueue& q) { q.cancelAll(); }},
        {91, touch(TouchPhase::Began, 2, {10, 500})},
        {91, touch(TouchPhase::Ended, 2, {10, 500})},
    };
    const engine::Size canvas{384, 512};
    std::vector<std::string> inPage, replayed;
    std::string script;
    {
        headless::DriverOptions options;
        options.screen = canvas;
        headless::Driver driver(options);
        ArrivalLog log;
        web::InputQueue queue;
        auto next = arrivals.begin();
        for (std::uint64_t frame = 1; frame <= 100; ++frame) {
            for (; next != arrivals.end() && next->before == frame; ++next) {
                next->event(queue);
            }
            // As the page's frame loop: the next set, then the frame it is delivered in.
            queue.deliverBefore(engine::Director::shared().frameNumber() + 1);
            driver.stepFrames(1);
        }
        inPage = log.lines;
        script = queue.script();
    }
    {
        headless::DriverOptions options;
        options.screen = canvas;
        headless::Driver driver(options);
        ArrivalLog log;
        replay(driver, script);
        replayed = log.lines;
    }
    const std::vector<std::string> expected{
        "frame 3 began 200,624 x1",      "frame 4 moved 220,624 x1",  "frame 5 moved 260,644 x1",
        "frame 20 ended 260,644 x1",     "frame 21 began 600,224 x1", "frame 22 key back",
        "frame 90 cancelled 600,224 x1", "frame 91 began 20,24 x1",   "frame 92 ended 20,24 x1"};
    EXPECT_EQ(inPage, expected);
    EXPECT_EQ(replayed, expected) << "the script:\n" << script;
}

}  // namespace
