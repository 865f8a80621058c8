// Goggles onto the eyes, the patient turning round, then the shaving cream: shaken until
// the meter is full, then spread until ten hidden checkpoints on the back are touched.
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "procedures/laser/laser_hair_trans.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

namespace {
constexpr int kTouchedTag = 10;
}  // namespace

void LaserHairTrans::moveGoggles(Vec2 p) {
    engine::Sprite* goggles = toolIcon[kGoggles];
    goggles->setPosition(p);
    const engine::Rect eyes{at(kGogglesTargetOrigin), kGogglesTargetSize};
    if (!eyes.intersectsRect(goggles->boundingBox())) {
        return;
    }
    // They settle on the eyes during the move and can no longer be picked up.
    goggles->setPosition(at(kGogglesRest));
    goggles->setOpacity(252);
    pulseTool = 0;
    selectedTool = 0;
    // The sparkles burst where the step finished: on the goggles over the eyes.
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(at(kGogglesRest)); });
    callLater("End_1stTool", 3.0f, &LaserHairTrans::End_1stTool);
}

void LaserHairTrans::End_1stTool() {
    using namespace engine;
    patientBack->setVisible(true);
    backHair->setVisible(true);
    patientLayer->setScale(0);
    toolIcon[kGoggles]->setPosition(at(-600, 512));

    WhichDocInstruction_ComeCurrent(1);
    mainInstructionStep = 3;
    Instruction_Show_Current();
    pendingVoiceStep = 3;
    callLater("Sound_instruction", 1.0f, &LaserHairTrans::Sound_instruction);

    toolToShow = kCream;
    callLater("WhichMainTool_ComeCurrent", 4.0f, &LaserHairTrans::WhichMainTool_ComeCurrent);
    mainInstructionStep = 4;
    callLater("Instruction_Show_Current", 4.0f, &LaserHairTrans::Instruction_Show_Current);
    runAction(Sequence::create(DelayTime::create(4.0f), CallFunc::create([this] {
                                   pendingVoiceStep = 4;
                                   callLater("Sound_instruction", 1.0f,
                                             &LaserHairTrans::Sound_instruction);
                               })));
}

void LaserHairTrans::pickCreamFirstTime() {
    using namespace engine;
    WhichDocInstruction_ComeCurrent(1);
    mainInstructionStep = 5;
    callLater("Instruction_Show_Current", 0, &LaserHairTrans::Instruction_Show_Current);
    pendingVoiceStep = 5;
    callLater("Sound_instruction", 0.5f, &LaserHairTrans::Sound_instruction);
    shakePanel->runAction(EaseBackOut::create(MoveTo::create(1.0f, at(656, 548))));
}

void LaserHairTrans::moveCream(Vec2 p) {
    if (foamDone) {
        return;  // the bottle has left; it no longer follows the finger
    }
    const Vec2 h = holdPoint(p, at(kCreamTip));
    toolIcon[kCream]->setPosition(h);
    probeSprite->setPosition(h + at(kCreamTip));
    if (shakeDone) {
        spreadCream();
        return;
    }
    // Shaking counts movement over time, wherever the bottle is.
    if (background->numberOfRunningActions() != 0) {
        return;
    }
    background->runAction(engine::DelayTime::create(2.3f));
    ++shakeCount;
    // The fifth tick ends the shaking, so the count stays within the meter's five bars.
    shakeMeter[static_cast<std::size_t>(shakeCount)]->setVisible(true);
    engine::audio().playEffect("bottle shake.mp3");
    if (shakeCount > 4 && shakeCount < 16) {
        finishShaking();
    }
}

void LaserHairTrans::finishShaking() {
    using namespace engine;
    shakeDone = true;
    shakeCount = 200;
    shakePanel->runAction(EaseBackOut::create(MoveTo::create(1.0f, at(656 + 1500, 548))));
    complate_partical();
    callLater("PopUP_OutOfScreen", 1.0f, &LaserHairTrans::PopUP_OutOfScreen);
    foamSpray->setVisible(true);
    handHint->stopAllActions();
    HandIndiacationFree_flow();
}

void LaserHairTrans::spreadCream() {
    using namespace engine;
    probeSprite->setScale(2 * POSX, 2 * POSY);
    if (background->numberOfRunningActions() == 0) {
        background->runAction(DelayTime::create(1.0f));
        audio().playEffect("rub.mp3");
    }
    const Rect tip = probeSprite->boundingBox();
    for (int k = 1; k <= kCheckpointCount; ++k) {
        Sprite* checkpoint = creamCheckpoint[static_cast<std::size_t>(k)];
        if (checkpoint->boundingBox().intersectsRect(tip) && checkpoint->tag() != kTouchedTag) {
            checkpoint->setTag(kTouchedTag);
            Log::print("Razor_dummy=====%d", k);
        }
    }
    for (int j = 1; j <= kFoamDotCount; ++j) {
        Sprite* dot = foamDot[static_cast<std::size_t>(j)];
        if (tip.intersectsRect(dot->boundingBox()) && dot->scale() == 0) {
            dot->runAction(ScaleTo::create(0.8f, 1.8f * POSX, 1.8f * POSY));
        }
    }
    bool allTouched = true;
    for (int k = 1; k <= kCheckpointCount; ++k) {
        allTouched =
            allTouched && creamCheckpoint[static_cast<std::size_t>(k)]->tag() == kTouchedTag;
    }
    if (allTouched) {
        finishFoam();
    }
}

void LaserHairTrans::finishFoam() {
    using namespace engine;
    // Checkpoint 7 leaves the touched state, so the step cannot end a second time.
    creamCheckpoint[7]->setTag(10000);
    foamDone = true;
    handHint->stopAllActions();
    handHint->setOpacity(0);
    for (int j = 1; j <= kFoamDotCount; ++j) {
        foamDot[static_cast<std::size_t>(j)]->runAction(
            ScaleTo::create(0.8f, 1.8f * POSX, 1.8f * POSY));
    }
    toolToShow = kRazor;
    callLater("WhichMainTool_ComeCurrent", 2.0f, &LaserHairTrans::WhichMainTool_ComeCurrent);
    Sprite* bottle = toolIcon[kCream];
    bottle->runAction(
        MoveTo::create(1.0f, {bottle->position().x - 150000 * POSX, bottle->position().y}));
    mainInstructionStep = 7;
    callLater("Instruction_Show_Current", 2.0f, &LaserHairTrans::Instruction_Show_Current);
    callLater("PopUP_INOfScreen", 1.8f, &LaserHairTrans::PopUP_INOfScreen);
    callLater("complate_partical", 0.5f, &LaserHairTrans::complate_partical);
    handHint->stopAllActions();
}

}  // namespace carewynd
