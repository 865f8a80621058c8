// The closing scene's creation in its layout order with the hidden recovery room, its
// instruction panel with the step table, and the routing of touches.
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "procedures/laparoscopy/laparoscopic_view3.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

// Builds the closing scene and carries its flow from the first tap to the well-done scene.
// continueStep guards the order: 3 allows the gallbladder to be removed, 4 lets the continue
// button bring the stapler, and 5 marks that tap as used. main_Instruction shows the steps, and
// step 34 leads by itself to step 35, which releases the button. The recovery room is built at the
// start but kept at scale 0; LayerOpen enlarges it after the last staple, and its own button then
// ends the scene.
LaparoscopicView3::LaparoscopicView3() : LaparoscopyScene(scene_names::kLaparoscopy3) {}

std::shared_ptr<engine::Scene> LaparoscopicView3::createScene() {
    return makeScene<LaparoscopicView3>();
}

void LaparoscopicView3::init() {
    beginScene(_settLaparoscoView3);
    toolSlot = kClosingToolSlot;
    plateSlot = kPlateSlot;

    background = addScaledSprite("", at(384, 512), 0);
    buildAbdomen();
    buildToolBar();
    buildPanelContinueAndProbe(kClosingPanelParked, 50);
    removalTarget = addRing({390, 289}, 10);
    buildRecoveryLayer();
    // Letting go hides the rings of placed and open staples alike; pickStapler sorts them out by
    // tag.
    setToolSteps(kStapler, {[this](Vec2) { pickStapler(); }, [this](Vec2 p) { moveStapler(p); },
                            [this](engine::Sprite* stapler) {
                                for (std::size_t i = 1; i <= kStapleCount; ++i) {
                                    stapleTarget[i]->setVisible(false);
                                }
                                startDropPulse(stapler);
                            }});

    mainInstructionStep = 33;
    scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
    // Scale 0 hides the room without making it invisible, and tapRecoveryContinue reads this same
    // scale to know whether the room is still closed.
    recoveryLayer->setScale(0);
    removalTarget->setVisible(true);
    // Opens the removal tap in onTouchBegan. It stays open until step 35 sets the value to 4.
    continueStep = 3;
}

void LaparoscopicView3::buildAbdomen() {
    darkOverlay = addScaledSprite("LG_blackUpperimage.png", at(384, 512), 8);
    bodySprite = addScaledSprite("LG_stouch.png", at(384, 512), 2);
    // Indexed by wound number minus 1: wound 1 turns by 130 and wound 3 by 230, the same angles as
    // their pins.
    static constexpr float kWoundTurn[4] = {130, 0, 230, 0};
    for (std::size_t w = 1; w <= 4; ++w) {
        incisionWound[w] = addScaledSprite("LG_cutBlood.png", at(kWoundPlaces[w - 1]), 5);
        incisionWound[w]->setRotation(kWoundTurn[w - 1]);
    }
    // Wound 2 is created so that the numbering stays whole, but it takes no staples.
    incisionWound[2]->setVisible(false);
    for (std::size_t i = 1; i <= kStapleCount; ++i) {
        staplePin[i] = addScaledSprite("staple-pin.png", at(kStaplePlaces[i - 1]), 11);
        // Pins 3 and 4 lie along wound 1, pins 5 and 6 along wound 3.
        staplePin[i]->setRotation(i >= 5 ? 230 : i >= 3 ? 130 : 0);
        staplePin[i]->setVisible(false);
    }
    // A loop of its own, so the rings are added after all the pins and are drawn over them on the
    // shared layer 11.
    for (std::size_t i = 1; i <= kStapleCount; ++i) {
        stapleTarget[i] = addSprite("Red-Round-Indication.png", at(kStaplePlaces[i - 1]), 11);
        stapleTarget[i]->setScale(0.4f * POSX, 0.4f * POSY);
        stapleTarget[i]->setVisible(false);
    }
    gallbladderPiece = addSprite("BladerCut1.png", at(386, 414), 6);
    gallbladderPiece->setScale(0.6f * POSX, 0.7f * POSY);
    // Layer 10 covers the gallbladder on 6 and the grasper on 5 but stays below the pins on 11, so
    // the two slide out beneath it.
    upperPart = addScaledSprite("Upperr Part.png", at(380, 430), 10);
    grasper = addSprite("ForceptsMove.png", at(286, 224), 5);
    grasper->setScale(0.5f * POSX, 0.5f * POSY);
    grasper->setRotation(-90);
    grasper->setAnchorPoint({0.7f, 0.9f});
    roundMachine[1] = addSprite("LG_RoundMachinsWithoutUpper_1.png", at(69, 726), 6);
    roundMachine[2] = addSprite("LG_RoundMachinsWithoutUpper_1.png", at(701, 735), 6);
    // One picture serves both sides; the right one is mirrored.
    roundMachine[2]->setFlippedX(true);
    for (std::size_t k = 1; k <= 2; ++k) {
        roundMachine[k]->setScale(0.8f * POSX, 0.8f * POSY);
    }
}

