// The laser fired at 34 targets on the shaved back, one shot per pick-up and release, then
// the ice bag rubbed over the reddened skin until the redness is gone.
#include <cmath>

#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "procedures/laser/laser_hair_trans.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

namespace {
// Marks a target that has been shot. pickLaser leaves such targets hidden and releaseLaser passes
// them over, so each of the 34 is fired at once.
constexpr int kFiredTag = 1000;
}  // namespace

// Every shot hides all the targets, so each new pick-up brings back those not yet fired. The
// change from step 18 to 19 happens once, and finishLaser needs step 19 to move on to the ice
// bag's instructions.
void LaserHairTrans::pickLaser() {
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        engine::Sprite* target = laserTarget[static_cast<std::size_t>(i)];
        if (target->tag() != kFiredTag) {
            target->setVisible(true);
        }
    }
    if (mainInstructionStep == 18) {
        mainInstructionStep = 19;
        Instruction_Show_Current();
        callLater("PopUP_OutOfScreen", 2.0f, &LaserHairTrans::PopUP_OutOfScreen);
    }
}

void LaserHairTrans::moveLaser(Vec2 p) {
    const Vec2 h = holdPoint(p, at(kLaserTip));
    toolIcon[kLaser]->setPosition(h + at(kLaserHeld));
    probeSprite->setPosition(h + at(kLaserTip));
    probeSprite->setScale(POSX, POSY);
}

void LaserHairTrans::releaseLaser() {
    pulseTool = kLaser;
    // Dropping the pending call first makes the pulse wait a full 2 s from this release.
    unschedule("Tool_ScaleInOutEffect");
    callLater("Tool_ScaleInOutEffect", 2.0f, &LaserHairTrans::Tool_ScaleInOutEffect);
    // A shot hides every target, so one release fires at the lowest one under the tip.
    const engine::Rect tip = probeSprite->boundingBox();
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        const engine::Sprite* target = laserTarget[static_cast<std::size_t>(i)];
        if (tip.intersectsRect(target->boundingBox()) && target->isVisible() &&
            target->tag() != kFiredTag) {
            shootAt(i);
        }
    }
}

// The tag, laserShots and lastTarget are set before the recoil is queued, because placeBurnMark
// reads the last two when the sequence reaches it, about 0.1 s later. TouchOn comes at 0.6 s,
// after the whole 0.2 s recoil.
void LaserHairTrans::shootAt(int target) {
    using namespace engine;
    TouchOff();
    callLater("TouchOn", 0.6f, &LaserHairTrans::TouchOn);
    ++laserShots;
    lastTarget = target;
    laserTarget[static_cast<std::size_t>(target)]->setTag(kFiredTag);

    Sprite* laserTool = toolIcon[kLaser];
    laserTool->stopAllActions();
    // Read after the running actions stop, and cut to whole degrees: a tool halted at 12.7 swings
    // back to 12.
    const float rest = std::trunc(laserTool->rotation());
    laserTool->runAction(Sequence::create(
        RotateTo::create(0.1f, -10), CallFunc::create([this] { flashLaser(); }),
        CallFunc::create([this] { placeBurnMark(); }), RotateTo::create(0.1f, rest)));
    audio().stopEffect(laserSoundId);
    laserSoundId = audio().playEffect("Lasor Sound.mp3");
    // Ends the hold, so the next shot needs a new pick-up, and pickLaser then shows the targets
    // hidden here.
    selectedTool = 0;
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        laserTarget[static_cast<std::size_t>(i)]->setVisible(false);
    }
    // True from the 34th shot on, which is all of kLaserTargetCount; laserDone keeps the ending
    // from running twice.
    if (laserShots > 33 && !laserDone) {
        finishLaser();
    }
}

void LaserHairTrans::flashLaser() {
    using namespace engine;
    laserFlash->stopAllActions();
    laserFlash->setVisible(true);
    laserFlash->runAction(Sequence::create(Show::create(), FadeTo::create(0.1f, 20),
                                           FadeTo::create(0.1f, 255), FadeTo::create(0.1f, 20),
                                           FadeTo::create(0.1f, 255), Hide::create()));
}

