// Building the settings panel, its press and the way back to the surgery selection.
#include "ui/setting_panel.h"

#include <cstdio>

#include "app/game_timers.h"
#include "app/host_calls.h"
#include "app/scene_registry.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "ui/press_effect.h"

namespace carewynd {

std::shared_ptr<SettingPanel> SettingPanel::create() {
    auto panel = std::make_shared<SettingPanel>();
    panel->init();
    return panel;
}

void SettingPanel::init() {
    const engine::Size win = engine::Director::shared().winSize();
    POSX = win.width / 768.0f;
    POSY = win.height / 1024.0f;
    POSXY = (POSX + POSY) / 2;

    auto touches = engine::AllTouchesListener::create();
    // Only the first touch of a set counts. Moved and ended only read the point.
    touches->onTouchesBegan = [this](const std::vector<engine::Touch>& set) {
        if (!set.empty()) {
            onTouchBegan(convertToNodeSpace(set.front().location));
        }
    };
    touches->onTouchesMoved = [](const std::vector<engine::Touch>&) {};
    touches->onTouchesEnded = [](const std::vector<engine::Touch>&) {};
    touches->onTouchesCancelled = touches->onTouchesEnded;
    engine::EventDispatcher::shared().addListener(this, touches);
    // The panel leaves the Back key to its hosting scene.
    auto keys = engine::KeyListener::create();
    keys->onKeyReleased = [](engine::KeyCode) {};
    engine::EventDispatcher::shared().addListener(this, keys);

    cacheInterstitial();

    buttonBaseScale = 1.0f;
    char picture[32];
    std::snprintf(picture, sizeof picture, "setting_%d.png", 2);
    button = addChild(engine::Sprite::create(picture), 3);
    button->setScale(POSXY * buttonBaseScale);
    button->setPosition(POSX * 60, POSY * (955 - 85));
    button->setTag(10);
}

void SettingPanel::onTouchBegan(engine::Vec2 point) {
    if (!button->boundingBox().containsPoint(point) || pressLock || button->tag() != 10) {
        return;
    }
    engine::audio().playEffect("click.mp3");
    pressLock = true;
    scheduleOnce("Touch_true", 0.8f, [this] { Touch_true(); });
    // The press stands even if the hosting scene moves on within these 0.2 s (its own
    // timers stop when it leaves), so the way back is a timer of the game's.
    gameTimers().scheduleOnce("Level_page", 0.2f,
                              [panel = std::weak_ptr<engine::Node>(weak_from_this())] {
                                  if (auto alive = panel.lock()) {
                                      static_cast<SettingPanel&>(*alive).Level_page();
                                  } else {
                                      leaveForSelection();
                                  }
                              });
    // A quick press-down to 0.95 and back.
    const float pressed = POSXY * (buttonBaseScale - 0.05f);
    const float rest = POSXY * buttonBaseScale;
    runPress(button, pressed, pressed, rest, rest);
}

void SettingPanel::Touch_true() {
    pressLock = false;
}

void SettingPanel::Level_page() {
    unscheduleAllCallbacks();
    leaveForSelection();
}

void SettingPanel::leaveForSelection() {
    engine::AudioEngine& audio = engine::audio();
    audio.stopAllEffects();
    // Ends any voice-over; the selection then sets its own volume.
    audio.stopMusic();
    audio.setMusicVolume(0.1f);
    audio.playMusic("Background music.mp3", true);
    replaceSceneWith(scene_names::kSelection);
}

SettingPanel* addSettingPanel(engine::Node& scene, SettingPanel*& slot, int zOrder) {
    slot = scene.addChild(SettingPanel::create(), zOrder);
    return slot;
}

}  // namespace carewynd
