// The anaesthetic ointment dabbed onto the foam dots of the shaved back, then the sheen
// and the clock that shows half an hour passing before the laser comes.
#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "procedures/laser/laser_hair_trans.h"
#include "procedures/laser/laser_reach.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

namespace {
constexpr int kDabsToFinish = 100;  // the step ends once the count has passed this
constexpr const char* kOintmentDot = "Ointment-Dot.png";
}  // namespace

void LaserHairTrans::pickOintmentFirstTime() {
    mainInstructionStep = 12;
    Instruction_Show_Current();
    callLater("PopUP_OutOfScreen", 2.0f, &LaserHairTrans::PopUP_OutOfScreen);
}

void LaserHairTrans::moveOintment(Vec2 p) {
    using namespace engine;
    const Vec2 h = holdPoint(p, at(kOintmentTip));
    toolIcon[kOintment]->setPosition(h + at(kOintmentHeld));
    probeSprite->setPosition(h + at(kOintmentTip));
    probeSprite->setScale(2 * POSX, 2 * POSY);
    if (background->numberOfRunningActions() == 0) {
        background->runAction(DelayTime::create(1.0f));
        audio().playEffect("ointment_use.mp3");
    }
    // A dot reads scale 0 until the second frame of its growth, so a steady rub counts a
    // dot more than once and passes 100; quick dabs count each dot once and would never
    // get there, hence the second way to finish: every dot within the tip's reach dabbed.
    if (ointmentDabs <= kDabsToFinish && !everyReachableDotDabbed()) {
        const Rect tip = probeSprite->boundingBox();
        for (int j = 1; j <= kFoamDotCount; ++j) {
            Sprite* dot = foamDot[static_cast<std::size_t>(j)];
            if (tip.intersectsRect(dot->boundingBox()) && dot->scale() == 0) {
                dot->setTexture(kOintmentDot);
                dot->runAction(ScaleTo::create(0.8f, 1.8f * POSX, 1.8f * POSY));
                ++ointmentDabs;
                dotDabbed[static_cast<std::size_t>(j)] = true;
            }
        }
    } else if (!ointmentDone) {
        finishOintment();
    }
}

bool LaserHairTrans::everyReachableDotDabbed() const {
    // The tip sits 130 left of the finger, so some dots near the right edge lie beyond
    // every finger position on the screen.
    const engine::Size tip = probeSprite->boundingBox().size;
    const engine::Size screen = engine::Director::shared().winSize();
    for (int j = 1; j <= kFoamDotCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (!dotDabbed[i] &&
            tipCanReach(tip, at(kOintmentTip), foamDot[i]->boundingBox(), screen)) {
            return false;
        }
    }
    return true;
}

void LaserHairTrans::finishOintment() {
    using namespace engine;
    ointmentDone = true;
    for (int j = 1; j <= kFoamDotCount; ++j) {
        Sprite* dot = foamDot[static_cast<std::size_t>(j)];
        dot->setTexture(kOintmentDot);
        dot->runAction(Sequence::create(ScaleTo::create(0.8f, 1.8f * POSX, 1.8f * POSY),
                                        DelayTime::create(1.0f), FadeTo::create(1.0f, 0)));
    }
    buildClock();
    ointmentSheen->runAction(Sequence::create(DelayTime::create(1.5f), FadeTo::create(2.5f, 255),
                                              FadeTo::create(1.0f, 0)));
    selectedTool = 0;
    toolToShow = kLaser;
    callLater("WhichMainTool_ComeCurrent", 10.0f, &LaserHairTrans::WhichMainTool_ComeCurrent);
    Sprite* tube = toolIcon[kOintment];
    tube->runAction(MoveTo::create(0.5f, {tube->position().x - 150000 * POSX, tube->position().y}));
    mainInstructionStep = 13;
    Instruction_Show_Current();
    callLater("PopUP_INOfScreen", 0, &LaserHairTrans::PopUP_INOfScreen);
    voiceOver(
        "now-that-the-topical-anaesthetic-is-applied-we-need-to-wait-about-30-minutes-or-so.mp3");
    callLater("complate_partical", 0.5f, &LaserHairTrans::complate_partical);
    callLater("clock_soundStrat", 2.1f, &LaserHairTrans::clock_soundStrat);
    callLater("Clock_SoundStop", 7.5f, &LaserHairTrans::Clock_SoundStop);
}

void LaserHairTrans::buildClock() {
    using namespace engine;
    clockFace = addScaledSprite("LV_Clock.png", at(655 + 15000, 393), 5);
    clockFace->runAction(Sequence::create(DelayTime::create(2.0f), Place::create(at(655, 393))));
    bigHand = addSprite("LV_bighand.png", {103, 128}, 0, clockFace);
    bigHand->setAnchorPoint({1.0f, 1.0f});
    smallHand = addSprite("LV_smallhand.png", {100, 128}, 0, clockFace);
    smallHand->setAnchorPoint({0.0f, 0.9f});
    smallHand->runAction(Sequence::create(DelayTime::create(2.0f), RotateTo::create(5.0f, 12)));
    bigHand->runAction(Sequence::create(DelayTime::create(2.0f), RotateTo::create(5.0f, 120)));
    // Leaves to the right at once at 7.5 s: the move is measured from the parked place.
    const Vec2 parked = clockFace->position();
    clockFace->runAction(Sequence::create(
        DelayTime::create(7.5f), MoveTo::create(0.5f, {parked.x + 15000 * POSX, parked.y})));
}

void LaserHairTrans::clock_soundStrat() {
    clockSoundId = engine::audio().playEffect("clock.mp3", true);
}

void LaserHairTrans::Clock_SoundStop() {
    engine::audio().stopEffect(clockSoundId);
}

}  // namespace carewynd
