// The introduction screen with the doctor and John, and the two ways out of it: the
// Continue tap and the 26 s timeout. Both start the procedure.
#include "engine/actions/actions.h"
#include "procedures/laser/laser_hair_trans.h"

namespace carewynd {

namespace {
// A spent Continue button: a later tap at its old place does nothing.
constexpr std::uint8_t kSpentOpacity = 250;
}  // namespace

void LaserHairTrans::startingDoctor_draw() {
    introBackground = addScaledSprite("startingDoctorbg.png", at(384, 512), 0, introLayer);
    introPatient = addScaledSprite("startingDoctor_patient.png", at(595, 595), 0, introLayer);
    introPatientBlink = addSprite("LV_eyeblink.png", {233, 525}, 10, introPatient);
    introPatientBlink->setScale(0.6f);
    runBlinkLoop(introPatientBlink, 0.2f, 2.5f);
    introSurgeon = addScaledSprite("startingDoctor_Surgern.png", at(231, 458 - 50), 0, introLayer);
    introSurgeonBlink = addSprite("_Doctor-Eyeblink.png", {223, 851}, 10, introSurgeon);
    introSurgeonBlink->setScale(0.9f);
    runBlinkLoop(introSurgeonBlink, 0.2f, 3.0f);
    introPanel = addScaledSprite("Laser_MainPopUp.png", at(384, 155), 0, introLayer);
    continueButton = addScaledSprite("startingDoctor_Continue.png", at(652, 354), 0, introLayer);
    continueButton->setOpacity(255);
    callLater("continue_buttonEffect", 26.0f, &LaserHairTrans::continue_buttonEffect);
}

void LaserHairTrans::continue_buttonEffect() {
    continueButton->setOpacity(kSpentOpacity);
    startProcedure();
}

void LaserHairTrans::tapContinue(engine::Vec2 p) {
    // The button's box stays where it was drawn, in the introduction layer's coordinates,
    // also after the layer has gone.
    if (!continueButton->boundingBox().containsPoint(p) || continueButton->opacity() <= 253) {
        return;
    }
    using namespace engine;
    continueButton->setOpacity(kSpentOpacity);
    audio().stopAllEffects();
    Tap_Sound();
    continueButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.95f * POSX, 0.95f * POSY),
                                               ScaleTo::create(0.2f, POSX, POSY)));
    startProcedure();
    unschedule("continue_buttonEffect");
}

void LaserHairTrans::startProcedure() {
    using namespace engine;
    introLayer->setScale(0);
    introLayer->setPosition(at(15000, 15000));
    Sound_instruction(1);
    mainInstructionStep = 2;
    pendingVoiceStep = 2;
    callLater("Sound_instruction", 7.0f, &LaserHairTrans::Sound_instruction);
    callLater("Instruction_Show_Current", 7.0f, &LaserHairTrans::Instruction_Show_Current);
    handHint->runAction(Sequence::create(DelayTime::create(7.5f), Show::create()));
    toolToShow = laser::kGoggles;
    callLater("WhichMainTool_ComeCurrent", 6.8f, &LaserHairTrans::WhichMainTool_ComeCurrent);
}

}  // namespace carewynd
