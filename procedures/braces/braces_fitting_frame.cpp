// The fitting scene's creation: the mouth, the 24 teeth with their spots, markers, brackets
// and ligatures, the tool bar with the tools' attachments, the recovery picture kept at
// scale 0, and the step members with their pictures, voices and follow-ups.
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_bar.h"
#include "procedures/braces/tooth_braces_view2.h"
#include "ui/setting_panel.h"

namespace carewynd {

using engine::Vec2;
using namespace braces;

namespace {

// The format must take exactly one int. A name longer than 63 characters would be cut short, not
// overflow the buffer.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

// Hands over only the scene name; the sprites are made in init(), which createScene() calls.
ToothBracesView2::ToothBracesView2() : BracesScene(scene_names::kBraces2) {}

// The layer is filled before the scene gets it. The move leaves the local pointer empty, so init()
// has to come first.
std::shared_ptr<engine::Scene> ToothBracesView2::createScene() {
    auto layer = std::make_shared<ToothBracesView2>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

// Order matters: the tools are reserved before buildTools() fills their slots, and
// recovery_charecter() makes the layer that is scaled right after it.
void ToothBracesView2::init() {
    beginSkeleton();
    addSettingPanel(*this, _settToothBraces2, 1000);
    finishSkeleton();
    reserveTools(kToolCount);
    toolSlot = kFitToolSlot;
    plateSlot = kFitPlateSlot;
    buildMouth();
    buildTeeth();
    buildTools();
    recovery_charecter();
    // Scale 0 hides the whole recovery picture at once, though none of its sprites is set
    // invisible.
    recoveryLayer->setScale(0);
    buildPanelAndButtons();
    // main_Instruction() reads this member when it fires a second later, so a change made before
    // then would alter the first step shown.
    mainInstructionStep = 5;
    callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
}

void ToothBracesView2::buildMouth() {
    background = addScaledSprite("", at(384, 512));
    teeth = addScaledSprite("DV_Teeth2.png", at(384, 512));
    lips = addScaledSprite("DV_BlackImages_lips1_2.png", at(384, 512), 2);
    molarBand[1] = addScaledSprite("molarband_side1.png", at(105, 524), 1);
    molarBand[2] = addScaledSprite("molarband_side2.png", at(646, 524), 2);
    molarBand[1]->setVisible(false);
    molarBand[2]->setVisible(false);
}

// Teeth count from 1 in the member arrays but from 0 in kTeeth: tooth 1 reads kTeeth[0] and fills
// bondingSpot[1]. The z orders stack each tooth as glue spot 2, bracket 3, archwire 4, marker 5,
// ligature 6, so the elastic lies over the wire and the wire over the bracket.
void ToothBracesView2::buildTeeth() {
    // The empty first entry lets j, which is 1 or 2 for the wires, index both tables directly.
    static constexpr Vec2 kArchwires[3] = {{}, {373, 715}, {374, 396}};
    static constexpr Vec2 kArchwireMarkers[3] = {{}, {369, 765}, {369, 291}};
    for (int j = 1; j <= kToothCount; ++j) {
        const Tooth& t = kTeeth[static_cast<std::size_t>(j - 1)];
        const auto i = static_cast<std::size_t>(j);
        engine::Sprite* spot = addSprite("Bondingagent.png", at(t.spot), 2);
        spot->setScale(t.spotScale * POSX, t.spotScale * POSY);
        // Hidden by opacity, not visibility, so raising the opacity is enough to bring the glue up
        // gradually.
        spot->setOpacity(0);
        engine::Sprite* marker = addSprite("teeth-indication.png", at(t.spot), 5);
        marker->setVisible(false);
        runMarkerPulse(marker, t.pulseLow, t.pulseHigh);
        engine::Sprite* placed = addSprite("DV_BracketUse.png", at(t.bracket), 3);
        engine::Sprite* elastic = addSprite("DV_Elastic.png", at(t.bracket), 6);
        // Bracket and ligature share centre, scale and rotation. The by-sight player counts on the
        // centre: an elastic seen within 12 units of a bracket passes for tied.
        for (engine::Sprite* s : {placed, elastic}) {
            s->setScale(t.bracketScale * POSX, t.bracketScale * POSY);
            s->setRotation(t.rotation);
            s->setVisible(false);
        }
        for (engine::Sprite* s : {spot, marker, placed, elastic}) {
            s->setTag(10);
        }
        bondingSpot[i] = spot;
        toothMarker[i] = marker;
        bracket[i] = placed;
        ligature[i] = elastic;
        // The two archwires are made in the first two rounds of the tooth loop; later teeth add
        // none.
        if (j <= 2) {
            engine::Sprite* wire = addSprite(numbered("archwire_%d.png", j), at(kArchwires[j]), 4);
            wire->setOpacity(0);
            wire->setTag(10);
            engine::Sprite* wireMarker =
                addSprite("teeth-indication.png", at(kArchwireMarkers[j]), 5);
            wireMarker->setVisible(false);
            wireMarker->setTag(10);
            runPulse(wireMarker, 0.95f, 0.2f, POSX, POSY);
            archwire[i] = wire;
            archwireMarker[i] = wireMarker;
        }
    }
    auto level = engine::ProgressBar::create("DV_water.png");
    // Midpoint and change rate make the bar grow upwards only, at full width: 50 percent shows the
    // lower half of the picture. The anchor keeps its bottom edge in place.
    level->setMidpoint({0, 0});
    level->setBarChangeRate({0, 1});
    level->setAnchorPoint({0.5f, 0});
    level->setPosition(at(393, 232));
    level->setPercentage(0);
    // The move empties the local pointer, so the bar is set up before this and reached through
    // waterLevel afterwards.
    waterLevel = addChild(std::move(level), 31);
}

// Pictures are numbered one ahead of the tools: tool 1 uses DV_MainTool_2.png, as
// DV_MainTool_1.png is the polisher of the scene before.
void ToothBracesView2::buildTools() {
    for (int k = 1; k <= kToolCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        toolBack[i] =
            addScaledSprite(numbered("DV_MainToolBack_%d.png", k + 1), at(kToolParked), 40);
        toolIcon[i] = addScaledSprite(numbered("DV_MainTool_%d.png", k + 1), at(kToolParked), 100);
    }
    // Spray, cable, air stream and tube are children of their tool's icon, so they travel with it
    // and their positions are in the icon's own coordinates. The icons must exist first.
    spray = toolIcon[kWaterPick]->addChild(engine::ParticleSystem::create("shower_particle.plist"));
    spray->setPosition(820, 1160);
    spray->setScale(POSX, POSY);
    spray->setVisible(false);
    curingCable = addSprite("Water_tube.png", {550, -55}, -1, toolIcon[kCuringLight]);
    // The point near the cable's upper left corner is pinned to the tool, so the rest hangs down
    // and to the right.
    curingCable->setAnchorPoint({0.1f, 0.9f});
    curingCable->setVisible(false);
    using namespace engine;
    airStream = addSprite("Air_Flow.png", {840, 1150}, -1, toolIcon[kAirSyringe]);
    airStream->setVisible(false);
    // Flickers without end, out and back in every 0.2 seconds; visibility alone decides whether it
    // is seen.
    airStream->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(0.1f, 0), FadeTo::create(0.1f, 255),
                         FadeTo::create(0.1f, 0), FadeTo::create(0.1f, 255))));
    const Size suction = toolIcon[kSuction]->contentSize();
    // Measured from the icon's top right corner, 430 to the right and 590 down: an icon of 200 by
    // 300 would give (630, -290).
    suctionTube = addSprite("Water_tube.png", {suction.width + 430, suction.height - 590}, -1,
                            toolIcon[kSuction]);
    suctionTube->setVisible(false);
}

