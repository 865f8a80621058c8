// The laparoscopy fixture: launch, scenes opened through the registry, touches and the
// shared look-ups.
#include "tests/procedures/laparoscopy/laparoscopy_fixture.h"

#include <algorithm>
#include <filesystem>

#include "app/game_scene_reach.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "play/screen_reader.h"
#include "tests/support/driver_options.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {

namespace {

// Runs the app in a headless driver and turns scene positions into finger touches. pressAt, moveTo
// and tap store the point in finger, and release lifts there, so a drag is a press or pick, some
// moves, then a release. pick goes through pressAt and moveTip through moveTo. A point on or
// beyond the edge of the 768 by 1024 screen fails the test, but the touch is still sent.
bool onScreen(engine::Vec2 p) {
    return p.x > 0 && p.x < 768 && p.y > 0 && p.y < 1024;
}

}  // namespace

LaparoscopyGame::LaparoscopyGame(std::uint64_t seed)
    : DriverLookups(driver), driver(testDriverOptions(seed)) {
    // Globals outlive a test within one process, so they are reset before anything reads them;
    // whichLevel is set last so that neither the reset nor the launch can overwrite it.
    resetGlobals();
    registerMenuScenes();
    registerLaparoscopyScenes();
    app.applicationDidFinishLaunching();
    whichLevel = 4;
}

LaparoscopyGame::~LaparoscopyGame() = default;

void LaparoscopyGame::open(const char* sceneName) {
    // Taken before the scene is replaced, so sinceCreation() includes the fade.
    createdAt = driver.time();
    replaceSceneWith(sceneName);
    driver.stepFrames(engine::Director::kFadeFrames);
}

std::string LaparoscopyGame::running() const {
    return driver.runningScene() ? driver.runningScene()->name() : "";
}

// ready() is asked before the deadline, so a condition that already holds costs no frame. A
// timeout returns from this function only; the caller runs on.
void LaparoscopyGame::stepUntil(const std::function<bool()>& ready, double seconds,
                                const char* what) {
    const double until = driver.time() + seconds;
    while (!ready()) {
        ASSERT_LT(driver.time(), until) << "waited in vain for " << what;
        driver.stepFrames(1);
    }
}

void LaparoscopyGame::pressAt(engine::Vec2 p) {
    EXPECT_TRUE(onScreen(p)) << p.x << ", " << p.y;
    finger = p;
    driver.down(finger);
}

void LaparoscopyGame::moveTo(engine::Vec2 p) {
    EXPECT_TRUE(onScreen(p)) << p.x << ", " << p.y;
    finger = p;
    driver.move(finger);
}

void LaparoscopyGame::moveTip(engine::Vec2 p, engine::Vec2 tip) {
    const GameScene* layer = driver.find<GameScene>();
    if (!layer) {
        moveTo(fingerForTip(p, tip));
        return;
    }
    // The layer may be zoomed: the tip's offset on the screen.
    const engine::Vec2 target = layer->convertToWorldSpace(p);
    // The difference of two converted points cancels the layer's position and keeps its scale: at
    // scale 1.05 a tip {0, -300} becomes {0, -315}.
    moveTo(fingerForTip(target, target - layer->convertToWorldSpace(p - tip)));
}

void LaparoscopyGame::pick(const GameScene& layer, int slot) {
    pressAt(headless::touchPointOn(*layer.toolIcon[static_cast<std::size_t>(slot)]));
}

void LaparoscopyGame::tap(const engine::Node& node) {
    // The box is in the parent's space, so the parent converts its centre.
    const engine::Node* parent = node.parent();
    const engine::Vec2 centre = node.boundingBox().center();
    finger = parent ? parent->convertToWorldSpace(centre) : centre;
    EXPECT_TRUE(onScreen(finger)) << finger.x << ", " << finger.y;
    driver.tap(finger);
}

// The tool must be held on entry and is held again on return, so the caller releases it.
void LaparoscopyGame::expectPickableAfterCornerDrops(const GameScene& layer, int slot) {
    static constexpr engine::Vec2 kCorners[4] = {{2, 2}, {766, 2}, {2, 1022}, {766, 1022}};
    for (const engine::Vec2 corner : kCorners) {
        moveTo(corner);
        release();
        EXPECT_EQ(layer.selectedTool, 0);
        pick(layer, slot);
        EXPECT_EQ(layer.selectedTool, slot) << "dropped at " << corner.x << ", " << corner.y;
    }
}

void LaparoscopyGame::waitForTool(const GameScene& layer, int slot) {
    const engine::Node* icon = layer.toolIcon[static_cast<std::size_t>(slot)];
    stepUntil([&] { return icon->position() == layer.toolSlot; }, 30, "a tool's arrival");
}

void LaparoscopyGame::release() {
    driver.up(finger);
}

void LaparoscopyGame::screenshot(const std::string& name) {
    std::filesystem::create_directories(CAREWYND_LAPAROSCOPY_SCREENSHOTS);
    driver.saveScreenshot(std::string(CAREWYND_LAPAROSCOPY_SCREENSHOTS) + "/" + name + ".png");
}

}  // namespace carewynd::testing
