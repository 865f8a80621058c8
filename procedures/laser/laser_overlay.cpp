// The explanation overlay's layout, its two messages, the hair taps and its closing.
#include "procedures/laser/laser_overlay.h"

#include "engine/actions/actions.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

namespace {
// Any value up to 253 makes tapContinue ignore the button; 250 is under that limit yet still looks
// almost fully opaque.
constexpr std::uint8_t kSpentOpacity = 250;
}  // namespace

LaserHairTrans_2View::LaserHairTrans_2View() : GameScene("LaserHairTrans_2View") {}

std::shared_ptr<LaserHairTrans_2View> LaserHairTrans_2View::create() {
    auto overlay = std::make_shared<LaserHairTrans_2View>();
    overlay->init();
    return overlay;
}

// The layout comes before the timers because both callbacks work on what it builds or follow it on
// screen. The explanation starts after 1 s and the hairs open at 23 s, unless a Continue tap
// brings that second message forward.
void LaserHairTrans_2View::init() {
    beginSkeleton();
    positionLogCounter = 1;
    finishSkeleton();
    buildLayout();
    scheduleOnce("EntrySound", 1.0f, [this] { EntrySound(); });
    scheduleOnce("string_newMessageChange", 23.0f, [this] { string_newMessageChange(); });
}

void LaserHairTrans_2View::buildLayout() {
    using namespace engine;
    overlayBackground = addScaledSprite("Laser_bg.png", at(384, 512));
    skinSection = addScaledSprite("Laser_skin.png", at(384, 371));
    laserBeam = addScaledSprite("Laser_Light1.png", at(kBeamPositions[0]));
    laserBeam->setRotation(-45);
    // The two pictures alternate for as long as the overlay lives, even while the beam is hidden,
    // so laserHair only has to place, show and hide it.
    laserBeam->runAction(
        RepeatForever::create(Animate::create({"Laser_Light2.png", "Laser_Light1.png"}, 0.2f)));
    laserBeam->setVisible(false);
    for (int j = 1; j <= kHairCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // Sprites count from 1 and the position tables from 0, so hair 1 takes kHairPositions[0].
        // The tag repeats the hair number, and onTouchEnded checks it before lasering.
        hair[i] = addScaledSprite("Laser_hair.png", at(kHairPositions[i - 1]), 3);
        hair[i]->setTag(j);
        const Size size = hair[i]->contentSize();
        // The root is a child of its hair, placed from the hair picture's own size, so it travels
        // along when the hair lifts away.
        hairRoot[i] = addScaledSprite("Laser_hair2.png",
                                      {size.width / 2 - 75, size.height / 2 - 15}, 3, hair[i]);
        hairRoot[i]->setAnchorPoint({0.2f, 0.5f});
    }
    PanelSpec panel;
    panel.picture = "LaserView_popUp_15.png";
    panel.start = {381, 142};
    panel.zOrder = 5;
    panel.blinkPosition = {87, 193};
    panel.maskPosition = {89, 170};
    buildInstructionPanel(panel);
    continueButton = addScaledSprite("startingDoctor_Continue.png", at(652, 259));
    for (int j = 1; j <= kHairCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        hairTarget[i] =
            addScaledSprite("Red-Round-Indication.png", at(kHairTargetPositions[i - 1]), 5);
        runPulse(hairTarget[i], 0.95f, 0.2f, POSX, POSY);
        hairTarget[i]->setVisible(false);
    }
}

void LaserHairTrans_2View::EntrySound() {
    stopBackGround_music();
    engine::audio().playMusic(
        "the-most-important-step-of-hair-removal-is-to-get-rid-of-the-unwanted-hair-using-laser-"
        "paragraph.mp3",
        false);
}

