// The preparation scene's creation in its layout order, its instruction panel with the
// step table, and the routing of touches to the continue taps and the tools.
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "procedures/laparoscopy/laparoscopic_gallbladder_view.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

// Builds the preparation scene and steers it through numbered steps. mainInstructionStep selects
// the panel's picture, voice and place, while continueStep selects what the next continue tap
// starts. Callers set the step first and then schedule main_Instruction, which reads it when it
// fires. Touches go to the continue button and to the tools, whose pick, move and drop handlers
// are registered at creation. Step 13 closes the scene and moves on to the next one.
LaparoscopicGallbladderView::LaparoscopicGallbladderView()
    : LaparoscopyScene(scene_names::kLaparoscopy1) {}

std::shared_ptr<engine::Scene> LaparoscopicGallbladderView::createScene() {
    return makeScene<LaparoscopicGallbladderView>();
}

void LaparoscopicGallbladderView::init() {
    beginScene(_settLaparoscoView);
    toolSlot = kToolSlot;
    plateSlot = kPlateSlot;

    background = addScaledSprite("", at(384, 512), 0);
    buildAbdomen();
    buildToolBar();
    buildPanelContinueAndProbe(kPanelParked, 110);
    // Step 1 starts at 1 s and its second voice at 5 s, so the button stays away until 16 s to
    // leave time for both.
    continueButton->runAction(
        engine::Sequence::create(engine::DelayTime::create(16.0f), engine::Show::create()));
    buildHintsAndRings();
    // The three handlers are pick, move and drop, in that order. They look up members when called,
    // so they see the sprites' state at that time.
    setToolSteps(kIodine, {[this](Vec2) { pickIodine(); }, [this](Vec2 p) { rubIodine(p); },
                           [this](engine::Sprite* icon) {
                               startDropPulse(icon);
                               cutTarget->setOpacity(0);
                           }});
    setToolSteps(kScalpel, {[this](Vec2 p) { pickScalpel(p); }, [this](Vec2 p) { moveScalpel(p); },
                            [this](engine::Sprite* icon) { dropScalpel(icon); }});
    setToolSteps(kCo2Tube, {[this](Vec2) { pickCo2Tube(); }, [this](Vec2 p) { moveCo2Tube(p); },
                            [this](engine::Sprite* icon) {
                                // Undoes what pickCo2Tube shows, so the ring is visible just while
                                // the tube is held. The camera's drop below does the same with its
                                // own ring.
                                co2Indication->setVisible(false);
                                startDropPulse(icon);
                            }});
    setToolSteps(kCamera, {[this](Vec2) { pickCamera(); }, [this](Vec2 p) { moveCamera(p); },
                           [this](engine::Sprite* icon) {
                               cameraIndication->setVisible(false);
                               startDropPulse(icon);
                           }});

    mainInstructionStep = 1;
    scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
}

void LaparoscopicGallbladderView::buildAbdomen() {
    darkOverlay = addScaledSprite("LG_blackUpperimage.png", at(384, 512), 4);
    bodySprite = addScaledSprite("LG_stouch.png", at(384, 512), 2);
    upperSkin = addScaledSprite("LG_upper-skin.png", at(380, 275), 7);
    upperSkin->setVisible(false);
    incisionMark[1] = addScaledSprite("LG_markk.png", at(154, 625), 2);
    incisionMark[1]->setRotation(130);
    incisionMark[2] = addScaledSprite("LG_markk.png", at(363, 774), 2);
    incisionMark[2]->setFlippedY(true);
    incisionMark[3] = addScaledSprite("LG_markk.png", at(kSecondPortCut), 2);
    incisionMark[3]->setRotation(230);
    // Depth 8 puts this mark above the upper skin at 7 and the iodine at 6, whereas the other
    // three lie at 2 with the body.
    incisionMark[4] = addScaledSprite("LG_markk.png", at(kNavelMark), 8);
    incisionMark[4]->setOpacity(255);
    cutBlood = addScaledSprite("LG_cutBlood.png", at(383, 312), 8);
    cutBlood->setOpacity(0);
    iodineStain = addSprite("LG_idodine.png", at(372, 348), 6);
    // At scale 0 the stain is present but can't be seen until something enlarges it.
    iodineStain->setScale(0);
    // Lies in front of the first trocar, 11 against 8. insertFirstTrocar shows it while the trocar
    // rises and hides it again at the end.
    machineCover = addScaledSprite("Machin_newUpper.png", at(389, 400), 11);
    machineCover->setVisible(false);
    // Waits far below the screen at y -500 and so needs no hiding. The other two stand higher and
    // stay invisible until inflate shows them. Index 0 of the array isn't used here.
    roundMachine[1] = addSprite("LG_RoundMachins_1.png", at(310, -500), 8);
    roundMachine[2] = addSprite("LG_RoundMachins_2.png", at(323, 270), 10);
    roundMachine[3] = addSprite("LG_RoundMachins_3.png", at(382, 168), 10);
    for (std::size_t k = 1; k <= 3; ++k) {
        roundMachine[k]->setScale(0.8f * POSX, 0.8f * POSY);
    }
    roundMachine[2]->setVisible(false);
    roundMachine[3]->setVisible(false);
}

