// The braces fixtures: launch, a scene opened through the registry, stage players and the
// shared look-ups.
#include "tests/procedures/braces/braces_fixture.h"

#include <algorithm>
#include <filesystem>

#include "app/game_scene_reach.h"
#include "app/globals.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "engine/progress/progress_bar.h"
#include "tests/support/driver_options.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {

using engine::Vec2;
using namespace braces;

namespace {

// Clamps a touch to the 768 x 1024 design screen, 1 unit in from each edge. A tool parked with its
// centre at x -400 is touched at x 1, so the touch may miss the node it was meant for.
Vec2 onScreen(Vec2 p) {
    return {std::clamp(p.x, 1.0f, 767.0f), std::clamp(p.y, 1.0f, 1023.0f)};
}

}  // namespace

// The DriverLookups base is built before the driver member, so its constructor must not use the
// driver it is handed.
BracesTest::BracesTest(const char* sceneName) : DriverLookups(driver), driver(testDriverOptions()) {
    resetGlobals();
    // Both registrations must come before replaceSceneWith, which finds the scene by name.
    registerMenuScenes();
    registerBracesScenes();
    app.applicationDidFinishLaunching();
    whichLevel = 3;
    // Taken before the scene is opened, so sinceCreation() counts the fade frames too. Tests that
    // time a voice at 1.0 s after creation rely on this.
    createdAt = driver.time();
    replaceSceneWith(sceneName);
    driver.stepFrames(engine::Director::kFadeFrames);
}

BracesTest::~BracesTest() = default;

std::string BracesTest::running() const {
    return driver.runningScene() ? driver.runningScene()->name() : "";
}

// Tests ready() before the first frame, so a condition that already holds costs no game time. The
// limit is in game seconds, not wall time.
void BracesTest::stepUntil(const std::function<bool()>& ready, double seconds, const char* what) {
    const double until = driver.time() + seconds;
    while (!ready()) {
        // A fatal failure returns from this helper only; the calling method runs on. playUpTo
        // therefore checks for one between stages.
        ASSERT_LT(driver.time(), until) << "waited in vain for " << what;
        driver.stepFrames(1);
    }
}

void BracesTest::tapAt(const engine::Node* node) {
    driver.tap(onScreen(node->boundingBox().center()));
}

void BracesTest::screenshot(const std::string& name) {
    std::filesystem::create_directories(CAREWYND_BRACES_SCREENSHOTS);
    driver.saveScreenshot(std::string(CAREWYND_BRACES_SCREENSHOTS) + "/" + name + ".png");
}

// ---- polishing ------------------------------------------------------------------------------

ToothBracesView& PolishingTest::scene() const {
    auto* s = driver.find<ToothBracesView>();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_NE(s, nullptr);
    return *s;
}

void PolishingTest::bringPolisher() {
    stepUntil([&] { return scene().continueButton->isVisible(); }, 10, "the continue button");
    tapAt(scene().continueButton);
    // Both halves matter: the tool reaches its slot first and the gate opens about 30 frames
    // later, so a pick made on position alone would come too early.
    stepUntil(
        [&] { return isInputGateOpen() && scene().toolIcon[1]->position() == kPolishToolSlot; }, 3,
        "the polisher's arrival");
}

void PolishingTest::pickPolisher() {
    // The finger's place is kept because release() lifts it from there.
    finger = onScreen(scene().toolIcon[1]->boundingBox().center());
    driver.down(finger);
}

void PolishingTest::rubAt(Vec2 p) {
    finger = fingerForTip(p, kPolisherTip);
    driver.move(finger);
}

// ---- fitting ------------------------------------------------------------------------------

ToothBracesView2& FittingTest::scene() const {
    auto* s = driver.find<ToothBracesView2>();
    EXPECT_NE(s, nullptr);
    return *s;
}

void FittingTest::pick(int tool) {
    finger = onScreen(scene().toolIcon[static_cast<std::size_t>(tool)]->boundingBox().center());
    driver.down(finger);
}

void FittingTest::moveTip(Vec2 p) {
    const ToothBracesView2& s = scene();
    // The grip is that of the tool the scene holds, not of the last pick() argument, so a pick
    // must have taken hold before this is called.
    finger = fingerForTip(p, kGrips[static_cast<std::size_t>(s.selectedTool)].tip);
    driver.move(finger);
}

void FittingTest::waitForGate() {
    stepUntil([] { return isInputGateOpen(); }, 20, "the open gate");
}

void FittingTest::tapContinue() {
    stepUntil([&] { return scene().continueButton->isVisible() && isInputGateOpen(); }, 20,
              "the continue button");
    tapAt(scene().continueButton);
}

// The position must match the slot exactly, so a tool still sliding in does not count. Visibility
// is checked as well, since a used bracket is hidden until the next one comes.
void FittingTest::waitForTool(int tool) {
    const Vec2 slot = kSlotPositions[static_cast<std::size_t>(tool)];
    stepUntil(
        [&] {
            const engine::Sprite* t = scene().toolIcon[static_cast<std::size_t>(tool)];
            return isInputGateOpen() && t->position() == slot && t->isVisible();
        },
        20, "a tool's arrival");
}

