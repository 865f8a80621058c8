// The clipping scene's creation in its layout order, its instruction panel with the step
// table, and the routing of touches to the continue taps, the tools and the liver lift.
#include <cstdio>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "procedures/laparoscopy/laparoscopic_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

// Builds the clipping scene and links its tools, panel and touches. init lays out the sprites,
// registers for each tool what happens on picking up, moving and letting go, and starts step 15.
// From there mainInstructionStep leads: main_Instruction shows the picture and voice of a step,
// and stepExtras shows the continue button after certain steps. A tap on it goes through
// tapContinue, which uses continueStep to choose the next tool and the next step. Touches are off
// between that tap and the tool's arrival.
LaparoscopicView2::LaparoscopicView2() : LaparoscopyScene(scene_names::kLaparoscopy2) {}

std::shared_ptr<engine::Scene> LaparoscopicView2::createScene() {
    return makeScene<LaparoscopicView2>();
}

void LaparoscopicView2::init() {
    beginScene(_settLaparoscoView2);
    toolSlot = kToolSlot;
    plateSlot = kPlateSlot;

    bloodyBackground = addSprite("LG_bgBloddy.png", at(384, 512), 0);
    bloodyBackground->setScale(POSX, 1.5f * POSY);
    // Both names point to one sprite; the cautery stage also uses bloodyBackground to time its
    // burns.
    background = bloodyBackground;
    darkOverlay = addScaledSprite("LG_blackUpperimage.png", at(384, 512), 6);
    buildInside();
    buildToolBar();
    // The wire is a child of the cautery icon, so the icon must exist before this line. It then
    // moves with the device and leaves with it.
    deviceWire = addSprite("Electronic_Divice_wire.png", {755, 261}, -1, toolIcon[kCautery]);
    deviceWire->setAnchorPoint({0.1f, 0.1f});
    deviceWire->setVisible(false);
    grasperA = addScaledSprite("ForceptsMove.png", at(kToolParked), 50);
    grasperB = addScaledSprite("ForceptsMove.png", at(kToolParked), 5);
    grasperB->setRotation(-90);
    grasperB->setAnchorPoint({0.7f, 0.9f});
    buildPanelContinueAndProbe(kPanelParked, 120);
    // The first continue button is timed here and not by stepExtras, which has no button for step
    // 15.
    continueButton->runAction(
        engine::Sequence::create(engine::DelayTime::create(12.0f), engine::Show::create()));
    clampTarget = addRing({364, 294}, 120);
    clampTarget->setVisible(false);
    setToolSteps(kClamp, {[this](Vec2) { pickClamp(); }, [this](Vec2 p) { moveClamp(p); },
                          [this](engine::Sprite* clamp) {
                              // A placed clamp stays put without a pulse.
                              if (clamp->tag() != kClampInPlace) {
                                  startDropPulse(clamp);
                                  clampTarget->setVisible(false);
                              }
                          }});
    setToolSteps(kClipApplier,
                 {[this](Vec2) { pickClipApplier(); }, [this](Vec2 p) { moveClipApplier(p); },
                  [this](engine::Sprite* applier) {
                      // Hides every ring while the applier is not in the hand, whatever its tag
                      // says.
                      for (std::size_t k = 1; k <= kClipCount; ++k) {
                          clipTarget[k]->setVisible(false);
                      }
                      startDropPulse(applier);
                  }});
    // Hiding the ring on letting go keeps its tag, so pickScissors can show it again.
    setToolSteps(kScissors, {[this](Vec2) { pickScissors(); }, [this](Vec2 p) { moveScissors(p); },
                             [this](engine::Sprite*) { clipTarget[1]->setVisible(false); }});
    // There is no step for letting go: the arrow stays in view and burnCount is kept. Putting the
    // device down after two burns leaves one more to do.
    setToolSteps(kCautery,
                 {[this](Vec2) { pickCautery(); }, [this](Vec2 p) { moveCautery(p); }, {}});

    mainInstructionStep = 15;
    scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
}

