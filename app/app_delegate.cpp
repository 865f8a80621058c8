// Start-up order: window size lines, design size, the player's record, menu music, then
// the title screen.
#include "app/app_delegate.h"

#include "app/player_store.h"
#include "app/scene_registry.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace carewynd {

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    // The window as the device gives it, before the design size applies.
    const engine::Size frame = director.winSize();
    engine::Log::print("ScreenSizeW:%f", static_cast<double>(frame.width));
    engine::Log::print("ScreenSizeH:%f", static_cast<double>(frame.height));
    director.setDesignSize({768, 1024});
    // The parents' sound levels are in force before the first note.
    playerStore().load();
    engine::audio().playMusic("Background music.mp3", true);
    engine::audio().setMusicVolume(0.3f);
    if (auto title = createScene(scene_names::kTitle)) {
        director.runWithScene(std::move(title));
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::shared().pause();
    engine::audio().pauseMusic();
    engine::audio().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    engine::audio().resumeMusic();
    engine::audio().resumeAllEffects();
}

}  // namespace carewynd
