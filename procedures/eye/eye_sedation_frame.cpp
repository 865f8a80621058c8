// The sedation scene's creation (the layout in its order, the first step) and its
// instruction members.
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "procedures/eye/eye_operation_view.h"
#include "ui/setting_panel.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

// Builds the hand scene, starts its first instruction and gives the later ones when the tool steps
// ask for them. A step writes a counter and then calls or schedules the matching instruction
// member, which reads the counter at the moment it runs. Targets, strips and hints are all made
// here and kept hidden or flat, so the steps only reveal, move or scale them. Redirecte leaves for
// the second scene, on a timer set after the last strip.
EyeOperationView::EyeOperationView() : GameScene(scene_names::kEye1) {}

std::shared_ptr<engine::Scene> EyeOperationView::createScene() {
    auto layer = std::make_shared<EyeOperationView>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void EyeOperationView::init() {
    beginSkeleton();
    addSettingPanel(*this, _settEyeOperat, 1000);
    finishSkeleton();
    reserveTools(kSedationToolCount);
    toolSlot = kToolSlot;
    plateSlot = kPlateSlot;

    background = addScaledSprite("EV_handbg.png", at(384, 512));
    buildTools();
    PanelSpec panel;
    // Starts beyond the left edge, unlike the second scene's panel, which starts at x = 381.
    panel.start = {-619, 142};
    panel.zOrder = 15;
    panel.blinkPosition = {87, 193};
    panel.maskPosition = {89, 170};
    buildInstructionPanel(panel);
    buildHand();
    buildMarkers();

    // The wipe is due at 8 s, half a second before second instruction 2, which main_Instruction
    // books for 8.5 s.
    toolToShow = kWipe;
    callLater("WhichMainTool_Current", 8.0f, &EyeOperationView::WhichMainTool_Current);
    mainInstructionStep = 1;
    main_Instruction();
}

void EyeOperationView::buildTools() {
    // Index 0 stays unused, so a tool's number is also its picture's number.
    for (int t = 1; t <= kSedationToolCount; ++t) {
        toolBack[static_cast<std::size_t>(t)] =
            addScaledSprite(numbered("EyeButtonBack_%d.png", t), at(kToolParked), 10);
    }
    for (int t = 1; t <= kSedationToolCount; ++t) {
        toolIcon[static_cast<std::size_t>(t)] =
            addScaledSprite(numbered("EyeButtonMain_%d.png", t), at(kToolParked), 100);
    }
}

void EyeOperationView::buildHand() {
    hand = addScaledSprite("Common_Hand.png", at(384, 512), 1);
    // The z orders form a stack: hand 1, puncture 5, skin 10, the fixed tube 12 (set in moveTube)
    // and the strips 20, so the strips cover the tube.
    upperSkin = addScaledSprite("hand-upper-skin.png", at(480, 557), 10);
    alcoholLiquid = addScaledSprite("alcohole-wipe-liquid.png", at(481, 577), 10);
    alcoholLiquid->setOpacity(0);
    // moveTube tests the tube's tip against this sprite's box without asking whether it is
    // visible.
    punctureMark = addScaledSprite("AfterRemover_needle.png", at(397, 598), 5);
    punctureMark->setVisible(false);
    // Stands for the tip of the held tool; parked far off the screen, it meets no target before a
    // drag moves it.
    probeSprite = addSprite("DummyMove.png", at(15000, 506), 15);
    probeSprite->setScale(0.3f * POSX, 0.3f * POSY);
    probeSprite->setVisible(false);
}

engine::Sprite* EyeOperationView::addMarker(Vec2 position, int zOrder, float scale, float low) {
    engine::Sprite* marker = addSprite("Red-Round-Indication.png", at(position), zOrder);
    marker->setScale(scale * POSX, scale * POSY);
    marker->setVisible(false);
    // low is an absolute scale, but runPulse wants a fraction of the base: for the bandage rings
    // 0.45 / 0.5 gives 0.9.
    runPulse(marker, low / scale, 0.2f, scale * POSX, scale * POSY);
    return marker;
}

void EyeOperationView::buildMarkers() {
    // A guide for the eye only: the tube is accepted at punctureMark, not at this ring.
    ivTargetMarker = addMarker({513, 587}, 20, 1.0f, 0.95f);
    bandageTarget[1] = addMarker({335, 583}, 105, 0.5f, 0.45f);
    bandageTarget[2] = addMarker({662, 553}, 105, 0.5f, 0.45f);
    static constexpr Vec2 kStripPlaces[3] = {{}, {321, 634}, {599, 626}};
    for (std::size_t k = 1; k <= 2; ++k) {
        // applyStrip changes the second target's tag to 20 once strip 1 is on.
        bandageTarget[k]->setTag(10);
        // Flat until applied: it unrolls to full height.
        engine::Sprite* strip = addSprite("Hand_bandage.png", at(kStripPlaces[k]), 20);
        strip->setScale(POSX, 0);
        // With the anchor at 0.9 of the height, the strip unrolls mostly downward from its line
        // when applyStrip scales it up.
        strip->setAnchorPoint({0.35f, 0.9f});
        bandageStrip[k] = strip;
    }
    bandageStrip[2]->setRotation(-30);
    needleOutMarker = addMarker({324, 623}, 105, 1.0f, 0.95f);
    injectionBlood = addScaledSprite("injection-blood.png", at(423, 588), 15);
    injectionBlood->setVisible(false);

    using namespace engine;
    handHint = addScaledSprite("ComonHand_indication.png", at(350, 618), 100);
    handHint->setRotation(30);
    handHint->setVisible(false);
    // The sweep runs from the start even while hidden, so the hint may appear part way along its
    // path.
    handHint->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.0f, at(655, 604)), Place::create(at(350, 618)))));
}

void EyeOperationView::showInstruction(Counter counter, int value) {
    setPanelPicture("Eye_PopText_%d.png", value);
    if (const char* voice = sedationVoice(counter, value)) {
        playVoice(voice);
    }
}

void EyeOperationView::main_Instruction(int) {
    setPanelPicture("Eye_PopText_%d.png", mainInstructionStep);
    IntructionIN();
    if (const char* voice = sedationVoice(Counter::Main, mainInstructionStep)) {
        playVoice(voice);
    }
    if (mainInstructionStep == 1) {
        secondInstructionStep = 2;
        callLater("SecondMain_Instruction", 8.5f, &EyeOperationView::SecondMain_Instruction);
    } else if (mainInstructionStep == 11) {
        // Picture and voice of step 11 are already given. A main_Instruction still pending would
        // now ask for Eye_PopText_0.png, which is why finishStrip cancels it before this step.
        mainInstructionStep = 0;
    }
}

void EyeOperationView::SecondMain_Instruction(int) {
    showInstruction(Counter::Second, secondInstructionStep);
}

void EyeOperationView::ThirdMain_Instruction(int) {
    showInstruction(Counter::Third, thirdInstructionStep);
}

void EyeOperationView::Redirecte() {
    replaceSceneWith(scene_names::kEye2);
}

void EyeOperationView::callLater(const char* member, float seconds,
                                 void (EyeOperationView::*fn)(int)) {
    scheduleOnce(member, seconds, [this, fn] { (this->*fn)(0); });
}

// Overload for members without a parameter, such as TouchOn and Redirecte; the compiler chooses by
// the member's signature.
void EyeOperationView::callLater(const char* member, float seconds,
                                 void (EyeOperationView::*fn)()) {
    scheduleOnce(member, seconds, [this, fn] { (this->*fn)(); });
}

}  // namespace carewynd