void LaserHairTrans::placeBurnMark() {
    // Marks are used in shot order, not target order: if the third shot hits target 20,
    // laserDot[3] moves to target 20's place.
    engine::Sprite* mark = laserDot[static_cast<std::size_t>(laserShots)];
    mark->setPosition(laserTarget[static_cast<std::size_t>(lastTarget)]->position());
    // Marks at the rim of the treated area are half the size.
    const float size = isRimTarget(lastTarget) ? 1.0f : 2.0f;
    mark->setScale(size * POSX, size * POSY);
}

void LaserHairTrans::finishLaser() {
    using namespace engine;
    laserDone = true;
    waterTube->setVisible(false);
    Sprite* laserTool = toolIcon[kLaser];
    laserTool->setOpacity(250);
    // The last mark begins to fade before the recoil has put it in place; placeBurnMark changes
    // only position and scale, so the fade goes on undisturbed.
    for (int i = 1; i <= laserShots; ++i) {
        laserDot[static_cast<std::size_t>(i)]->runAction(FadeTo::create(3.0f, 0));
    }
    shavedSkin->setVisible(false);
    // The rubbing in moveIceBag starts from this 160: down to 4 takes 156 steps of 0.05 s, so at
    // least 7.8 s of contact.
    laserRedness->runAction(FadeTo::create(3.0f, 160));
    treatmentOutline->setVisible(false);
    selectedTool = 0;
    toolToShow = kIceBag;
    callLater("WhichMainTool_ComeCurrent", 20.0f, &LaserHairTrans::WhichMainTool_ComeCurrent);
    // Leaves at once, its recoil still running.
    laserTool->runAction(
        MoveTo::create(0.25f, {laserTool->position().x - 150000 * POSX, laserTool->position().y}));
    callLater("complate_partical", 0.5f, &LaserHairTrans::complate_partical);
    if (mainInstructionStep == 19) {
        mainInstructionStep = 20;
        Instruction_Show_Current();
        pendingVoiceStep = 9;
        Sound_instruction();
        callLater("PopUP_INOfScreen", 0, &LaserHairTrans::PopUP_INOfScreen);
        callLater("PopUp_FoR21Tools", 2.0f, &LaserHairTrans::PopUp_FoR21Tools);
        callLater("PopUp_FoR22Tools", 11.5f, &LaserHairTrans::PopUp_FoR22Tools);
    }
}

void LaserHairTrans::pickIceBag() {
    if (!icePicked) {
        icePicked = true;
        handHint->stopAllActions();
        HandIndiacationFree_flow();
    }
    if (mainInstructionStep == 23) {
        WhichDocInstruction_ComeCurrent(2);
    }
}

void LaserHairTrans::moveIceBag(Vec2 p) {
    using namespace engine;
    const Vec2 h = holdPoint(p, at(kIceBagTip));
    toolIcon[kIceBag]->setPosition(h + at(kIceBagHeld));
    // The probe keeps the scale the laser gave it.
    probeSprite->setPosition(h + at(kIceBagTip));
    const bool overRedness = probeSprite->boundingBox().intersectsRect(laserRedness->boundingBox());
    // One step of fading per 0.05 s of rubbing at the most.
    if (overRedness && laserRedness->opacity() >= 5 && background->numberOfRunningActions() == 0) {
        background->runAction(DelayTime::create(0.05f));
        laserRedness->setOpacity(static_cast<std::uint8_t>(laserRedness->opacity() - 1));
    }
    // The goggles' plate, long off screen, times the rub sound.
    Sprite* rubTimer = toolBack[kGoggles];
    if (rubTimer->numberOfRunningActions() == 0) {
        rubTimer->runAction(DelayTime::create(1.5f));
        audio().playEffect("towel rub.mp3");
    } else if (overRedness && laserRedness->opacity() <= 4) {
        finishCooling();
    }
}

void LaserHairTrans::finishCooling() {
    using namespace engine;
    laserRedness->setOpacity(0);
    laserRedness->setPosition(at(15000, 15000));
    toolIcon[kIceBag]->setPosition(at(15000, 15000));
    selectedTool = 0;
    callLater("complate_partical", 0.5f, &LaserHairTrans::complate_partical);
    // The scene change hangs on the probe's own actions, so stopping them within these 3 s would
    // cancel it.
    probeSprite->runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([] {
                                                replaceSceneWith(scene_names::kWellDone);
                                            })));
}

}  // namespace carewynd