void LaparoscopicView2::buildInside() {
    using namespace engine;
    static constexpr const char* kOrgans[3] = {"BladerFull.png", "LG_Lungs1.png", "LG_Lungs2.png"};
    static constexpr Vec2 kOrganPlaces[3] = {{357, 127}, {401, 479}, {455, 536}};
    static constexpr int kOrganZ[3] = {2, 3, 4};
    // Ring 1 starts as kNextClip, so scissors and cautery touching it have no effect until its tag
    // has moved on.
    static constexpr int kRingTags[3] = {kNextClip, kNotNext, kClipsDone};
    char name[32];
    // Members count from 1 and the tables from 0, hence the k - 1 throughout.
    for (std::size_t k = 1; k <= 3; ++k) {
        organ[k] = addScaledSprite(kOrgans[k - 1], at(kOrganPlaces[k - 1]), kOrganZ[k - 1]);
        if (k == 1) {
            organ[1]->setVisible(false);
            // The pulse starts while the organ is hidden, so it is already running when the organ
            // is shown.
            runPulse(organ[1], 0.98f, 0.5f, POSX, POSY);
            smokeEffect = addChild(ParticleSystem::create("006smoke.plist"), 4);
            smokeEffect->setPosition(at(444, 529));
            smokeEffect->setScale(1);
            smokeEffect->setVisible(false);
            cutOverlay = addScaledSprite("Extra_gallbladder-cut.png", at(378, 220), 5);
        }
        // There are three organs but two cut pieces. They wait hidden until severDuct shows them.
        if (k <= 2) {
            std::snprintf(name, sizeof name, "BladerCut%d.png", static_cast<int>(k));
            bladderCut[k] = addScaledSprite(name, at(kOrganPlaces[k - 1]), 2);
            bladderCut[k]->setRotation(-10);
            bladderCut[k]->setVisible(false);
        }
        if (k == 1) {
            // These clip halves are children of piece 1, behind and in front of it, so they follow
            // it when it is pulled out.
            addSprite("BladerCaught_2.png", {145 * POSX, 24 * POSY}, -1, bladderCut[1]);
            addSprite("BladerCaught_1.png", {143 * POSX, 16 * POSY}, 0, bladderCut[1]);
        }
        // The back half on layer 0 and the front half on layer 3 enclose organ 1 on layer 2, so
        // the clip seems to reach around it.
        clipBack[k] = addScaledSprite("BladerCaught_2.png", at(kClipBackPlaces[k - 1]), 0);
        clipBack[k]->setVisible(false);
        clipFront[k] = addScaledSprite("BladerCaught_1.png", at(kClipPlaces[k - 1]), 3);
        clipFront[k]->setVisible(false);
        clipTarget[k] = addRing(kClipPlaces[k - 1], 3);
        clipTarget[k]->setTag(kRingTags[k - 1]);
        clipTarget[k]->setVisible(false);
    }
    // Replaces the places given in the loop, so it has to come after it. severDuct moves piece 1
    // once more.
    bladderCut[1]->setPosition(at(370, 536));
    bladderCut[2]->setPosition(at(437, 283));
}

// ---- the instruction panel -------------------------------------------------------------

void LaparoscopicView2::main_Instruction(int) {
    // The step number goes into the file name: step 27 shows LG_PopText_27.png.
    setPanelPicture("LG_PopText_%d.png", mainInstructionStep);
    WhichDocInstruction_ComeCurrent(1);
    stepExtras(mainInstructionStep);
    playStepVoice(kClippingVoices, mainInstructionStep);
}

// Changes picture and voice on the panel where it stands, without sliding it in again.
void LaparoscopicView2::SecondMain_Instruction(int) {
    setPanelPicture("LG_PopText_%d.png", secondInstructionStep);
    playStepVoice(kClippingVoices, secondInstructionStep);
    stepExtras(secondInstructionStep);
}

