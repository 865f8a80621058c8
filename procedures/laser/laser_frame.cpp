// The laser scene's creation: the layout in its order, the motion loops, the introduction's
// voice and the panel's first slide.
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/canvas/canvas.h"
#include "engine/particles/particle_system.h"
#include "procedures/laser/laser_hair_trans.h"
#include "ui/setting_panel.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

namespace {

// The format must hold exactly one %d, and the name must fit in 63 characters, since snprintf cuts
// off the rest. With n = 3, "LV_MainTools_%d.png" gives "LV_MainTools_3.png".
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

LaserHairTrans::LaserHairTrans() : GameScene(scene_names::kLaser) {}

// The constructor only names the scene; init builds everything in it, so it runs before the layer
// is handed to makeSceneWith.
std::shared_ptr<engine::Scene> LaserHairTrans::createScene() {
    auto layer = std::make_shared<LaserHairTrans>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void LaserHairTrans::init() {
    beginSkeleton();
    addSettingPanel(*this, _settLaserHairTrans, 100);
    finishSkeleton();
    reserveTools(kToolCount);
    toolSlot = kToolSlot;
    plateSlot = kPlateSlot;

    // Besides being the picture, this sprite is a stopwatch: moveCream and spreadCream run a delay
    // on it and do nothing timed until it has no running action. An endless action here would stop
    // the shake count for good.
    background = addScaledSprite("LV_Bg.png", at(384, 512));
    buildTools();
    buildPatient();
    buildBackLayers();
    buildFoamAndCanvas();
    // The introduction's voice-over, under the introduction screen.
    stopBackGround_music();
    engine::audio().playMusic("meet-john-paragraph.mp3", false);
    buildBurnMarksAndCheckpoints();

    // At 50 the introduction covers the tools at 10 and the patient below them.
    introLayer = addChild(engine::Layer::create(), 50);
    startingDoctor_draw();
}

void LaserHairTrans::buildTools() {
    for (int t = 1; t <= kToolCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        toolBack[i] =
            addScaledSprite(numbered("LV_MainToolsSupport_%d.png", t), at(kToolParked), 10);
        toolIcon[i] = addScaledSprite(numbered("LV_MainTools_%d.png", t), at(kToolParked), 10);
    }
    // Children sit in their tool picture's own coordinates (those of the held picture).
    engine::Sprite* laserIcon = toolIcon[kLaser];
    // As a child of the laser's picture the tube follows it without further code, and -1 puts it
    // behind that picture.
    waterTube = addSprite("Water_tube.png", {385, 67}, -1, laserIcon);
    waterTube->setAnchorPoint({0.1f, 0.9f});
    waterTube->setScale(1.0f, 1.5f);
    waterTube->setVisible(false);

    foamSpray =
        toolIcon[kCream]->addChild(engine::ParticleSystem::create("ShavingCream.plist"), -1);
    foamSpray->setPosition(185, 279);
    foamSpray->setVisible(false);

    engine::Sprite* iceIcon = toolIcon[kIceBag];
    iceSteam = iceIcon->addChild(engine::ParticleSystem::create("steam.plist"), -1);
    iceSteam->setPosition(iceIcon->contentSize().width / 2 + 50, iceIcon->contentSize().height / 2);
    iceSteam->setDuration(-1);
    iceSteam->setVisible(false);

    laserFlash = addScaledSprite("laserdotUse.png", {36, 46}, -1, laserIcon);
    laserFlash->setVisible(false);

    using namespace engine;
    handHint = addScaledSprite("ComonHand_indication.png", at(98, 475), 100);
    handHint->setVisible(false);
    handHint->setRotation(30);
    // Place jumps back to the start, so the hand sweeps in one direction only. The loop runs even
    // while the hand is hidden.
    handHint->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.0f, at(312, 831)), Place::create(at(98, 475)))));
}

void LaserHairTrans::buildPatient() {
    using namespace engine;
    // The front view has a layer of its own because the loop below keeps setting the patient's
    // scale. End_1stTool hides the view by scaling this layer to 0, which the loop cannot undo.
    patientLayer = addChild(Layer::create(), 2);
    patientFront = addScaledSprite("LV_chararacter.png", at(401, 458), 0, patientLayer);
    patientFront->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(1.0f, 0.993f * POSX), ScaleTo::create(1.0f, POSX, POSY),
                         DelayTime::create(2.0f))));
    patientBlink = addSprite("LV_Charecter_eyeblinklaser.png", {391, 885}, 2, patientFront);
    runBlinkLoop(patientBlink, 0.2f, 2.2f);

    PanelSpec panel;
    panel.picture = "LaserView_popUp_1.png";
    panel.start = {-619, 142};
    panel.zOrder = 5;
    panel.blinkPosition = {87, 193};
    panel.maskPosition = {89, 170};
    buildInstructionPanel(panel);
    // Slides in at once, behind the introduction screen.
    WhichDocInstruction_ComeCurrent(1);
}

