// The laser fixture: launch, the scene opened through the registry, stage players and the
// shared look-ups.
#include "tests/procedures/laser/laser_fixture.h"

#include <algorithm>
#include <filesystem>

#include "app/game_scene_reach.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "procedures/laser/laser_scenes.h"
#include "tests/support/driver_options.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {

using engine::Vec2;
using namespace laser;

// Opens the laser scene in a launched game and plays it by touch alone, one helper per stage. Most
// helpers end by waiting for the next tool to reach its slot, so they must be called in the game's
// order. The touch helpers share the last finger position, which lets a release lift exactly where
// the last move ended. Scene and overlay are looked up afresh on each call, not kept.
LaserTest::LaserTest(std::uint64_t seed) : DriverLookups(driver), driver(testDriverOptions(seed)) {
    resetGlobals();
    registerMenuScenes();
    registerLaserScenes();
    app.applicationDidFinishLaunching();
    whichLevel = 1;
    // Taken before the scene is replaced, so sinceCreation() includes the fade stepped through
    // below.
    createdAt = driver.time();
    replaceSceneWith(scene_names::kLaser);
    driver.stepFrames(engine::Director::kFadeFrames);
}

LaserTest::~LaserTest() = default;

// A function returning a reference cannot use ASSERT, so a missing scene is only recorded before
// the dereference: call this only while the laser scene exists.
LaserHairTrans& LaserTest::scene() const {
    auto* laserScene = driver.find<LaserHairTrans>();
    EXPECT_NE(laserScene, nullptr);
    return *laserScene;
}

LaserHairTrans_2View* LaserTest::overlay() const {
    return driver.find<LaserHairTrans_2View>();
}

std::string LaserTest::running() const {
    return driver.runningScene() ? driver.runningScene()->name() : "";
}

double LaserTest::sinceCreation() const {
    return driver.time() - createdAt;
}

// The condition is tested before each frame, so one that already holds costs no time. A timeout
// returns from this helper only; the caller carries on with the failure recorded.
void LaserTest::stepUntil(const std::function<bool()>& ready, double seconds, const char* what) {
    const double until = driver.time() + seconds;
    while (!ready()) {
        ASSERT_LT(driver.time(), until) << "waited in vain for " << what;
        driver.stepFrames(1);
    }
}

void LaserTest::pick(int tool) {
    finger = scene().toolIcon[static_cast<std::size_t>(tool)]->boundingBox().center();
    driver.down(finger);
}

void LaserTest::moveTip(Vec2 p, Vec2 tip) {
    finger = fingerForTip(p, tip);
    driver.move(finger);
}

void LaserTest::release() {
    driver.up(finger);
}

void LaserTest::leaveIntroduction() {
    driver.tap(scene().continueButton->boundingBox().center());
}

// Compares positions exactly, so it returns on the frame the tool comes to rest in the slot, not
// while it is still sliding in.
void LaserTest::waitForTool(int tool) {
    const Vec2 slot = kToolSlot;
    stepUntil([&] { return scene().toolIcon[static_cast<std::size_t>(tool)]->position() == slot; },
              30, "a tool's arrival");
}

void LaserTest::playGoggles() {
    leaveIntroduction();
    waitForTool(kGoggles);
    pick(kGoggles);
    moveTip(kGogglesRest, {0, 0});
    release();
    waitForTool(kCream);
}

// Ends with the cream still held, which spreadCream() relies on: it moves without picking.
void LaserTest::shakeCream() {
    // After voice 4 (5 s after the turn): a pick before it shares its timer, and one of
    // the two voices would never be heard.
    step(1.5);
    pick(kCream);
    // A wiggle every frame; a tick comes every 2.3 s.
    for (int k = 0; !scene().shakeDone; ++k) {
        ASSERT_LT(k, 60 * 15) << "the shaking never ended";
        moveTip({300.0f + static_cast<float>(k % 2) * 8, 400}, {0, 0});
    }
}

void LaserTest::spreadCream() {
    for (const Vec2& checkpoint : kCreamCheckpoints) {
        moveTip(checkpoint, kCreamTip);
    }
    release();
    waitForTool(kRazor);
}

void LaserTest::playRazor() {
    pick(kRazor);
    for (const Vec2& checkpoint : kRazorCheckpoints) {
        moveTip(checkpoint, kRazorTip);
    }
    release();
    waitForTool(kOintment);
}

void LaserTest::playToOintment() {
    playGoggles();
    shakeCream();
    spreadCream();
    playRazor();
}

// Needs the ointment in hand. Moves 0 and 1 go to the first dot, 2 and 3 to the second, so the
// move limit also keeps the index inside the table. It stops before the step is marked done, which
// takes one more move.
void LaserTest::rubOintmentPast100() {
    for (int move = 0; scene().ointmentDabs <= 100; ++move) {
        ASSERT_LT(move, 2 * kFoamDotCount) << "the count never passed 100";
        moveTip(kFoamDots[static_cast<std::size_t>(move / 2)], kOintmentTip);
    }
}

void LaserTest::playOintment() {
    pick(kOintment);
    // Every dot under the tip for two frames: each counts twice.
    for (const Vec2& dot : kFoamDots) {
        moveTip(dot, kOintmentTip);
        moveTip(dot, kOintmentTip);
        if (scene().ointmentDone) {
            break;
        }
    }
    // The step ends on the move after the last needed dab, so this extra move finishes it if the
    // loop ran out of dots first.
    moveTip({400, 500}, kOintmentTip);
    release();
    waitForTool(kLaser);
}

// Needs the overlay open, as playOintment() leaves it; the null look-up at the end means it has
// closed.
void LaserTest::playOverlay() {
    driver.tap(overlay()->continueButton->boundingBox().center());
    step(1.0);
    for (const Vec2& hair : kHairPositions) {
        driver.tap(hair);
        step(2.5);
    }
    stepUntil([&] { return overlay() == nullptr; }, 10, "the overlay's closing");
}

// Targets count from 1 while the table starts at 0. Both touches are kept on the 768 by 1024
// screen: an aim at x 800 becomes 767.
void LaserTest::shoot(int target) {
    const Vec2 centre = scene().toolIcon[kLaser]->boundingBox().center();
    finger = {std::clamp(centre.x, 1.0f, 767.0f), std::clamp(centre.y, 1.0f, 1023.0f)};
    driver.down(finger);
    const Vec2 aim = fingerForTip(kLaserTargets[static_cast<std::size_t>(target - 1)], kLaserTip);
    finger = {std::min(aim.x, 767.0f), aim.y};
    driver.move(finger);
    release();
    step(0.6);
}

void LaserTest::playLaser() {
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        shoot(i);
    }
}

void LaserTest::screenshot(const std::string& name) {
    std::filesystem::create_directories(CAREWYND_LASER_SCREENSHOTS);
    driver.saveScreenshot(std::string(CAREWYND_LASER_SCREENSHOTS) + "/" + name + ".png");
}

}  // namespace carewynd::testing
