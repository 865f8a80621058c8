// The retina scene's creation (the layout in its order, the first step) and its
// instruction members with their follow-ups.
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "procedures/eye/eye_operation_view2.h"
#include "ui/setting_panel.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

// Builds the second scene with its later sprites hidden, starts the first instruction and runs the
// chain of numbered instructions. A step is given by writing its number to the main, second or
// third counter and then calling or scheduling the matching member. That member reads the counter
// when it runs, not when it was scheduled, so a counter changed in between changes what is shown.
// Some steps book their own follow-up: main 12 leads to second 13, second 21 to third 22, second
// 27 to third 28.
EyeOperationView2::EyeOperationView2() : GameScene(scene_names::kEye2) {}

std::shared_ptr<engine::Scene> EyeOperationView2::createScene() {
    // The constructor only passes on the scene name, so init must run before the layer is handed
    // over; after the move the pointer is no longer usable here.
    auto layer = std::make_shared<EyeOperationView2>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void EyeOperationView2::init() {
    beginSkeleton();
    addSettingPanel(*this, _settEyeOperation, 1000);
    finishSkeleton();
    positionLogCounter = 1;
    // Comes before buildTools, which writes toolBack and toolIcon by index, from 1 to
    // kRetinaToolCount.
    reserveTools(kRetinaToolCount);
    toolSlot = kToolSlot;
    plateSlot = kPlateSlot;

    background = addScaledSprite("LV_Bg.png", at(384, 512));
    buildFaces();
    buildTools();
    buildMarkers();

    toolToShow = kDropper;
    callLater("WhichMainTool_Current", 4.0f, &EyeOperationView2::WhichMainTool_Current);
    // Must be set before the call, which reads it. Step 12 books second instruction 13 for 4 s,
    // the same moment as the dropper's timer above.
    mainInstructionStep = 12;
    main_Instruction();
}

void EyeOperationView2::buildFaces() {
    // The face and its two children each get opacity 0 of their own, so raising the face's opacity
    // alone does not bring the children into view.
    zoomedFace = addScaledSprite("ZoomCharecter.png", at(384, 512));
    zoomedFace->setOpacity(0);
    // The face's own coordinates are the scene's: it fills the screen.
    eyeSocketBack = addSprite("Zoom_eyeback_part.png", {393, 493}, -1, zoomedFace);
    eyeSocketBack->setScale(1.1f);
    eyeSocketBack->setOpacity(0);
    zoomedEyeball = addSprite("ZoomCharecter_eyeball.png", {399, 491}, -1, zoomedFace);
    zoomedEyeball->setScale(0.9f);
    zoomedEyeball->setOpacity(0);
    patient = addScaledSprite("EV_character.png", at(384, 512));
    operatingEyeball = addScaledSprite("Zoom_eyeball.png", at(393, 493), 1);
    // Hidden by visibility, while darkSurround is hidden by opacity; code that reveals either must
    // change the matching property.
    operatingEyeball->setVisible(false);
    darkSurround = addScaledSprite("black-bg.png", at(384, 512), 1);
    darkSurround->setOpacity(0);
    speculumUpper = addScaledSprite("speculam-upper.png", at(441, 769), 1);
    speculumUpper->setVisible(false);
    speculumLower = addScaledSprite("speculam-down.png", at(441, 195), 1);
    speculumLower->setVisible(false);
}

void EyeOperationView2::buildTools() {
    // Index 0 stays unused. The pictures here are numbered from 5, so t = 1 loads
    // EyeButtonBack_5.png. Plates lie at 40 and icons at 100, which keeps every icon above the
    // plates.
    for (int t = 1; t <= kRetinaToolCount; ++t) {
        toolBack[static_cast<std::size_t>(t)] =
            addScaledSprite(numbered("EyeButtonBack_%d.png", t + 4), at(kToolParked), 40);
    }
    for (int t = 1; t <= kRetinaToolCount; ++t) {
        toolIcon[static_cast<std::size_t>(t)] =
            addScaledSprite(numbered("EyeButtonMain_%d.png", t + 4), at(kToolParked), 100);
    }
    engine::Sprite* probe = toolIcon[kFreezingProbe];
    // As a child the cable follows the probe when it is dragged; order -1 puts it behind the
    // probe.
    probeCable = addSprite("Water_tube.png", {-210, 45}, -1, probe);
    probeCable->setAnchorPoint({0.1f, 0.9f});
    probeCable->setScale(1.0f);
    probeCable->setFlippedX(true);
    probeCable->setVisible(false);

    patientBlink = addScaledSprite("EyeDrop_Eyeblink.png", at(392, 736), 10);
    runBlinkLoop(patientBlink, 0.2f, 2.2f);

    drops = toolIcon[kDropper]->addChild(engine::ParticleSystem::create("drops.plist"), -1);
    drops->setPosition(5, 25);
    drops->setVisible(false);
    freezingFlash = addSprite("frezzing-rpbe-effect.png", {766, 503}, 40, probe);
    freezingFlash->setOpacity(0);
}

// The marker comes back visible and already pulsing, so buildMarkers hides each one itself.
// runPulse takes its low point as a fraction of the base scale; the base is 1 here, so 0.95 needs
// no division.
engine::Sprite* EyeOperationView2::addMarker(Vec2 position, int zOrder) {
    engine::Sprite* marker = addScaledSprite("Red-Round-Indication.png", at(position), zOrder);
    runPulse(marker, 0.95f, 0.2f, POSX, POSY);
    return marker;
}

void EyeOperationView2::buildMarkers() {
    PanelSpec panel;
    // Shown by no step: main_Instruction replaces it with Eye_PopText_12.png before init returns.
    panel.picture = "Eye_PopText_23.png";
    panel.start = {381, 142};
    panel.zOrder = 50;
    panel.blinkPosition = {87, 193};
    panel.maskPosition = {89, 170};
    buildInstructionPanel(panel);

    freezingMark = addScaledSprite("mark.png", at(552, 495), 35);
    freezingMark->setVisible(false);
    pickMarker = addMarker({442, 716}, 35);
    // Opacity hides it because the loop in runBob calls Show on every round, which would undo a
    // plain setVisible(false).
    pickMarker->setOpacity(0);
    injectionMarker = addMarker({702, 901}, 105);
    injectionMarker->setVisible(false);
    dropperTapMarker = addMarker({564, 939}, 105);
    dropperTapMarker->setVisible(false);
    speculumTapMarker = addMarker({535, 491}, 105);
    speculumTapMarker->setVisible(false);
    speculumHintMarker = addMarker({372, 506}, 105);
    speculumHintMarker->setVisible(false);
    // Stands for the tip of the held tool: the drags move it by the grip's tip offset. It starts
    // far off the screen so that it touches no target before the first drag.
    probeSprite = addSprite("ComonHand_indication.png", at(15000, 506), 50);
    probeSprite->setScale(0.3f * POSX, 0.3f * POSY);
    probeSprite->setVisible(false);
    speculumMarker = addMarker({409, 500}, 35);
    speculumMarker->setOpacity(0);
}

// Asking also sets the flag, so call it only where the step will really be given.
bool EyeOperationView2::firstTime(Once flag) {
    const auto bit = static_cast<std::size_t>(flag);
    if (given[bit]) {
        return false;
    }
    given[bit] = true;
    return true;
}

void EyeOperationView2::showInstruction(Counter counter, int value) {
    setPanelPicture("Eye_PopText_%d.png", value);
    if (const char* voice = retinaVoice(counter, value)) {
        playVoice(voice);
    }
}

// The unused int lets the member fit the callLater overload that passes 0.
void EyeOperationView2::main_Instruction(int) {
    setPanelPicture("Eye_PopText_%d.png", mainInstructionStep);
    IntructionIN();
    if (const char* voice = retinaVoice(Counter::Main, mainInstructionStep)) {
        playVoice(voice);
    }
    if (mainInstructionStep == 12) {
        secondInstructionStep = 13;
        callLater("SecondMain_Instruction", 4.0f, &EyeOperationView2::SecondMain_Instruction);
    }
}

void EyeOperationView2::SecondMain_Instruction(int) {
    const int value = secondInstructionStep;
    // Among the second instructions only 33 calls IntructionIN; the others change just the picture
    // and the voice.
    if (value == 33) {
        IntructionIN();
    }
    showInstruction(Counter::Second, value);
    switch (value) {
        case 21:
            thirdInstructionStep = 22;
            callLater("ThirdMain_Instruction", 5.6f, &EyeOperationView2::ThirdMain_Instruction);
            break;
        case 27: {
            thirdInstructionStep = 28;
            callLater("ThirdMain_Instruction", 12.0f, &EyeOperationView2::ThirdMain_Instruction);
            using namespace engine;
            // The mark shows from second 5 to second 9, then moves while hidden from (552, 495) to
            // (500, 483). Third instruction 28 follows at second 12, when the mark is already in
            // its final place.
            freezingMark->runAction(Sequence::create(DelayTime::create(5.0f), Show::create(),
                                                     DelayTime::create(4.0f), Hide::create(),
                                                     Place::create(at(500, 483))));
            break;
        }
        case 30:
            // Second instruction 30 may be shown again, but only the first time books the
            // follow-up. The counter now holds 32, so a third instruction still pending would show
            // 32 too early; recallLater cancels it and starts a fresh 2 s.
            if (firstTime(Once::RemoveSpeculum)) {
                thirdInstructionStep = 32;
                recallLater("ThirdMain_Instruction", 2.0f,
                            &EyeOperationView2::ThirdMain_Instruction);
            }
            break;
        default:
            break;
    }
}

void EyeOperationView2::ThirdMain_Instruction(int) {
    showInstruction(Counter::Third, thirdInstructionStep);
}

// The member's name is the timer's key, so unschedule needs exactly the same text.
void EyeOperationView2::callLater(const char* member, float seconds,
                                  void (EyeOperationView2::*fn)(int)) {
    scheduleOnce(member, seconds, [this, fn] { (this->*fn)(0); });
}

void EyeOperationView2::callLater(const char* member, float seconds,
                                  void (EyeOperationView2::*fn)()) {
    scheduleOnce(member, seconds, [this, fn] { (this->*fn)(); });
}

void EyeOperationView2::recallLater(const char* member, float seconds,
                                    void (EyeOperationView2::*fn)(int)) {
    unschedule(member);
    callLater(member, seconds, fn);
}

}  // namespace carewynd