// Runs from the 23 s timer or 1 s after a Continue tap. Setting hairTapOn here serves the timer
// path, since a tap has already set it. Continue slides 1500 units to the right, out of the way.
void LaserHairTrans_2View::string_newMessageChange() {
    hairTapOn = true;
    const Vec2 from = continueButton->position();
    continueButton->runAction(engine::MoveTo::create(1.0f, {from.x + 1500 * POSX, from.y}));
    stopBackGround_music();
    engine::audio().playMusic("tap-indications-to-get-rid-of-unwanted-hair.mp3", false);
    instructionPanel->setTexture("LaserView_popUp_24.png");
    for (int j = 1; j <= kHairCount; ++j) {
        hairTarget[static_cast<std::size_t>(j)]->setVisible(true);
    }
}

// Continue is handled first, so a tap on it opens the hairs and the same touch then goes on
// through the hair test and the log.
void LaserHairTrans_2View::onTouchEnded(Vec2 p, const engine::Touch&) {
    tapContinue(p);
    if (!hairTapOn) {
        return;  // no touch line before the hairs are open
    }
    for (int j = 1; j <= kHairCount; ++j) {
        const engine::Sprite* h = hair[static_cast<std::size_t>(j)];
        // A hair with a running action is already on its way out, and this test keeps a second
        // touch from starting its sequence again.
        if (h->boundingBox().containsPoint(p) && h->numberOfRunningActions() == 0 &&
            h->tag() == j) {
            laserHair(j);
        }
    }
    logTouch(p);
}

void LaserHairTrans_2View::tapContinue(Vec2 p) {
    if (!continueButton->boundingBox().containsPoint(p) || continueButton->opacity() <= 253) {
        return;
    }
    using namespace engine;
    hairTapOn = true;
    continueButton->setOpacity(kSpentOpacity);
    audio().stopAllEffects();
    Tap_Sound();
    continueButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.95f * POSX, 0.95f * POSY),
                                               ScaleTo::create(0.2f, POSX, POSY)));
    // The 23 s timer is dropped before the same key is used again, so the message comes 1 s after
    // the tap and not a second time later.
    unschedule("string_newMessageChange");
    scheduleOnce("string_newMessageChange", 1.0f, [this] { string_newMessageChange(); });
}

void LaserHairTrans_2View::laserHair(int j) {
    using namespace engine;
    const auto i = static_cast<std::size_t>(j);
    // Nothing in the game takes a touch, a key or a settings tap while the beam works.
    TouchOff();
    scheduleOnce("TouchOn", 2.5f, [this] { TouchOn(); });
    hairTarget[i]->setVisible(false);
    laserBeam->setPosition(at(kBeamPositions[i - 1]));
    laserBeam->runAction(Sequence::create(DelayTime::create(0.2f), Show::create(),
                                          DelayTime::create(1.5f), Hide::create()));
    Tap_Sound();
    audio().stopEffect(laserSoundId);
    laserSoundId = audio().playEffect("Lasor Sound.mp3");
    // Marked at the tap but read only when a hair's sequence ends. If the last hair is tapped
    // after the other sequences are over, the overlay closes 5.5 s later: 3.5 s of sequence and 2
    // s of timer.
    hairDone[i] = 1;
    hairRoot[i]->runAction(Sequence::create(DelayTime::create(1.5f), FadeTo::create(1.0f, 0)));
    hairRoot[i]->runAction(Sequence::create(DelayTime::create(1.0f), RotateTo::create(1.0f, 15)));
    const Vec2 from = hair[i]->position();
    hair[i]->runAction(Sequence::create(
        DelayTime::create(1.5f),
        Spawn::create(MoveTo::create(1.0f, from + at(15, 65)), FadeTo::create(1.0f, 0)),
        Hide::create(), DelayTime::create(1.0f), CallFunc::create([this] {
            if (hairDone[1] == 1 && hairDone[2] == 1 && hairDone[3] == 1) {
                scheduleOnce("end_thisView", 2.0f, [this] { end_thisView(); });
            }
        })));
}

void LaserHairTrans_2View::end_thisView() {
    TouchOn();
    // The timer keeps this overlay alive until it returns.
    removeFromParent();
    stopBackGround_music();
    engine::audio().playMusic(
        "please-pick-the-laser-and-use-it-where-indicated-to-cover-the-whole-area.mp3", false);
}

}  // namespace carewynd