void LaparoscopicGallbladderView::buildHintsAndRings() {
    using namespace engine;
    rubHint = addScaledSprite("ComonHand_indication.png", at(kRubHintFrom), 100);
    rubHint->setRotation(30);
    rubHint->setVisible(false);
    cutHint = addScaledSprite("ComonHand_indication.png", at(kCutHintFrom), 100);
    cutHint->setRotation(30);
    cutHint->setVisible(false);
    // Invisible until shown: each round fades in at once and out again at its end.
    cutHint->runAction(RepeatForever::create(Sequence::create(
        FadeTo::create(0, 255), MoveTo::create(2.0f, at(kCutHintTo)),
        Place::create(at(kCutHintFrom)), FadeTo::create(0, 0), DelayTime::create(0.5f))));
    cutTarget = addRing({409, 500}, 35);
    cutTarget->setOpacity(0);
    // The tube and the camera have two rings apiece: the target is the box their tip is tested
    // against, and the indication, slightly offset, is the one shown during a pick.
    co2Target = addRing({164, 231}, 10);
    cameraTarget = addRing({378, 170}, 10);
    co2Indication = addRing({181, 229}, 10);
    cameraIndication = addRing({384, 162}, 10);
    for (Sprite* ring : {co2Target, cameraTarget, co2Indication, cameraIndication}) {
        // Hidden by visibility and not by opacity on purpose of the hit tests: moveCo2Tube and
        // moveCamera give up when their target's opacity is 252 or less, so fading the targets to
        // 0 here would keep those tools from being placed.
        ring->setVisible(false);
    }
}

// ---- the instruction panel -------------------------------------------------------------

void LaparoscopicGallbladderView::main_Instruction(int) {
    // Brings the panel in with the current step's picture, speaks its line and schedules what the
    // step needs next. The step must be set before the call, since the panel's place depends on it
    // too.
    setPanelPicture("LG_PopText_%d.png", mainInstructionStep);
    WhichDocInstruction_ComeCurrent(1);
    const int step = mainInstructionStep;
    // Touches stay off through the closing step; TouchOn is scheduled for 5 s, the same delay as
    // the scene change.
    if (step == 13) {
        TouchOff();
    }
    playStepVoice(kPreparationVoices, step);
    switch (step) {
        case 1:
            scheduleOnce("Next_voice", 4.0f, [this] { Next_voice(); });
            break;
        case 9:
            scheduleOnce("IntructionOut", 2.0f, [this] { IntructionOut(); });
            break;
        case 10:
            // Step 10 follows the inflation, when moveCo2Tube has set continueStep to 3, so this
            // button leads to the camera.
            continueButton->runAction(
                engine::Sequence::create(engine::DelayTime::create(6.5f), engine::Show::create()));
            break;
        case 13:
            scheduleOnce("IntructionOut", 2.0f, [this] { IntructionOut(); });
            scheduleOnce("RedirecteTo_NextPart2", 5.0f, [this] { RedirecteTo_NextPart2(); });
            scheduleOnce("TouchOn", 5.0f, [this] { TouchOn(); });
            break;
        default:
            break;
    }
}

