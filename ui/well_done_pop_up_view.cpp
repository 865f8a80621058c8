// The well-done screen's layout, voice and the two ways on.
#include "ui/well_done_pop_up_view.h"

#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/player_store.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"

namespace carewynd {

namespace {

// Has to stay at or below 253, the limit acceptOnce tests, or a used button would accept again.
constexpr std::uint8_t kUsedOpacity = 252;
constexpr int kBraces = 3;

std::string wellDonePicture(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "WD_Welldone_%d.png", number);
    return name;
}

// The scene that replays the procedure in progress; null when none is.
const char* replayTarget(int level) {
    // Level 3, for example, replays from the introduction, while level 1 goes straight to its own
    // scene.
    switch (level) {
        case 1:
            return scene_names::kLaser;
        case 2:
        case 3:
        case 4:
            return scene_names::kIntroduction;
        default:
            return nullptr;
    }
}

// Accepts the button once: opacity 252, every effect stopped, the click.
bool acceptOnce(engine::Sprite* button, engine::Vec2 p) {
    if (!button->boundingBox().containsPoint(p) || button->opacity() <= 253) {
        return false;
    }
    // The opacity doubles as the used mark, so no separate flag is needed. Effects are stopped
    // before the click is played; the other way round the click would be cut off too.
    button->setOpacity(kUsedOpacity);
    engine::audio().stopAllEffects();
    engine::audio().playEffect("click.mp3");
    return true;
}

}  // namespace

WellDonePopUpView::WellDonePopUpView() : GameScene(scene_names::kWellDone) {}

std::shared_ptr<engine::Scene> WellDonePopUpView::createScene() {
    auto layer = std::make_shared<WellDonePopUpView>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

// The sticker is given while the screen is being built, not on a button press, so it does not
// depend on how or when the player leaves.
void WellDonePopUpView::init() {
    beginSkeleton();
    positionLogCounter = 1;
    finishSkeleton();
    buildLayout();
    scheduleOnce("EntrySound", 1.0f, [this] { EntrySound(); });
    // Finishing a procedure earns its sticker (a reward only: nothing is locked).
    playerStore().giveSticker(procedureOfLevel(whichLevel));
}

void WellDonePopUpView::buildLayout() {
    using namespace engine;
    background = addScaledSprite("WD_bg.png", at(384, 512));
    heading = addScaledSprite(wellDonePicture(1), at(389, 879), 10);
    middlePicture = addScaledSprite(wellDonePicture(2), at(383, 522), 10);

    // Scale down and back, then a few hops in place.
    auto idle = [this](Sprite* button, float half, float wait) {
        // JumpTo gets the position the button has when the action is built, so the button must
        // already be in place. One round takes 0.5 + 0.5 + 2 + 2 = 5 s for replay and 0.7 + 0.7 +
        // 3 + 2 = 6.4 s for selection, which keeps the two from moving in step.
        button->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(half, 0.95f * POSX, 0.95f * POSY), ScaleTo::create(half, POSX, POSY),
            DelayTime::create(wait), JumpTo::create(2.0f, button->position(), 20, 3))));
    };
    replayButton = addScaledSprite(wellDonePicture(3), at(226, 196), 10);
    idle(replayButton, 0.5f, 2.0f);
    selectionButton = addScaledSprite(wellDonePicture(4), at(581, 196), 10);
    idle(selectionButton, 0.7f, 3.0f);

    figureBlink = addSprite("_Doctor-Eyeblink.png", {204, 496}, 10, middlePicture);
    runBlinkLoop(figureBlink, 0.1f, 3.0f);
    // The doctor is set up first and swapped here for the braces. The eyes must change with the
    // picture, position included, since they are placed relative to it.
    if (whichLevel == kBraces) {
        middlePicture->setTexture("Girl-Weldone.png");
        figureBlink->setTexture("Well_Girleyeblink.png");
        figureBlink->setPosition(207, 479);
    }
}

// The voice uses the music channel, so the background music is stopped before it starts.
void WellDonePopUpView::EntrySound() {
    stopBackGround_music();
    engine::audio().playMusic(whichLevel == kBraces ? "well-doneFemale.mp3" : "well-done-.mp3",
                              false);
}

void WellDonePopUpView::onTouchEnded(engine::Vec2 p, const engine::Touch&) {
    if (acceptOnce(replayButton, p)) {
        // For a level outside 1 to 4 the replay button still clicks and is used up, but the screen
        // stays; the selection button keeps its own mark and still works.
        if (const char* target = replayTarget(whichLevel)) {
            replaceSceneWith(target);
        }
    } else if (acceptOnce(selectionButton, p)) {
        replaceSceneWith(scene_names::kSelection);
    }
    logTouch(p);
}

}  // namespace carewynd