void LaparoscopicView2::stepExtras(int step) {
    using namespace engine;
    switch (step) {
        // Steps whose picture draws the doctor turned aside, and back.
        case 15:
        case 19:
        case 23:
        case 26:
            doctorBlink->setPosition(kBlinkAtSidePortrait);
            break;
        case 17:
        case 20:
        case 24:
        case 27:
            doctorBlink->setPosition(kBlinkAtPortrait);
            break;
        case 21:
        case 25:
        case 28: {
            // The continue button that starts the next stage.
            continueStep = step == 21 ? 2 : step == 25 ? 3 : 4;
            const float wait = step == 21 ? 5.0f : step == 25 ? 2.0f : 8.0f;
            continueButton->runAction(Sequence::create(DelayTime::create(wait), Show::create()));
            break;
        }
        default:
            break;
    }
}

void LaparoscopicView2::WhichDocInstruction_ComeCurrent(int which) {
    using namespace engine;
    if (which == 1) {
        // Stops a slide still under way, since two moves would fight over the panel's position.
        instructionPanel->stopAllActions();
        instructionPanel->runAction(EaseBackInOut::create(MoveTo::create(1.0f, at(kPanelIn))));
        scheduleOnce("pannelComeSound", 0.8f, [this] { pannelComeSound(); });
    } else if (which == 2) {
        // Jumps out without a slide, so the next main_Instruction brings the panel in from its
        // parked place.
        instructionPanel->setPosition(at(kPanelParked));
    }
}

void LaparoscopicView2::WhichMainTool_Current(int) {
    GameScene::WhichMainTool_Current();
    // continueStep still holds the value of the tap that asked for this tool, so 2 means the clip
    // applier is arriving. Its picture is set after the base class has done its part.
    if (continueStep == 2) {
        toolIcon[kClipApplier]->setTexture("LG_MainTool_6.png");
        toolIcon[kClipApplier]->setAnchorPoint({0.5f, 0.5f});
    }
}

void LaparoscopicView2::RedirecteTo_NextPart3() {
    stopBackGround_music();
    replaceSceneWith(scene_names::kLaparoscopy3);
}

// ---- touches ---------------------------------------------------------------------------

void LaparoscopicView2::onTouchBegan(Vec2 p, const engine::Touch&) {
    tapContinue(p);
    pickToolsUnder(p);
    // The tag decides here, not the visibility: the liver can be lifted once the clamp ring is
    // tagged kClampPlaced.
    if (clampTarget->boundingBox().containsPoint(p) && clampTarget->tag() == kClampPlaced) {
        liftLiver();
    }
}

void LaparoscopicView2::tapContinue(Vec2 p) {
    if (!continueButton->isVisible() || !continueButton->boundingBox().containsPoint(p)) {
        return;
    }
    // Hidden first, so a second tap on the same place finds no button.
    continueButton->setVisible(false);
    Tap_Sound();
    WhichDocInstruction_ComeCurrent(2);
    auto& done = continueDone[static_cast<std::size_t>(continueStep)];
    // A stage that has been started is not started again; such a tap just clears the button and
    // the panel.
    if (done || continueStep < 1 || continueStep > 4) {
        return;
    }
    TouchOff();
    done = 1;
    // Indexed by continueStep, with entry 0 as filler: 2 leads to step 22, 3 to step 26 and 4 to
    // step 29.
    static constexpr int kNextSteps[5] = {0, 17, 22, 26, 29};
    // Needs the tool constants to follow each other from kClamp in the order of the stages.
    toolToShow = kClamp + continueStep - 1;
    scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
    mainInstructionStep = kNextSteps[continueStep];
    scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
    // Half a second after the tool has been called, so it cannot be grabbed before.
    scheduleOnce("TouchOn", 1.5f, [this] { TouchOn(); });
}

}  // namespace carewynd
