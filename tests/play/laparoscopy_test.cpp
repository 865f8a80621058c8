// The laparoscopy autoplay from the title screen: it reaches the well-done screen with
// several seeds, and a whole run speaks the procedure's voice-overs in order; a new player
// plays on from the middle of a stage another left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "play/autoplay_player.h"
#include "play/laparoscopy.h"
#include "play/players.h"
#include "play/screen_reader.h"
#include "tests/procedures/laparoscopy/laparoscopy_fixture.h"
#include "tests/support/autoplay_game.h"

namespace carewynd::testing {
namespace {

// Plays the laparoscopy by sight, either in one go from the title screen or in two halves with a
// fresh player for the second. The first fixture takes a seed and serves the full runs; the second
// takes a stage, a delay and a picture and serves the take-over. There the stage callback sets a
// hand-over time on the driver, the player leaves by a HandOver exception, and another call
// continues on the same driver and scene. What was played and drawn so far therefore carries over,
// while the second call is given nothing about the stage reached.
class LaparoscopyAutoplay : public LaparoscopyGame,
                            public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    LaparoscopyAutoplay() : LaparoscopyGame(GetParam()) {
        whichLevel = 0;
        // The test below asks for the autoplay by the name "laparoscopy", so the players are
        // registered here. The take-over fixture calls its player function directly and does
        // without this.
        registerPlayers();
    }
};

TEST_P(LaparoscopyAutoplay, ReachesTheWellDoneScreenWithinTenGameMinutes) {
    expectAutoplayReachesWellDone(driver, "laparoscopy");
}

// Gives four separate tests, one for each seed, so a failure shows which seed it belongs to by its
// index: the third, seed 3, ends in /2.
INSTANTIATE_TEST_SUITE_P(Seeds, LaparoscopyAutoplay, ::testing::Values(1u, 2u, 3u, 20240607u));

using LaparoscopyAutoplayRun = LaparoscopyAutoplay;

TEST_P(LaparoscopyAutoplayRun, SpeaksEveryStepsVoiceOverInOrder) {
    const std::string folder = std::string(CAREWYND_LAPAROSCOPY_SCREENSHOTS) + "/autoplay";
    // The callback is told of the stages as they begin, so a run that gets stuck still leaves the
    // pictures taken up to that point.
    const auto result =
        laparoscopy::playLaparoscopyBySight(driver, headless::screenshotEachStage(driver, folder));
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    expectAllSeen(result);
    step(1.5);  // the well-done screen's voice
    driver.saveScreenshot(folder + "/99-end.png");

    // Mark 0 means the whole record, including what was spoken before the procedure, which is why
    // the front is cut off below.
    std::vector<std::string> voices = voicesSince(0);
    const auto story = std::find_if(voices.begin(), voices.end(), [](const std::string& v) {
        // Searching backwards from position 0 can match only at the very start of the name, so
        // this is a prefix test; a name with the same words further in does not count.
        return v.rfind("meet-pitter", 0) == 0;
    });
    // This has to stop the test: with no story voice found, story + 1 would point past the end and
    // the erase would be undefined.
    ASSERT_NE(story, voices.end());
    // The end of the range is exclusive, so the + 1 removes the story voice too. From {menu,
    // story, first step} only {first step} remains, and the expected list starts with the voice
    // after the story.
    voices.erase(voices.begin(), story + 1);
    // One voice can serve two steps: the line about severing the bile duct is expected after the
    // forceps and again after the scissors. Such repeats are part of the order and must not be
    // merged. The parentheses round the vector keep its commas from being read as further macro
    // arguments.
    EXPECT_EQ(voices,
              (std::vector<std::string>{
                  "our-patient-is-already-under-general-anaesthesia-.mp3",
                  "now--we-are-going-to-make-four-small-incisions---one-right-below-the-"
                  "belly-button-and-three-others-right-over-the-upper-abdomen--to-do-this-"
                  "first-we-need-to-disinfect-the-area.mp3",
                  "please-pick-the-iodine.mp3",
                  "rub-it-to-sterilize-the-area.mp3",
                  "please-pick-the-staple.mp3",
                  "put-it-where-indicated-and-drag-it-to-make-a-small-incision-right-"
                  "below-his-belly-button.mp3",
                  "good-work.mp3",
                  "so-first-we-need-to-use-little-carbon-dioxide-to-inflate-the-abdominal-"
                  "cavity-.mp3",
                  "please-pick-the-co2-tube.mp3",
                  "attach-it-to-the-trocar.mp3",
                  "now--we-will-use-laparoscopic-camera-that-will-help-us-to-see-close-up-"
                  "view-of-the-organs-and-tissues.mp3",
                  "please-pick-the-camera.mp3",
                  "insert-the-camera-where-indicated.mp3",
                  "you-are-doing-a-great-job.mp3",
                  "i-take-care-of-other-incisions-for-laparoscopic-tools---now-that-all-"
                  "of--the-tools-are-in-place-can--------gallbladder.mp3",
                  "please-pick-the-clamp.mp3",
                  "place-it-where-indicated-to-clamp-off-the-bile-duct.mp3",
                  "tap-the-clamp-to-move-the-liver-exposing-the-bladder.mp3",
                  "good-work.mp3",
                  "before-making-any-incisions-into-the-gallbladder--we-need-to-clip-off-"
                  "the-bile-duct-in-three-locations.mp3",
                  "please-pick-the-forceps.mp3",
                  "place-it-where-indicated-to-sever-the-bile-duct.mp3",
                  "great-.mp3",
                  "now--use-the-scissors-to-sever-it.mp3",
                  "please-pick-the-scissors.mp3",
                  "place-it-where-indicated-to-sever-the-bile-duct.mp3",
                  "we-need-to-cut-the-gallbladder-from-the-liver-bed--let-s-use-"
                  "electrocautery-device-to-minimise-bleeding.mp3",
                  "please-pick-the-electrocautery-device.mp3",
                  "use-it-where-indicated-to-separate-the-gallbladder-from-the-liver.mp3",
                  "fantastic-.mp3",
                  "lets-take-the-clamp-to-the-canon-to-the-belly-button-and-pull-the-"
                  "gallbladder-out.mp3",
                  "tap-the-indication-to-remove-the-gallbladder-through-the-incision.mp3",
                  "well.mp3",
                  "our-scopes-shows-that-everything-s-clean--we-ve-removed-the-gas--so-let-"
                  "s-close-the-incisions.mp3",
                  "please-pick-the-scalpel.mp3",
                  "use-it-where-indicated--to-shut-the-incisions.mp3",
                  "well.mp3",
                  "our-patient-is-on-recovery-now--and-can-go-home-------taking-it-easy.mp3",
                  "well-done-.mp3",
              }));
}

INSTANTIATE_TEST_SUITE_P(FirstSeed, LaparoscopyAutoplayRun, ::testing::Values(1u));

// Where the autoplay stops: a while into one of its stages, with the tool in the hand: the
// iodine half rubbed on, the clip applier taken again after the first clip, the stapler
// after the first staples.
struct HalfDone {
    // Must equal a name the player reports to its callback, letter for letter. It also becomes
    // part of the test's name, where gtest takes only letters, digits and underscores.
    const char* stage;
    // Game seconds counted from the start of the stage, not from the start of the run.
    double secondsIn;
    const char* toolShown;
};

class LaparoscopyBySightTakesOver : public LaparoscopyGame,
                                    public ::testing::WithParamInterface<HalfDone> {
  protected:
    // The parameter here is a stopping point and not a seed, so the game is built with the
    // fixture's default.
    LaparoscopyBySightTakesOver() { whichLevel = 0; }
};

TEST_P(LaparoscopyBySightTakesOver, AndReachesTheWellDoneScreen) {
    const HalfDone& at = GetParam();
    try {
        // The lambda runs inside the play call, at the start of a stage. It only sets the time;
        // the exception comes later, out of the same call, and is caught below. Only HandOver is
        // caught, so another exception still fails the test.
        laparoscopy::playLaparoscopyBySight(driver, [&](const std::string& begun) {
            if (begun == at.stage) {
                // The driver wants a time on its own clock, so the delay is added to the present:
                // a stage begun at 40 s with 5.0 s to go hands over at 45 s.
                driver.handOverAt(driver.time() + at.secondsIn);
            }
        });
        // Reached only if the call returns without the exception, for instance when no stage of
        // that name was reported or the run ended before the delay was over.
        FAIL() << "the autoplay finished before " << at.stage;
    } catch (const headless::HandOver&) {
    }
    // Proves that the stop came with the tool's picture showing. Without it a shift in timing
    // could turn this into an easier take-over that still passes.
    ASSERT_FALSE(headless::spritesShowing(*driver.runningScene(), at.toolShown).empty())
        << at.toolShown << " is not on the screen " << at.secondsIn << " s into " << at.stage;

    // No callback this time, so no new hand-over is set, and the player has only the driver to go
    // by.
    const auto result = laparoscopy::playLaparoscopyBySight(driver);
    EXPECT_TRUE(result.finished) << "from " << at.stage << ", stuck in " << result.stuckIn;
    expectAllSeen(result);
    EXPECT_EQ(running(), scene_names::kWellDone);
}

// The last argument names each test after its stage, so a failure reads as iodine, clips or
// staples instead of an index.
INSTANTIATE_TEST_SUITE_P(Stages, LaparoscopyBySightTakesOver,
                         ::testing::Values(HalfDone{"iodine", 5.0, "LG_Apply_tool1.png"},
                                           HalfDone{"clips", 8.0, "ForceptsMove1.png"},
                                           HalfDone{"staples", 10.0, "Use_staple.png"}),
                         [](const auto& each) { return std::string(each.param.stage); });

}  // namespace
}  // namespace carewynd::testing