void ToothBracesView2::recovery_charecter() {
    // At z order 48 the recovery picture covers the mouth and the first continue button (25), but
    // stays under the instruction panel and the final continue button (both 50).
    recoveryLayer = addChild(engine::Layer::create(), 48);
    recoveryBackground = addScaledSprite("DV_recovrybg.png", at(384, 512), 0, recoveryLayer);
    recoveryCharacter = addScaledSprite("DV_Recory_character.png", at(392, 447), 0, recoveryLayer);
    patientBlink = addSprite("ToothPatient-girl-eyeblink.png", {325, 739}, 10, recoveryCharacter);
    patientBlink->setScale(1.5f);
    runBlinkLoop(patientBlink, 0.1f, 2.2f);
}

void ToothBracesView2::buildPanelAndButtons() {
    PanelSpec panel;
    panel.picture = "DentalBrac_PopText_1.png";
    panel.start = {-619, 142};
    panel.zOrder = 50;
    panel.blinkPosition = {109, 178};
    panel.maskPosition = {110, 156};
    buildInstructionPanel(panel);

    continueButton = addScaledSprite("startingDoctor_Continue.png", at(622, 262), 25);
    continueButton->setVisible(false);
    runPulse(continueButton, 0.95f, 0.2f, POSX, POSY);
    showContinueAfter(10.0f);
    finalContinueButton = addScaledSprite("startingDoctor_Continue.png", at(622, 256), 50);
    finalContinueButton->setVisible(false);
    runPulse(finalContinueButton, 0.95f, 0.2f, POSX, POSY);
    probeSprite = addScaledSprite("DummyMove.png", at(kProbeParked), 1000);
    probeSprite->setVisible(false);

    // The third marker sits far outside the 768 by 1024 design area, so it stays out of sight even
    // when made visible.
    const Vec2 places[3] = {kPlaceMarkers[0], kPlaceMarkers[1], {15000, 15000}};
    for (std::size_t i = 1; i <= 3; ++i) {
        engine::Sprite* marker = addSprite("teeth-indication.png", at(places[i - 1]), 50);
        marker->setScale(0.5f);
        runPulse(marker, 0.95f, 0.2f, POSX, POSY);
        marker->setVisible(false);
        marker->setTag(10);
        placeMarker[i] = marker;
    }
    jawArea = addSprite("OpenJaw_3.png", at(385, 545), -10);
    jawArea->setScale(0.91f * POSX, 0.91f * POSY);
    jawArea->setVisible(false);
    jawArea->setTag(10);
}

