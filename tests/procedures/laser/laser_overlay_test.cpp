// The laser explanation overlay: its two messages, the hair taps behind the shared input
// gate, a removed hair lasered again, and its closing.
#include <gtest/gtest.h>

#include <vector>

#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laser;

// The tests drive the laser explanation overlay by touches and simulated time: its two messages,
// the shots at its hairs and its closing. The fixture plays the scene up to the end of the
// ointment and notes the time and the place in the audio log, so tests can count from the
// overlay's opening. A hair shot closes the input gate that the overlay shares with the scene
// below, so whatever is tapped next has to wait until it opens again.
constexpr const char* kHairsOpenVoice = "tap-indications-to-get-rid-of-unwanted-hair.mp3";

class Overlay : public LaserTest {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // overlay() at once.
    void SetUp() override {
        playToOintment();
        playOintment();
        opened = driver.time();
        mark = audioMark();
        ASSERT_NE(overlay(), nullptr);
    }
    double opened = 0;
    std::size_t mark = 0;
};

TEST_F(Overlay, WithoutContinueTheHairsOpen23sAfterTheLaserArrived) {
    LaserHairTrans_2View& o = *overlay();
    EXPECT_EQ(o.localZOrder(), 100);
    EXPECT_EQ(pictureOf(o.instructionPanel), "LaserView_popUp_15.png");
    step(1.0);
    EXPECT_EQ(voicesSince(mark).back(),
              "the-most-important-step-of-hair-removal-is-to-get-rid-of-the-unwanted-hair-using-"
              "laser-paragraph.mp3");
    screenshot("10-overlay");
    // One second has passed, so these 1319 frames end one frame short of 23 s; the single frame
    // after them must open the hairs.
    driver.stepFrames(22 * 60 - 1);
    EXPECT_FALSE(o.hairTarget[1]->isVisible());
    driver.stepFrames(1);
    EXPECT_NEAR(driver.time() - opened, 23.0, 1e-6);
    EXPECT_EQ(pictureOf(o.instructionPanel), "LaserView_popUp_24.png");
    EXPECT_TRUE(o.hairTapOn);
    for (int j = 1; j <= kHairCount; ++j) {
        EXPECT_TRUE(o.hairTarget[static_cast<std::size_t>(j)]->isVisible());
    }
    EXPECT_EQ(voicesSince(mark).back(), kHairsOpenVoice);
    step(1.1);
    // Shifted by 1500, the button lies far right of the 768-wide screen and can no longer be
    // tapped.
    EXPECT_EQ(o.continueButton->position(), (Vec2{652 + 1500, 259}));
}

TEST_F(Overlay, ContinueOpensTheHairsASecondLaterAndATapAlreadyLasersThem) {
    LaserHairTrans_2View& o = *overlay();
    step(2.0);
    driver.tap(o.continueButton->boundingBox().center());
    EXPECT_TRUE(o.hairTapOn);
    EXPECT_EQ(o.continueButton->opacity(), 250);
    driver.tap(kHairPositions[1]);  // before the second message: its target is not shown yet
    // Hair numbers start at 1 while kHairPositions starts at 0, so a tap at position 1 lasers hair
    // 2.
    EXPECT_EQ(o.hairDone[2], 1);
    EXPECT_FALSE(isInputGateOpen());
    step(1.0);
    EXPECT_EQ(pictureOf(o.instructionPanel), "LaserView_popUp_24.png");
    EXPECT_EQ(timesOf("music play " + std::string(kHairsOpenVoice), mark).size(), 1u);
    // This runs to 33 s after the opening; a 23 s timer still alive would play the voice a second
    // time.
    step(30);
    EXPECT_EQ(timesOf("music play " + std::string(kHairsOpenVoice), mark).size(), 1u)
        << "the 23 s timer was cancelled";
}

