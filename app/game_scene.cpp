// The creation skeleton, touch routing, Back key and touch log line of every scene.
#include "app/game_scene.h"

#include <algorithm>

#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"

namespace carewynd {

using engine::Vec2;

// Gives a scene its input plumbing and small building helpers, steered by the style row looked up
// from its class name. A scene calls beginSkeleton, adds its own parts, then calls finishSkeleton,
// which attaches the touch listener and opens the input gate. Touch sets then pass through
// routeTouches, which picks one touch, stores it in touchPoint and calls the virtual handler of
// the phase. The handlers change selectedTool, and routeTouches reads it to tie a held tool to one
// finger.
GameScene::GameScene(const std::string& className) : style_(sceneStyle(className)) {}

GameScene::~GameScene() = default;

void GameScene::registerKeyListener() {
    auto keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::EventDispatcher::shared().addListener(this, keys);
}

void GameScene::readLayoutFactors() {
    const engine::Size win = engine::Director::shared().winSize();
    // A 1536 x 1024 window gives POSX 2, POSY 1 and POSXY 1.5.
    POSX = win.width / 768.0f;
    POSY = win.height / 1024.0f;
    POSXY = (POSX + POSY) / 2;
}

void GameScene::registerTouchListener() {
    auto touches = engine::AllTouchesListener::create();
    touches->onTouchesBegan = [this](const auto& set) { routeTouches(set, Phase::Began); };
    touches->onTouchesMoved = [this](const auto& set) { routeTouches(set, Phase::Moved); };
    touches->onTouchesEnded = [this](const auto& set) { routeTouches(set, Phase::Ended); };
    // A cancelled touch must also release the hold, or the tool would stay tied to a finger that
    // is gone.
    touches->onTouchesCancelled = touches->onTouchesEnded;
    engine::EventDispatcher::shared().addListener(this, touches);
}

void GameScene::routeTouches(const std::vector<engine::Touch>& set, Phase phase) {
    const engine::Touch* chosen = set.empty() ? nullptr : &set.front();
    if (selectedTool > 0 && holdingTouch_) {
        // A held tool stays with the finger that took it: a finger resting on the glass, or
        // a second one landing, changes nothing. The same finger number landing again means
        // that finger was lifted while the gate was closed, so the hold is over.
        const auto holding = std::find_if(
            set.begin(), set.end(), [&](const engine::Touch& t) { return t.id == *holdingTouch_; });
        if (holding == set.end()) {
            // Returning here leaves touchPoint at the holding finger's last position.
            return;
        }
        chosen = &*holding;
    }
    if (!chosen) {
        return;
    }
    // Otherwise only the first touch of a set counts; the others of a gesture are ignored.
    touchPoint = convertToNodeSpace(chosen->location);
    const engine::Touch touch = *chosen;
    switch (phase) {
        case Phase::Began:
            // Cleared before the handler runs, so an earlier hold cannot outlast a new landing.
            holdingTouch_.reset();
            onTouchBegan(touchPoint, touch);
            // Read after the handler, which is where a scene may select a tool. If one is selected
            // now, even from an earlier touch, this finger becomes its holder.
            if (selectedTool > 0) {
                holdingTouch_ = touch.id;
            }
            break;
        case Phase::Moved:
            onTouchMoved(touchPoint, touch);
            break;
        case Phase::Ended:
            // An empty holdingTouch_ equals no id. Ending the hold before the handler means that a
            // tool still selected afterwards has no holder, and the next finger to land can take
            // it over.
            if (holdingTouch_ == touch.id) {
                holdingTouch_.reset();
            }
            onTouchEnded(touchPoint, touch);
            break;
    }
}

void GameScene::scheduleNoOpUpdate() {
    scheduleUpdate();
}

// The layout factors are read here so that whatever the scene adds next can already be placed and
// scaled with them.
void GameScene::beginSkeleton() {
    registerKeyListener();
    readLayoutFactors();
}

void GameScene::finishSkeleton() {
    registerTouchListener();
    scheduleNoOpUpdate();
    TouchOn();
}

void GameScene::TouchOn() {
    setInputGate(*this, true);
}
void GameScene::TouchOff() {
    setInputGate(*this, false);
}

void GameScene::onTouchBegan(Vec2, const engine::Touch&) {}
void GameScene::onTouchMoved(Vec2, const engine::Touch&) {}
void GameScene::onTouchEnded(Vec2, const engine::Touch&) {}

void GameScene::logTouch(Vec2 p) {
    const double x = p.x, y = p.y;
    // The style's format must agree with this flag: with it the arguments are the counter and two
    // doubles, without it the two doubles alone.
    if (style_.touchLogHasCounter) {
        engine::Log::print(style_.touchLogFormat, positionLogCounter, x, y);
    } else {
        engine::Log::print(style_.touchLogFormat, x, y);
    }
    ++positionLogCounter;
}

void GameScene::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        leaveByBackKey();
    }
}

// The style row decides which sounds stop and where the player goes. The first three cases return
// by themselves, while the ToSelection cases break out of the switch and share the scene change at
// the end.
void GameScene::leaveByBackKey() {
    engine::AudioEngine& audio = engine::audio();
    switch (style_.back) {
        case BackKey::None:
            return;
        case BackKey::EndApplication:
            audio.stopAllEffects();
            unscheduleAllCallbacks();
            engine::Director::shared().end();
            return;
        case BackKey::ToTitle:
            audio.stopEffect(effectHandle);
            replaceSceneWith(scene_names::kTitle);
            return;
        case BackKey::ToSelectionStopAll:
            audio.stopAllEffects();
            break;
        case BackKey::ToSelectionStopHandle:
            audio.stopEffect(effectHandle);
            break;
        case BackKey::ToSelectionStopHandleAndMusic:
            audio.stopEffect(effectHandle);
            audio.stopMusic();
            break;
    }
    replaceSceneWith(scene_names::kSelection);
}

engine::Sprite* GameScene::addSprite(const std::string& file, Vec2 pos, int zOrder,
                                     engine::Node* parent) {
    auto sprite = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
    sprite->setPosition(pos);
    // Ownership moves to the parent, so the returned pointer is only borrowed.
    return (parent ? parent : this)->addChild(std::move(sprite), zOrder);
}

engine::Sprite* GameScene::addScaledSprite(const std::string& file, Vec2 pos, int zOrder,
                                           engine::Node* parent) {
    engine::Sprite* sprite = addSprite(file, pos, zOrder, parent);
    // Only the picture is scaled; pos is used as given, so callers apply the layout factors to it
    // themselves, for example through at().
    sprite->setScale(POSX, POSY);
    return sprite;
}

void GameScene::runBlinkLoop(engine::Node* node, float first, float gap) {
    using namespace engine;
    node->setVisible(false);
    // With first 3 and gap 0.2 the node first appears after 3.2 seconds, then repeats 3 seconds
    // shown and 0.2 hidden.
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(first), Hide::create(), DelayTime::create(gap), Show::create())));
}

void GameScene::runPulse(engine::Node* node, float factor, float halfSeconds, float baseX,
                         float baseY) {
    using namespace engine;
    // Both targets are absolute scales, so repeats do not drift: base 0.5 with factor 1.1 swings
    // between 0.55 and 0.5. A base other than the node's current scale makes it settle on that
    // base.
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(halfSeconds, factor * baseX, factor * baseY),
                         ScaleTo::create(halfSeconds, baseX, baseY))));
}

}  // namespace carewynd