// The first call shows step 5, for which followUp() does nothing. Unlike the second and third
// instructions, this one brings the doctor's instruction in itself.
void ToothBracesView2::main_Instruction(int) {
    WhichDocInstruction_ComeCurrent(1);
    showStep(mainInstructionStep);
    followUp(mainInstructionStep);
}

void ToothBracesView2::SecondMain_Instruction(int) {
    showStep(secondInstructionStep);
    followUp(secondInstructionStep);
}

void ToothBracesView2::ThirdMain_Instruction(int) {
    showStep(thirdInstructionStep);
    followUp(thirdInstructionStep);
}

// Shared by the three instruction members, so a step number has the same follow-up whichever of
// them shows it. Steps not listed need none.
void ToothBracesView2::followUp(int step) {
    switch (step) {
        case 8:
            scheduleOnce("IntructionOut", 2.0f, [this] { IntructionOut(); });
            break;
        case 33:
            WhichDocInstruction_ComeCurrent(1);
            break;
        case 37:
            callLater("UseOrthodent_sound", 8.5f, &ToothBracesView2::UseOrthodent_sound);
            break;
        default:
            break;
    }
}

void ToothBracesView2::UseOrthodent_sound() {
    playVoice(
        "use-orthodontic-wax-if-braces-rub-cheeks-or-gums--visit-your-dentist-if-you-are-facing-"
        "any-problems.mp3");
}

// Both automatic players take the arrival of this scene as the end of the procedure.
void ToothBracesView2::RedirecteViewWellDone() {
    replaceSceneWith(scene_names::kWellDone);
}

}  // namespace carewynd