TEST_F(Overlay, AHairShotClosesTheGateForTheSceneBelowAndTheSettingsFor2_5s) {
    LaserHairTrans_2View& o = *overlay();
    step(23.0);
    driver.tap(kHairPositions[0]);
    EXPECT_EQ(o.hairDone[1], 1);
    EXPECT_FALSE(o.hairTarget[1]->isVisible());
    EXPECT_EQ(o.laserBeam->position(), kBeamPositions[0]);
    EXPECT_EQ(timesOf("effect play Lasor Sound.mp3", mark).size(), 1u);
    step(0.3);
    EXPECT_TRUE(o.laserBeam->isVisible());
    screenshot("11-overlay-beam");

    // Marked after the shot's own sound, so any sound found later comes from input that got
    // through the closed gate.
    const std::size_t blocked = audioMark();
    pick(kLaser);
    release();
    driver.tap({60, 870});  // the settings button
    driver.keyBack();
    step(1.0);
    EXPECT_EQ(scene().selectedTool, 0);
    EXPECT_EQ(audioSince(blocked), std::vector<std::string>{});
    EXPECT_EQ(running(), scene_names::kLaser);

    step(1.2);  // 2.5 s after the shot
    EXPECT_TRUE(isInputGateOpen());
    // The pick that did nothing a moment ago now selects the laser, so only the gate held it back.
    pick(kLaser);
    EXPECT_EQ(scene().selectedTool, kLaser);
}

TEST_F(Overlay, ARemovedHairKeepsItsMovedBoxAndIsLaseredAgainThere) {
    LaserHairTrans_2View& o = *overlay();
    step(23.0);
    driver.tap(kHairPositions[0]);
    step(1.0);
    driver.tap(kHairPositions[0]);  // withering, and the gate is closed
    EXPECT_EQ(timesOf("effect play Lasor Sound.mp3", mark).size(), 1u);
    // 3.6 s after the first tap the 3.5 s removal is over, and the hair stays where it ended up,
    // 15 right and 65 up.
    step(2.6);
    const Vec2 moved = kHairPositions[0] + Vec2{15, 65};
    EXPECT_EQ(o.hair[1]->position(), moved);
    EXPECT_FALSE(o.hair[1]->isVisible());
    EXPECT_EQ(o.hair[1]->numberOfRunningActions(), 0);
    // The hair is invisible here, yet its box still takes the tap.
    driver.tap(moved);
    EXPECT_EQ(timesOf("effect play Lasor Sound.mp3", mark).size(), 2u);
    EXPECT_FALSE(isInputGateOpen());
    step(3.6);
    // The shift adds up with each removal: after two, the hair is 30 right and 130 up from its
    // first place.
    EXPECT_EQ(o.hair[1]->position(), (moved + Vec2{15, 65}));
}

TEST_F(Overlay, ItClosesTwoSecondsAfterAHairIsGoneWhileAllThreeAreDone) {
    step(23.0);
    std::vector<double> taps;
    for (const Vec2& hair : kHairPositions) {
        driver.tap(hair);
        taps.push_back(driver.time());
        // The gate stays closed for 2.5 s after a shot, so a shorter wait would lose the next tap.
        step(2.5);
    }
    // With taps at 0, 2.5 and 5 s, the removals end at 3.5, 6 and 8.5 s. At 3.5 s hair 3 is still
    // untouched; at 6 s all are done, so the overlay closes at 8 s, before hair 3's own removal
    // ends.
    stepUntil([&] { return overlay() == nullptr; }, 10, "the overlay's closing");
    // Hair 2 finishes its removal (3.5 s after its tap) after hair 3 was tapped: that call
    // finds all three done.
    EXPECT_NEAR(driver.time() - taps[1], 3.5 + 2.0, 1e-6);
    EXPECT_EQ(voicesSince(mark).back(),
              "please-pick-the-laser-and-use-it-where-indicated-to-cover-the-whole-area.mp3");
    EXPECT_TRUE(isInputGateOpen());
    EXPECT_EQ(scene().toolIcon[kLaser]->position(), kToolSlot);
    screenshot("12-overlay-closed");
}

TEST_F(Overlay, BackWhileItIsShownLandsOnTheSelection) {
    // No hair has been shot, so the gate is open and the key works, unlike right after a shot.
    driver.keyBack();
    step(1.5);
    EXPECT_EQ(running(), scene_names::kSelection);
}

}  // namespace
}  // namespace carewynd::testing