void LaparoscopicGallbladderView::SecondMain_Instruction(int) {
    // Changes the picture without moving the panel, and speaks for step 7 alone.
    setPanelPicture("LG_PopText_%d.png", secondInstructionStep);
    if (secondInstructionStep == 7) {
        playStepVoice(kPreparationVoices, 7);
    }
}

void LaparoscopicGallbladderView::Next_voice() {
    playVoice(kPreparationSecondVoice);
}

void LaparoscopicGallbladderView::WhichDocInstruction_ComeCurrent(int which) {
    using namespace engine;
    // The camera's step puts the panel at the top of the screen, clear of the trocar.
    const bool high = mainInstructionStep == 12;
    // 1 brings the panel in and 2 sends it out. The step at the moment of the call decides between
    // the high and low places. pickCamera, for example, sends the panel out while the step is
    // still 11, so it leaves by the low place; 0.5 s later step 12 brings it in from the high one.
    if (which == 1) {
        // Step 12 jumps to the high parking place before sliding in, and step 13 jumps back to the
        // low one. Without these jumps the panel would slide across from wherever the previous
        // step left it.
        if (high) {
            instructionPanel->setPosition(at(kPanelParkedHigh));
        } else if (mainInstructionStep == 13) {
            instructionPanel->setPosition(at(kPanelParked));
        }
        instructionPanel->runAction(
            EaseBackInOut::create(MoveTo::create(1.0f, at(high ? kPanelInHigh : kPanelIn))));
        scheduleOnce("pannelComeSound", 0.8f, [this] { pannelComeSound(); });
    } else if (which == 2) {
        instructionPanel->runAction(EaseBackInOut::create(
            MoveTo::create(0.2f, at(high ? kPanelParkedHigh : kPanelParked))));
    }
}

void LaparoscopicGallbladderView::IntructionOut() {
    using namespace engine;
    // Judged when the timer fires, not when it was set, so a step change in between also changes
    // where the panel goes.
    if (mainInstructionStep == 12) {
        instructionPanel->runAction(
            EaseBackInOut::create(MoveTo::create(0.5f, at(kPanelParkedHigh))));
    } else {
        instructionPanel->runAction(EaseBackInOut::create(MoveTo::create(1.0f, at(kPanelParked))));
    }
}

void LaparoscopicGallbladderView::RedirecteTo_NextPart2() {
    replaceSceneWith(scene_names::kLaparoscopy2);
}

// ---- touches ---------------------------------------------------------------------------

void LaparoscopicGallbladderView::onTouchBegan(Vec2 p, const engine::Touch&) {
    tapContinue(p);
    pickToolsUnder(p);
}

void LaparoscopicGallbladderView::tapContinue(Vec2 p) {
    if (!continueButton->isVisible() || !continueButton->boundingBox().containsPoint(p)) {
        return;
    }
    continueButton->setVisible(false);
    Tap_Sound();
    // Must run before the switch changes the step, so that the panel leaves by the side it came in
    // on. It takes 0.2 s, which has passed before the earliest new instruction at 0.5 s.
    WhichDocInstruction_ComeCurrent(2);
    // A reference, so setting it below marks the step as used in the array. If the button
    // reappears during the same step, a tap hides it and sends the panel out but starts nothing
    // again. continueStep is the index and must stay within the array.
    auto& done = continueDone[static_cast<std::size_t>(continueStep)];
    if (done) {
        return;
    }
    done = 1;
    // Each case below schedules its own TouchOn; a new case has to do so as well, or touches stay
    // off.
    TouchOff();
    switch (continueStep) {
        case 1:
            toolToShow = kIodine;
            scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
            mainInstructionStep = 2;
            scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
            scheduleOnce("TouchOn", 1.5f, [this] { TouchOn(); });
            unschedule("Next_voice");
            break;
        case 2:
            insertFirstTrocar();
            // The trocar's sequence lasts 1.0 + 0.5 + 1.0 = 2.5 s and then calls for the tube
            // after 1 s more, so touches return at 3.5 s, just as the tube is due.
            scheduleOnce("TouchOn", 3.5f, [this] { TouchOn(); });
            break;
        case 3:
            toolToShow = kCamera;
            scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
            mainInstructionStep = 11;
            scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
            scheduleOnce("TouchOn", 3.5f, [this] { TouchOn(); });
            break;
        default:
            break;
    }
}

}  // namespace carewynd
