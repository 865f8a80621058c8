// The sound conventions of every scene: effects, voice-overs on the music channel, the
// spoken praise and the completion burst.
#include "app/game_scene.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"

namespace carewynd {

namespace {
constexpr const char* kMenuMusic = "Background music.mp3";
// Where a step's completion bursts unless the step names the place it finished.
constexpr engine::Vec2 kBurstCentre{384, 512};
}  // namespace

void GameScene::Tap_Sound() {
    engine::audio().playEffect("click.mp3");
}

void GameScene::stopBackGround_music() {
    engine::audio().stopMusic();
    engine::audio().setMusicVolume(1.0f);
}

void GameScene::ResumeBackGround_music(float volume) {
    engine::audio().stopMusic();
    engine::audio().setMusicVolume(volume);
    engine::audio().playMusic(kMenuMusic, true);
}

void GameScene::playVoice(const std::string& file) {
    engine::audio().stopEffect(effectHandle);
    stopBackGround_music();
    engine::audio().playMusic(file, false);
}

void GameScene::Sound_Rendom() {
    if (praiseGuard) {
        return;
    }
    praiseGuard = true;
    scheduleOnce("sound_True", 2.0f, [this] { sound_True(); });
    // Awesome and nice are twice as likely as the others.
    static const char* const kPraise[6] = {"awesome.mp3", "fantastic.mp3", "nice.mp3",
                                           "awesome.mp3", "nice.mp3",      "wow.mp3"};
    engine::audio().playEffect(kPraise[engine::Random::shared().nextU32() % 6]);
}

void GameScene::sound_True() {
    praiseGuard = false;
}

void GameScene::complate_partical() {
    complate_partical(at(kBurstCentre));
}

void GameScene::complate_partical(engine::Vec2 where) {
    // A running action on the background marks a completion rewarded recently.
    if (style_.praise != Praise::None && background && background->numberOfRunningActions() == 0) {
        background->runAction(engine::DelayTime::create(2.5f));
        if (style_.praise == Praise::DelayAndPraise) {
            Sound_Rendom();
        }
    }
    engine::audio().playEffect("completion.mp3");
    auto burst = engine::ParticleSystem::create("correct_shape8.plist");
    burst->setPosition(where);
    addChild(std::move(burst), 1000);
}

void GameScene::pannelComeSound() {
    engine::audio().playEffect("woosh_pannelCome.mp3");
}

}  // namespace carewynd
