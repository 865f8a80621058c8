// The eye fixture: launch, the scenes opened through the registry, the sedation played by
// touches and the shared look-ups.
#include "tests/procedures/eye/eye_fixture.h"

#include <algorithm>
#include <filesystem>

#include "app/game_scene_reach.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "play/screen_reader.h"
#include "procedures/eye/eye_scenes.h"
#include "tests/support/driver_options.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {

using engine::Vec2;
using namespace eye;

// Launches the game in the headless driver and plays the eye scenes by touch. The constructor
// resets the globals and registers the scenes before the app launches, and open() then switches to
// a scene by name. The play helpers share one finger position and form a chain: each starts where
// the one before stopped, often relying on it to have waited for the next tool. Calling them out
// of order leaves a pick with no tool in its slot.
EyeTest::EyeTest() : DriverLookups(driver), driver(testDriverOptions()) {
    resetGlobals();
    registerMenuScenes();
    registerEyeScenes();
    app.applicationDidFinishLaunching();
    whichLevel = 2;
}

EyeTest::~EyeTest() = default;

// Steps the whole fade, so a test's own timing starts kFadeFrames after the scene was asked for.
void EyeTest::open(const char* sceneName) {
    replaceSceneWith(sceneName);
    driver.stepFrames(engine::Director::kFadeFrames);
}

EyeOperationView& EyeTest::sedation() const {
    auto* scene = driver.find<EyeOperationView>();
    EXPECT_NE(scene, nullptr);
    return *scene;
}

EyeOperationView2& EyeTest::retina() const {
    auto* scene = driver.find<EyeOperationView2>();
    EXPECT_NE(scene, nullptr);
    return *scene;
}

std::string EyeTest::running() const {
    return driver.runningScene() ? driver.runningScene()->name() : "";
}

// Checks before stepping, so a condition that already holds costs no frame, and returns on the
// first frame where it does. The limit counts driver time. A timeout is a fatal failure that
// leaves only this function: the caller carries on unless it checks HasFatalFailure().
void EyeTest::stepUntil(const std::function<bool()>& ready, double seconds, const char* what) {
    const double until = driver.time() + seconds;
    while (!ready()) {
        ASSERT_LT(driver.time(), until) << "waited in vain for " << what;
        driver.stepFrames(1);
    }
}

// Looks up the common GameScene, so it serves both eye scenes. Arrival means the icon's position
// equals kToolSlot exactly; a tool still sliding does not count.
void EyeTest::waitForTool(int tool) {
    const GameScene* scene = driver.find<GameScene>();
    ASSERT_NE(scene, nullptr);
    stepUntil(
        [&] { return scene->toolIcon[static_cast<std::size_t>(tool)]->position() == kToolSlot; },
        30, "a tool's arrival");
}

// Aims at the icon's present box, so it also picks up a tool dropped away from its slot. The
// finger stays down until release(), and nothing here checks that the tool was taken.
void EyeTest::pick(int tool) {
    const GameScene* scene = driver.find<GameScene>();
    finger =
        headless::onScreen(scene->toolIcon[static_cast<std::size_t>(tool)]->boundingBox().center());
    driver.down(finger);
}

// Remembers the finger as well as moving it, because release() lifts at the last remembered place.
void EyeTest::moveTip(Vec2 p, Vec2 tip) {
    finger = fingerForTip(p, tip);
    driver.move(finger);
}

void EyeTest::release() {
    driver.up(finger);
}

// Leaves the remembered finger alone, so a tap does not change where a later release() lifts.
void EyeTest::tapOn(const engine::Node* node) {
    driver.tap(headless::touchPointOn(*node));
}