Vec2 FittingTest::markerCentre(const engine::Node* marker) const {
    return marker->boundingBox().center();
}

void FittingTest::playBands() {
    tapContinue();
    for (std::size_t place = 1; place <= 2; ++place) {
        stepUntil([&] { return isInputGateOpen() && scene().toolIcon[kMolarBand]->isVisible(); },
                  10, "the band tool");
        pick(kMolarBand);
        moveTip(markerCentre(scene().placeMarker[place]));
        release();
    }
    // The bands are followed by a wait for phase 2, so the next stage's continue tap cannot come
    // too soon.
    stepUntil([&] { return scene().continuePhase == 2; }, 20, "the banded teeth");
}

void FittingTest::playRinsing() {
    tapContinue();
    waitForTool(kWaterPick);
    pick(kWaterPick);
    const Vec2 mouth = scene().jawArea->boundingBox().center();
    // The aim shifts by one unit on every other move, so no two moves in a row have the same
    // target. The bound is 60 * 30 = 1800 moves, about 30 game seconds at a move a frame.
    for (int k = 0; scene().waterDone == 0; ++k) {
        ASSERT_LT(k, 60 * 30) << "the rinsing never ended";
        moveTip(mouth + Vec2{static_cast<float>(k % 2), 0});
    }
    release();
}

// Starts without a continue tap, as the tool arrives by itself after the rinsing. One move onto
// the marker sets the suction going, and the finger stays down until phase 8.
void FittingTest::playSuction() {
    waitForTool(kSuction);
    pick(kSuction);
    moveTip(kSuctionMarker);
    stepUntil([&] { return scene().continuePhase == 8; }, 20, "the end of the suction");
}

void FittingTest::playDrying() {
    tapContinue();
    waitForTool(kAirSyringe);
    pick(kAirSyringe);
    const Vec2 mouth = scene().jawArea->boundingBox().center();
    for (int k = 0; scene().airDone == 0; ++k) {
        ASSERT_LT(k, 60 * 40) << "the drying never ended";
        moveTip(mouth + Vec2{static_cast<float>(k % 2), 0});
    }
    release();
}

void FittingTest::playBonding() {
    tapContinue();
    waitForTool(kBonding);
    pick(kBonding);
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        // Scene arrays count teeth from 1 and kTeeth from 0, so tooth 7 is aimed at through
        // kTeeth[6]. A spot takes 17 strokes, fewer here if a neighbour's strokes also covered it,
        // so the loop watches bonded[j]; 40 is only a bound.
        for (int k = 0; scene().bonded[j] == 0; ++k) {
            ASSERT_LT(k, 40) << "tooth " << j << " never took its bonding agent";
            moveTip(kTeeth[j - 1].spot);
        }
    }
    release();
}

void FittingTest::playBrackets() {
    tapContinue();
    // The tip may cover a neighbour too: both then get their bracket at once.
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        if (scene().bracketed[j] != 0) {
            continue;
        }
        // Each placed bracket takes the tool out of the hand, so every tooth needs its own wait
        // and pick.
        waitForTool(kBracket);
        pick(kBracket);
        moveTip(kTeeth[j - 1].spot);
        // Checked before the release, since the move itself sets the bracket.
        ASSERT_EQ(scene().bracketed[j], 1) << "tooth " << j;
        release();
    }
}

void FittingTest::playCuring() {
    tapContinue();
    waitForTool(kCuringLight);
    pick(kCuringLight);
    // One pick serves all the teeth, with a single move to each; teeth already cured by a
    // neighbour's move are passed over.
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        moveTip(kTeeth[j - 1].spot);
    }
    release();
}

void FittingTest::playArchwires() {
    tapContinue();
    for (std::size_t wire = 1; wire <= 2; ++wire) {
        waitForTool(kArchwire);
        pick(kArchwire);
        moveTip(markerCentre(scene().archwireMarker[wire]));
        release();
    }
}

// Leaves the elastics stage open but untouched. Don't call it before playLigatures, which makes
// both taps itself.
void FittingTest::openLigatures() {
    tapContinue();  // phase 10: the announcement
    tapContinue();  // phase 7: the elastics
}

void FittingTest::playLigatures() {
    openLigatures();
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        waitForTool(kLigature);
        pick(kLigature);
        moveTip(markerCentre(scene().toothMarker[j]));
        release();
    }
}

// Plays stages 1 to tool - 1 and leaves the next continue tap to the caller: playUpTo(3) plays the
// bands and the rinsing, playUpTo(1) nothing. The array order must match the tool numbers, as
// stage k is the one for tool k.
void FittingTest::playUpTo(int tool) {
    const std::function<void()> stages[] = {
        [this] { playBands(); },  [this] { playRinsing(); },   [this] { playSuction(); },
        [this] { playDrying(); }, [this] { playBonding(); },   [this] { playBrackets(); },
        [this] { playCuring(); }, [this] { playArchwires(); }, [this] { playLigatures(); }};
    for (int k = 1; k < tool && !::testing::Test::HasFatalFailure(); ++k) {
        stages[k - 1]();
    }
}

}  // namespace carewynd::testing
