// The eye autoplay from the title screen: it reaches the well-done screen with several
// seeds, plays again from the well-done screen's replay, and a whole run speaks the procedure's
// voice-overs in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/autoplay_player.h"
#include "play/eye.h"
#include "procedures/eye/eye_scenes.h"
#include "tests/support/audio_lookups.h"
#include "tests/support/autoplay_game.h"

namespace carewynd::testing {
namespace {

// Plays the whole eye procedure by sight and checks where it ends and what it says on the way.
// Each seed is a test parameter that goes to the base fixture together with the function that
// registers the eye scenes, so a test body finds a driver ready to play. The aliases EyeReplay and
// EyeAutoplayRun are the same class under new suite names, which lets their tests run with seed 1
// alone while the first test runs with four. The voice test depends on its order: play to the end,
// let more game time pass, then read the audio record.
class EyeAutoplay : public AutoplayGame, public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    // GetParam() is static and gtest sets the parameter before it builds the fixture, so it can be
    // read here, even ahead of the WithParamInterface base.
    EyeAutoplay() : AutoplayGame(GetParam(), registerEyeScenes) {}
};

TEST_P(EyeAutoplay, ReachesTheWellDoneScreenWithinTenGameMinutes) {
    expectAutoplayReachesWellDone(driver, "eye");
}

INSTANTIATE_TEST_SUITE_P(Seeds, EyeAutoplay, ::testing::Values(1u, 2u, 3u, 20240607u));

using EyeReplay = EyeAutoplay;

TEST_P(EyeReplay, PlaysAgainFromTheWellDoneScreenThroughThePatientIntroduction) {
    expectReplayPlaysAgain(driver, "eye", scene_names::kIntroduction);
}

// gtest instantiates by suite name, so the seeds given to EyeAutoplay do not reach this alias.
// Without a line of its own the replay test would run with no seed at all.
INSTANTIATE_TEST_SUITE_P(FirstSeed, EyeReplay, ::testing::Values(1u));

using EyeAutoplayRun = EyeAutoplay;

TEST_P(EyeAutoplayRun, SpeaksTheProcedureVoiceOversInOrder) {
    const std::string folder = std::string(CAREWYND_EYE_SCREENSHOTS) + "/autoplay";
    const auto result = eye::playEyeBySight(driver, headless::screenshotEachStage(driver, folder));
    // A run that got stuck ends the test here, so the message names the stage instead of burying
    // it under a long difference between voice lists.
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    expectAllSeen(result);
    // Game time moves only when the driver is stepped, and the last voice expected below belongs
    // to the closing screen, so the record is read after this step.
    driver.stepSeconds(1.5);
    driver.saveScreenshot(folder + "/99-end.png");

    // The beginning of the file name is enough to mark the start. The matching voice stays in the
    // list as its first entry.
    const std::vector<std::string> voices =
        voicesFrom(driver.audio(), "first-we-need-to-administer");
    // The lists must be equal entry by entry, so a missing, extra or swapped voice fails, and
    // repeats count: the two bandage voices come twice in a row as a pair. Spellings are those of
    // the file names and must stay as they are. A long name is split into neighbouring literals
    // that the compiler joins, so a comma lost between two entries would silently make one name of
    // them.
    EXPECT_EQ(voices, (std::vector<std::string>{
                          "first-we-need-to-administer-a-relaxing-sedative--this-will-make-the-"
                          "patient-drowsy.mp3",
                          "please-pick-up-the-alcohol-wipe.mp3",
                          "now-rub-the-alcohol-wipe-over-the-vein.mp3",
                          "please-pick-the-needle.mp3",
                          "put-it-where-indicated-to-administer-the-sedative-through-the-iv.mp3",
                          "tap-the-needle-to-remove-it.mp3",
                          "please-pick-up-the-i-v-tube.mp3",
                          "apply-the-iv-tube.mp3",
                          "pick-up-the-bandage.mp3",
                          "apply-the-bandage.mp3",
                          "pick-up-the-bandage.mp3",
                          "apply-the-bandage.mp3",
                          "well-done-.mp3",
                          "just-prior-to-surgery-additional-drops-of-anaesthetic-are-applied.mp3",
                          "pick-the-dropper-please.mp3",
                          "place-it-near-the-patient-s-eye.mp3",
                          "tap-the-dropper-to-add-anaesthetic-drops-into-the-patient-s-eye.mp3",
                          "well-done-.mp3",
                          "now-use-the-speculum-to-hold-the-patients-eye-open-wide-during-the-"
                          "procedure.mp3",
                          "please-pick-the-speculum.mp3",
                          "place-it-near-the-patient-s-eyes-please.mp3",
                          "tap-the-speculum-to-hold-it-open.mp3",
                          "well-done-.mp3",
                          "now-that-the-patient-is-anaesthetized-we-insert-a-syringe-into-the-"
                          "eye-.mp3",
                          "pick-the-syringe-please.mp3",
                          "place-the-syringe-where-indicated.mp3",
                          "now-tap-the-injection-to-inject-an-air-bubble-into-the-vitriol-"
                          "fuild.mp3",
                          "as-bubble-expands-it-pushes-the-retina-back-against-the-wall-of-"
                          "eye.mp3",
                          "well-done-doctor.mp3",
                          "with-the--retina-back-in-place-we-can-now-seal-the-tear-using-"
                          "freezing-proble.mp3",
                          "pick-the-freezing-proble-please.mp3",
                          "use-the-freezing-probe-where-indicated.mp3",
                          "the-tear-is-now-repaired.mp3",
                          "tap-the-speculum-to-remove-it-from-the-eye.mp3",
                          "we-are-done--good-job-doctor-.mp3",
                          "Rec_Vocal1_1.mp3",
                          "Rec_Vocal1_2.mp3",
                          "Rec_Vocal1_3.mp3",
                          "Rec_Vocal1_4.mp3",
                          "Rec_Vocal1_5.mp3",
                          "Rec_Vocal1_6.mp3",
                          "you-did-a-great-job-.mp3",
                          "well-done-.mp3",
                      }));
}

INSTANTIATE_TEST_SUITE_P(FirstSeed, EyeAutoplayRun, ::testing::Values(1u));

}  // namespace
}  // namespace carewynd::testing