void EyeTest::playWipe() {
    EyeOperationView& s = sedation();
    waitForTool(kWipe);
    pick(kWipe);
    const Vec2 liquid = s.alcoholLiquid->boundingBox().center();
    for (int k = 0; !s.wipeDone; ++k) {
        ASSERT_LT(k, 1000) << "the rubbing never ended";
        moveTip(liquid + Vec2{static_cast<float>(k % 2) * 6, 0}, kWipeGrip.tip);
    }
    // Reaching wipeDone is not the end: one further move finishes the wipe, and only then does the
    // needle come.
    moveTip({600, 900}, kWipeGrip.tip);
    release();
    waitForTool(kNeedle);
}

void EyeTest::playNeedle() {
    EyeOperationView& s = sedation();
    pick(kNeedle);
    // Read after the pick, since needle and tube share this marker and it stands elsewhere for
    // each: (448, 587) for the needle, (372, 602) for the tube.
    moveTip(s.ivTargetMarker->position(), kNeedleGrip.tip);
    release();
    stepUntil([&] { return s.needleOutMarker->isVisible(); }, 10, "the needle-out marker");
    step(0.5);  // the gate reopens 4.5 s after the insertion
    tapOn(s.needleOutMarker);
    waitForTool(kIvTube);
}

void EyeTest::playTube() {
    EyeOperationView& s = sedation();
    pick(kIvTube);
    moveTip(s.ivTargetMarker->position(), kIvTubeGrip.tip);
    release();
    waitForTool(kBandage);
    step(0.1);  // the gate reopens with the bandage's arrival
}

void EyeTest::playBandage() {
    EyeOperationView& s = sedation();
    // Strips are numbered from 1. The bandage returns to the slot only after the first, so waiting
    // after the second would time out.
    for (std::size_t k = 1; k <= 2; ++k) {
        pick(kBandage);
        moveTip(s.bandageStrip[k]->position(), kBandageGrip.tip);
        release();
        if (k == 1) {
            waitForTool(kBandage);
        }
    }
}

void EyeTest::playDrops() {
    EyeOperationView2& s = retina();
    waitForTool(kDropper);
    pick(kDropper);
    moveTip(s.pickMarker->position(), kDropperGrip.tip);
    release();
    step(3.0);  // the gate reopens
    tapOn(s.dropperTapMarker);
    waitForTool(kSpeculum);
}

// Ends at the tap without waiting for the syringe; playSyringe() does that wait itself.
void EyeTest::playSpeculum() {
    EyeOperationView2& s = retina();
    pick(kSpeculum);
    moveTip(s.speculumMarker->position(), kSpeculumGrip.tip);
    release();
    tapOn(s.speculumTapMarker);
}

void EyeTest::playSyringe() {
    EyeOperationView2& s = retina();
    waitForTool(kSyringe);
    pick(kSyringe);
    moveTip(s.syringeTarget->position(), kSyringeGrip.tip);
    release();
    step(1.0);
    tapOn(s.injectionMarker);
    waitForTool(kFreezingProbe);
}

void EyeTest::playFreezing() {
    EyeOperationView2& s = retina();
    pick(kFreezingProbe);
    // The marker's position is read anew on every pass because it moves. The limit of 600 moves is
    // ten seconds at a move per frame.
    for (int k = 0; s.freezeCount != 1000; ++k) {
        ASSERT_LT(k, 60 * 10) << "the freezing never ended";
        // On the bobbing guide ring, where a child aims.
        moveTip(s.pickMarker->position() + Vec2{static_cast<float>(k % 2), 0},
                kFreezingProbeGrip.tip);
    }
    release();
}

// Needs the tear sealed first, as the speculum ignores taps until then.
void EyeTest::playSpeculumOff() {
    EyeOperationView2& s = retina();
    step(2.0);  // the gate reopens
    tapOn(s.speculumUpper);
    stepUntil([&] { return s.recoveryActive; }, 10, "the recovery layer");
}

void EyeTest::screenshot(const std::string& name) {
    std::filesystem::create_directories(CAREWYND_EYE_SCREENSHOTS);
    driver.saveScreenshot(std::string(CAREWYND_EYE_SCREENSHOTS) + "/" + name + ".png");
}

}  // namespace carewynd::testing
