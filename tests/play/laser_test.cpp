// The laser autoplay from the title screen: it reaches the well-done screen with several
// seeds, plays again from the well-done screen's replay, and a whole run speaks the run
// table's voice-overs in order; a new player plays on from where another
// stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/autoplay_player.h"
#include "play/laser.h"
#include "procedures/laser/laser_scenes.h"
#include "tests/support/audio_lookups.h"
#include "tests/support/autoplay_game.h"

namespace carewynd::testing {
namespace {

// Plays the laser procedure by sight from several starting points and checks that it still reaches
// its end. Full runs take a seed as the parameter, and two aliases of the same fixture give the
// replay and the voice test suites of their own with seed 1. The take-over fixture keeps the seed
// fixed and takes a stage name instead. The voice test compares the driver's audio record with a
// written list once the run has finished and some more game time has passed.
class LaserAutoplay : public AutoplayGame, public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    LaserAutoplay() : AutoplayGame(GetParam(), registerLaserScenes) {}
};

TEST_P(LaserAutoplay, ReachesTheWellDoneScreenWithinTenGameMinutes) {
    expectAutoplayReachesWellDone(driver, "laser");
}

INSTANTIATE_TEST_SUITE_P(Seeds, LaserAutoplay, ::testing::Values(1u, 2u, 3u, 20240607u));

using LaserReplay = LaserAutoplay;

TEST_P(LaserReplay, PlaysAgainFromTheWellDoneScreenInTheLaserScene) {
    // The scene name is the one expected after the replay: here the laser scene itself.
    expectReplayPlaysAgain(driver, "laser", scene_names::kLaser);
}

// The alias is a suite of its own for gtest, so it needs its own seeds; those of LaserAutoplay are
// not shared with it.
INSTANTIATE_TEST_SUITE_P(FirstSeed, LaserReplay, ::testing::Values(1u));

using LaserAutoplayRun = LaserAutoplay;

TEST_P(LaserAutoplayRun, SpeaksTheRunTablesVoiceOversInOrder) {
    const std::string folder = std::string(CAREWYND_LASER_SCREENSHOTS) + "/autoplay";
    const auto result =
        laser::playLaserBySight(driver, headless::screenshotEachStage(driver, folder));
    // Checked before anything is read from the record, because the voices of a halted run would
    // differ from the list without telling where it halted.
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    expectAllSeen(result);
    driver.stepSeconds(1.5);  // the well-done screen's voice
    driver.saveScreenshot(folder + "/99-end.png");

    // The record also holds what was played on the way from the title screen, so the comparison
    // starts at the introduction, which is itself the first entry expected.
    const std::vector<std::string> voices = voicesFrom(driver.audio(), "meet-john-paragraph.mp3");
    // Order and repeats both count: "perfect.mp3" is due twice, once after the shaving and once
    // after the laser. An added, dropped or moved voice fails the whole comparison.
    EXPECT_EQ(voices,
              (std::vector<std::string>{
                  "meet-john-paragraph.mp3",
                  "first-we-need-to-protect-the-patient-s-eyes.mp3",
                  "drag-the-google-s-to-the-patient-s-eyes.mp3",
                  "to-get-things-started-we-need-to-shave-treatment-area.mp3",
                  "pick-the-shaving-cream-and-cover-the-hair-with-it.mp3",
                  "shake-it-until-it-is-ready-to-apply.mp3",
                  "pick-a-razor-and-carefully-shave-the-treatment-area.mp3",
                  "perfect.mp3",
                  "now-we-need-to-apply-the-topical-anesthetic-to-the-treatment-area.mp3",
                  "pick-the-anaesthetic-ointment-and-apply-it.mp3",
                  "now-that-the-topical-anaesthetic-is-applied-we-need-to-wait-about-30-minutes-"
                  "or-so.mp3",
                  "the-most-important-step-of-hair-removal-is-to-get-rid-of-the-unwanted-hair-"
                  "using-laser-paragraph.mp3",
                  "tap-indications-to-get-rid-of-unwanted-hair.mp3",
                  "please-pick-the-laser-and-use-it-where-indicated-to-cover-the-whole-area.mp3",
                  "perfect.mp3",
                  "after-the-procedure-has-been-completed-paragraph.mp3",
                  "immediately-after-the-treatment-we-can-apply-cold-compresses--paragraph.mp3",
                  "pick-the-ice-bag-and-apply-it-to-the-treated-area.mp3",
                  "well-done-.mp3",
              }));
}

INSTANTIATE_TEST_SUITE_P(FirstSeed, LaserAutoplayRun, ::testing::Values(1u));

// A new player takes over where another began a stage: a tool waiting in its
// slot, the back half treated.
class LaserBySightTakesOver : public AutoplayGame,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    // The seed is a constant because the parameter is a stage name, so the cases differ only in
    // where the second player starts.
    LaserBySightTakesOver() : AutoplayGame(1, registerLaserScenes) {}
};

TEST_P(LaserBySightTakesOver, AndReachesTheWellDoneScreen) {
    expectAutoplayPlaysOnFrom(driver, "laser", GetParam());
}

// These are the player's own stage names, so renaming a stage there means changing it here. They
// get index names from gtest, /0 to /3, as "ice bag" has a space and could not be part of a test
// name.
INSTANTIATE_TEST_SUITE_P(Stages, LaserBySightTakesOver,
                         ::testing::Values("selection", "razor", "laser", "ice bag"));

}  // namespace
}  // namespace carewynd::testing