void LaparoscopicView3::buildRecoveryLayer() {
    using namespace engine;
    // Layer 60 puts the room above everything buildAbdomen creates, the highest of which is on
    // layer 11.
    recoveryLayer = addChild(Layer::create(), 60);
    recoveryLayer->setPosition(0, 0);
    addScaledSprite("DV_recovrybg.png", at(384, 512), 0, recoveryLayer);
    Sprite* patient = addScaledSprite("LG_Recovrycharacter.png", at(403, 469), 0, recoveryLayer);
    Sprite* popUp = addScaledSprite("popup-recovery.png", at(383, 137), 0, recoveryLayer);
    recoveryContinue =
        addScaledSprite("startingDoctor_Continue.png", at(652 + 1200, 263), 0, recoveryLayer);
    runPulse(recoveryContinue, 0.95f, 0.2f, POSX, POSY);
    // The 5 s count from the creation of the scene, not from the opening of the room. The button
    // slides in from 1200 units to the right while the room is still closed.
    recoveryContinue->runAction(
        Sequence::create(DelayTime::create(5.0f), MoveTo::create(0.5f, at(652, 263))));
    // A child of the patient, so the place is given in the patient's own coordinates and the blink
    // grows with the room.
    patientBlink = addScaledSprite("Lapa_eyeblink.png", {245, 707}, 10, patient);
    runBlinkLoop(patientBlink, 0.1f, 2.2f);
    recoveryDoctorBlink = addSprite("_Doctor-Eyeblink.png", {72, 207}, 0, popUp);
    recoveryDoctorBlink->setScale(0.58f);
    runBlinkLoop(recoveryDoctorBlink, 0.2f, 2.2f);
}

// ---- the instruction panel -------------------------------------------------------------

void LaparoscopicView3::main_Instruction(int) {
    setPanelPicture("LG_PopText_%d.png", mainInstructionStep);
    WhichDocInstruction_ComeCurrent(1);
    playStepVoice(kClosingVoices, mainInstructionStep);
    // Step 34 has no tap of its own: after 2 s the picture changes to step 35 on the same panel.
    if (mainInstructionStep == 34) {
        secondInstructionStep = 35;
        scheduleOnce("SecondMain_Instruction", 2.0f, [this] { SecondMain_Instruction(); });
    }
}

void LaparoscopicView3::SecondMain_Instruction(int) {
    setPanelPicture("LG_PopText_%d.png", secondInstructionStep);
    playStepVoice(kClosingVoices, secondInstructionStep);
    if (secondInstructionStep == 35) {
        // The button comes 3.5 s later, but continueStep is already 4 by then, so a tap finds the
        // right stage.
        continueButton->runAction(
            engine::Sequence::create(engine::DelayTime::create(3.5f), engine::Show::create()));
        continueStep = 4;
    }
}

void LaparoscopicView3::WhichDocInstruction_ComeCurrent(int which) {
    using namespace engine;
    if (which == 1) {
        instructionPanel->runAction(
            EaseBackInOut::create(MoveTo::create(1.0f, at(kClosingPanelIn))));
        scheduleOnce("pannelComeSound", 0.8f, [this] { pannelComeSound(); });
    } else if (which == 2) {
        // This panel slides out in 0.2 s instead of jumping. A caller that brings it back must
        // leave at least that long, or the two moves overlap: pickStapler leaves 0.5 s and
        // tapContinue 1 s.
        instructionPanel->runAction(
            EaseBackInOut::create(MoveTo::create(0.2f, at(kClosingPanelParked))));
    }
}

void LaparoscopicView3::LayerOpen() {
    stopBackGround_music();
    recoveryLayer->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    // The voice starts 0.2 s after the room has reached full size.
    scheduleOnce("EntrySound", 0.7f, [this] { EntrySound(); });
}

void LaparoscopicView3::EntrySound() {
    playVoice(kRecoveryVoice);
}

void LaparoscopicView3::RedirecteTo_Welldone() {
    replaceSceneWith(scene_names::kWellDone);
}

// ---- touches ---------------------------------------------------------------------------

void LaparoscopicView3::onTouchBegan(Vec2 p, const engine::Touch&) {
    // A tap used by the scene's own continue button is not passed on to the one in the recovery
    // room.
    if (!tapContinue(p)) {
        tapRecoveryContinue(p);
    }
    pickToolsUnder(p);
    // The ring must be visible and the stage must be 3, so a tap here after the removal does
    // nothing.
    if (removalTarget->isVisible() && removalTarget->boundingBox().containsPoint(p) &&
        continueStep == 3) {
        removeGallbladder();
    }
}

bool LaparoscopicView3::tapContinue(Vec2 p) {
    if (!continueButton->isVisible() || !continueButton->boundingBox().containsPoint(p)) {
        return false;
    }
    continueButton->setVisible(false);
    Tap_Sound();
    WhichDocInstruction_ComeCurrent(2);
    // The stage check and continueDone together let the stapler be called once.
    if (continueStep == 4 && !continueDone[4]) {
        continueDone[4] = 1;
        TouchOff();
        continueStep = 5;
        // Touches return 0.5 s after the stapler has been called.
        scheduleOnce("TouchOn", 1.5f, [this] { TouchOn(); });
        toolToShow = kStapler;
        scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
        mainInstructionStep = 37;
        scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
    }
    // True even when no stage was started, because the tap did hit the button.
    return true;
}

void LaparoscopicView3::tapRecoveryContinue(Vec2 p) {
    // The button has long been in place; it answers once the room has begun to open.
    if (!recoveryContinue->isVisible() || !recoveryContinue->boundingBox().containsPoint(p) ||
        recoveryLayer->scale() == 0) {
        return;
    }
    // Hidden at once, so a second tap within the 0.5 s delay cannot ask for the scene change
    // again.
    recoveryContinue->setVisible(false);
    Tap_Sound();
    stopBackGround_music();
    scheduleOnce("RedirecteTo_Welldone", 0.5f, [this] { RedirecteTo_Welldone(); });
}

}  // namespace carewynd
