// The title screen's creation, entrance animations and buttons.
#include "ui/main_screen.h"

#include "app/globals.h"
#include "app/host_calls.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/host/host.h"

namespace carewynd {

namespace {
constexpr const char* kTitleVoice = "carewynd-title.mp3";
constexpr const char* kBackground = "MS_bg.png";
constexpr const char* kManDoctor = "Charecter_doctor1.png";
constexpr const char* kWomanDoctor = "Charecter_doctor2.png";
constexpr const char* kWomanBlink = "MS_Female_eyeblink.png";
constexpr const char* kManBlink = "MS_Man_eyeblink.png";
constexpr const char* kTitle = "MS_Title.png";
constexpr const char* kMoreGames = "MS_moregames.png";
constexpr const char* kPlay = "MS_play.png";
constexpr const char* kParents = "MS_parents.png";
}  // namespace

const std::vector<std::string>& MainScreen::pictures() {
    static const std::vector<std::string> names = {kBackground, kManDoctor, kWomanDoctor,
                                                   kWomanBlink, kManBlink,  kTitle,
                                                   kMoreGames,  kPlay,      kParents};
    return names;
}

MainScreen::MainScreen() : GameScene(scene_names::kTitle) {}

std::shared_ptr<engine::Scene> MainScreen::createScene() {
    auto layer = std::make_shared<MainScreen>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void MainScreen::init() {
    scheduleOnce("EntrySound", 1.0f, [this] { EntrySound(); });
    registerKeyListener();
    cacheInterstitial();
    readLayoutFactors();
    finishSkeleton();
    buildLayout();
}

void MainScreen::buildLayout() {
    using namespace engine;
    background = addScaledSprite(kBackground, at(384, 512));
    manDoctor = addScaledSprite(kManDoctor, at(236, 247));
    // Added after the man, so she is drawn over him.
    womanDoctor = addScaledSprite(kWomanDoctor, at(234, 245));
    womanBlink = addSprite(kWomanBlink, {391, 792}, 10, womanDoctor);
    runBlinkLoop(womanBlink, 0.2f, 2.2f);
    manBlink = addSprite(kManBlink, {223, 854}, 10, manDoctor);
    runBlinkLoop(manBlink, 0.2f, 3.0f);

    // The logo drops in from above the screen; its first jump carries it on to where it
    // then bounces in place.
    titleLogo = addScaledSprite(kTitle, at(385, 1338));
    titleLogo->runAction(EaseBackInOut::create(MoveTo::create(0.5f, at(385, 861))));
    titleLogo->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), JumpTo::create(1.4f, at(392, 838), 5, 3),
        ScaleTo::create(0.3f, 1.05f), ScaleTo::create(0.3f, 1.0f), RotateTo::create(0.4f, -4),
        RotateTo::create(0.4f, 0), DelayTime::create(0.2f))));

    // Both buttons slide in from the right of the screen.
    moreGamesButton = addSprite(kMoreGames, at(592 + 400, 468), 21);
    moreGamesButton->runAction(
        Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.7f, at(592, 468))));
    moreGamesButton->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.7f), ScaleTo::create(0.3f, 1.04f), ScaleTo::create(0.3f, 1.0f))));

    playButton = addSprite(kPlay, at(584 + 400, 608), 21);
    playButton->runAction(
        Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.7f, at(584, 608))));
    playButton->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.9f), ScaleTo::create(0.3f, 1.04f), ScaleTo::create(0.3f, 1.0f))));

    // Still and plain, far from Play: nothing about it calls a child.
    parentsButton = addSprite(kParents, at(704, 962), 21);
    gate = addChild(ParentsGate::create(), 100);
}

void MainScreen::EntrySound() {
    if (isFirstTimeTitleVocalPlay) {
        return;
    }
    isFirstTimeTitleVocalPlay = true;
    engine::audio().stopEffect(titleVoiceHandle);
    // An effect, not a voice-over: the menu music keeps playing under it.
    titleVoiceHandle = engine::audio().playEffect(kTitleVoice);
}

void MainScreen::onTouchEnded(engine::Vec2 p, const engine::Touch& touch) {
    using namespace engine;
    if (gate->isOpen() || gate->owns(touch.id)) {
        return;  // the gate's touches are the gate's
    }
    // Buttons react where they are drawn now, also while they slide in.
    if (playButton->boundingBox().containsPoint(p)) {
        playButton->stopAllActions();
        unschedule("EntrySound");
        audio().stopEffect(titleVoiceHandle);
        playButton->runAction(Sequence::create(
            RotateTo::create(0.2f, -11), RotateTo::create(0.2f, 11), RotateTo::create(0.3f, 0)));
        audio().playEffect("play_btn_click.mp3");
        replaceSceneWith(scene_names::kSelection);
    } else if (moreGamesButton->boundingBox().containsPoint(p)) {
        audio().playEffect("Click.mp3");
        gate->open([] { host().openStorePage(); });
        return;  // no touch line for the store page
    } else if (parentsButton->boundingBox().containsPoint(p)) {
        audio().playEffect("click.mp3");
        gate->open([this] {
            unschedule("EntrySound");
            audio().stopEffect(titleVoiceHandle);
            replaceSceneWith(scene_names::kParentsCorner);
        });
    } else if (titleLogo->boundingBox().containsPoint(p) &&
               background->numberOfRunningActions() == 0) {
        // The delay on the background blocks repeats for 3.5 s.
        background->runAction(DelayTime::create(3.5f));
        titleVoiceHandle = audio().playEffect(kTitleVoice);
    }
    logTouch(p);
}

void MainScreen::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back && gate->isOpen()) {
        gate->close();
        return;
    }
    GameScene::onKeyReleased(key);
}

}  // namespace carewynd