void LaserHairTrans::buildBackLayers() {
    // The pictures of the back share order 1, so the order in which they are added decides which
    // covers which: hair over shaved skin, redness over ointment, rings on top.
    patientBack = addScaledSprite("LV_back-character.png", at(383, 513), 1);
    patientBack->setVisible(false);
    treatmentOutline = addScaledSprite("newline.png", at(383, 454), 1);
    treatmentOutline->setVisible(false);
    shavedSkin = addScaledSprite("after-razor.png", at(384, 508), 1);
    shavedSkin->setVisible(false);
    backHair = addScaledSprite("LV_Backhair.png", at(386, 506), 1);
    backHair->setVisible(false);
    ointmentSheen = addScaledSprite("after-ointment.png", at(386, 506), 1);
    ointmentSheen->setOpacity(0);
    laserRedness = addScaledSprite("After-laser.png", at(386, 506), 1);
    laserRedness->setOpacity(0);
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        engine::Sprite* target = addSprite("Red-Round-Indication.png", at(kLaserTargets[i - 1]), 1);
        target->setScale(0.5f * POSX, 0.5f * POSY);
        // The ring's 40 across is what keeps targets 91 apart from sharing a shot; the glow
        // under it makes the target easy to see and shows, pulses and hides with it.
        addSprite("Laser-Target-Glow.png", {40, 40}, -1, target);
        runPulse(target, 0.9f, 0.5f, 0.5f * POSX, 0.5f * POSY);
        target->setVisible(false);
        laserTarget[static_cast<std::size_t>(i)] = target;
    }
}

void LaserHairTrans::buildFoamAndCanvas() {
    // Waits 1500 to the right of its place, beyond the 768 wide screen. pickCreamFirstTime slides
    // it to 656 and finishShaking sends it back here; the meter bars are its children and travel
    // along.
    shakePanel = addScaledSprite("Shaving_bg.png", at(656 + 1500, 548), 10);
    static constexpr Vec2 kMeterPlaces[5] = {{96, 50}, {96, 103}, {96, 154}, {96, 204}, {96, 256}};
    for (int k = 1; k <= 5; ++k) {
        engine::Sprite* meter = addSprite("Shaving_meter.png", kMeterPlaces[k - 1], 10, shakePanel);
        meter->setVisible(false);
        shakeMeter[static_cast<std::size_t>(k)] = meter;
    }
    for (int j = 1; j <= kFoamDotCount; ++j) {
        engine::Sprite* dot = addSprite("form.png", at(kFoamDots[j - 1]), 3);
        // Scale 0 also means "no foam here yet": spreadCream grows a dot only while its scale is
        // exactly 0.
        dot->setScale(0);
        foamDot[static_cast<std::size_t>(j)] = dot;
    }
    // Order 2 puts the canvas above the back's pictures and below the foam dots at 3.
    shaveCanvas = addChild(engine::Canvas::create(768, 1024), 2);
    shaveCanvas->setPosition(at(384, 512));
    // Never seen, but its box does the touching: moveCream sets it at the bottle's tip and
    // spreadCream tests it against checkpoints and dots. It starts far outside so that it meets
    // nothing.
    probeSprite = addScaledSprite("DummyMove.png", at(15000, 506), 15);
    probeSprite->setVisible(false);
}

void LaserHairTrans::buildBurnMarksAndCheckpoints() {
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        // Parked far off the screen, one mark for each target.
        engine::Sprite* mark = addScaledSprite("Laserdot.png", at(152220, 152200), 3);
        mark->setOpacity(180);
        laserDot[static_cast<std::size_t>(i)] = mark;
    }
    // The tables count from 0 and the sprite arrays from 1, so k = 1 reads places[0]. The
    // checkpoints stay invisible; their boxes alone matter, and a larger scale makes them easier
    // to reach.
    auto checkpoints = [this](const auto& places, auto& sprites) {
        for (int k = 1; k <= kCheckpointCount; ++k) {
            engine::Sprite* checkpoint = addSprite("DummyMove.png", at(places[k - 1]), 3);
            checkpoint->setScale(1.2f * POSX, 1.2f * POSY);
            checkpoint->setVisible(false);
            sprites[static_cast<std::size_t>(k)] = checkpoint;
        }
    };
    checkpoints(kRazorCheckpoints, razorCheckpoint);
    checkpoints(kCreamCheckpoints, creamCheckpoint);
}

// The name is only the timer's key and fn is what runs, so the two have to be kept in step by
// hand.
void LaserHairTrans::callLater(const char* member, float seconds, void (LaserHairTrans::*fn)()) {
    scheduleOnce(member, seconds, [this, fn] { (this->*fn)(); });
}

// Default arguments are lost when calling through a member pointer, so the 0 is passed explicitly.
void LaserHairTrans::callLater(const char* member, float seconds, void (LaserHairTrans::*fn)(int)) {
    scheduleOnce(member, seconds, [this, fn] { (this->*fn)(0); });
}

}  // namespace carewynd
