// The braces autoplay from the title screen: it reaches the well-done screen with several
// seeds, and a whole run speaks the procedure's voice-overs in order; a new player plays
// on from the middle of a stage another left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "play/autoplay_player.h"
#include "play/braces.h"
#include "procedures/braces/braces_scenes.h"
#include "tests/support/audio_lookups.h"
#include "tests/support/autoplay_game.h"

namespace carewynd::testing {
namespace {

// The parameter is the seed the game is started with. GetParam reads a static value that gtest
// sets before it builds the fixture, so it can already be passed to the first base class.
class BracesAutoplay : public AutoplayGame, public ::testing::WithParamInterface<std::uint64_t> {
  protected:
    BracesAutoplay() : AutoplayGame(GetParam(), registerBracesScenes) {}
};

TEST_P(BracesAutoplay, ReachesTheWellDoneScreenWithinTenGameMinutes) {
    expectAutoplayReachesWellDone(driver, "braces");
}

// Seed 1 is not in this list; the full run below uses it.
INSTANTIATE_TEST_SUITE_P(Seeds, BracesAutoplay, ::testing::Values(2u, 3u, 20240607u));

using BracesAutoplayRun = BracesAutoplay;

// The alias gives the same fixture a second suite name. gtest pairs tests with seeds by that name,
// so this test gets its own list of seeds and does not run with those above.
TEST_P(BracesAutoplayRun, SpeaksEveryStepsVoiceOverInOrder) {
    const std::string folder = std::string(CAREWYND_BRACES_SCREENSHOTS) + "/autoplay";
    const auto result =
        braces::playBracesBySight(driver, headless::screenshotEachStage(driver, folder));
    // Asserted before the voices are compared, so a run that got stuck names its stage instead of
    // printing two long lists.
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    expectAllSeen(result);
    // The autoplay returns before this voice is due; without these frames the last entry of the
    // list could be missing.
    driver.stepSeconds(1.5);  // the well-done screen's voice
    driver.saveScreenshot(folder + "/99-end.png");

    // The whole lists are compared, so a missing, repeated or swapped voice fails. File names must
    // match letter by letter, odd spellings included. Two literals with no comma between them are
    // one long name, and "well-done-doctorFmale.mp3" is expected twice, after the curing light and
    // after the archwires.
    const std::vector<std::string> voices = voicesFrom(driver.audio(), "meet-jess-paragraph.mp3");
    // The child goes on from the advice before the wax advice starts.
    EXPECT_EQ(voices,
              (std::vector<std::string>{
                  "meet-jess-paragraph.mp3",
                  "we-will-start-by-polishing-all-the-teeth-making-sure-there-is-no-debris-on-"
                  "the-teeth.mp3",
                  "pick-the-polisher-please.mp3",
                  "rub-the-polisher-over-the-teeth-to-clean-up.mp3",
                  "good-job.mp3",
                  "now-we-need-to-put-some-molar-bands-to-anchor-the-braces-paragraph.mp3",
                  "please-pick-the-molar-bands-one-by-one-and-place-them-where-indicated.mp3",
                  "Greate Female.mp3",
                  "now-we-can-start-putting-the-band-of-brackets-on-the-rest-of-the-teeth.mp3",
                  "pick-the-dental-waterpick-please.mp3",
                  "use-it-to-rinse-the-teeth.mp3",
                  "pick-the-suction.mp3",
                  "remove-the-water.mp3",
                  "lets-press-some-air-to-make-the-teeth-dry.mp3",
                  "please-pick-the-three-way-syringe.mp3",
                  "use-it-to-dry-the-teeth.mp3",
                  "with-the-teeth-dry-we-will-now-put-a-small-amount-of-bonding-agent.mp3",
                  "pick-a-tool-with-bonding-agent-please.mp3",
                  "apply-bondinh-agent-on-the-each-tooth-where-indicated.mp3",
                  "let-the-bonding-dry-for-a-minute-or-two-so-they-don-t-get-sticky.mp3",
                  "please-pick-the-brackets-one-by-one-and-place-them-to-all-the-teeth-where-"
                  "indicated.mp3",
                  "now-use-the-curing-light-to-cure-resin-bases-composites.mp3",
                  "pick-the-curing-light-pleasw.mp3",
                  "please-use-the-curing-light-where-indicated.mp3",
                  "well-done-doctorFmale.mp3",
                  "now-it-s-time-to-fit-archwire--the-archwire-is-a-thin-wire-that-fits-into.mp3",
                  "please-pick-the-archwires-one-by-one-and-move-them-to-mouth-to-put-them-in-"
                  "place-in-the-individual-brackets.mp3",
                  "well-done-doctorFmale.mp3",
                  "we-do-not-want-the-wires-to-hurt-our-patient-so-i-have-already-cut-the-end-of-"
                  "the-archwire.mp3",
                  "now--we-will-use-elastic-ligatures-to-make-sure-the-archwire.mp3",
                  "please-pick-the-elastic-ligatures-one-by-one-and-place-them-on-the-all-"
                  "brackets-where-indicated.mp3",
                  "we-are-done--good-job-doctorFe.mp3",
                  "in-the-next-few-day-she-might-experience-discomfort.mp3",
                  "time-spent-preparing-your-mouth-for-braces-your-age-degree-of-teeth-grinding-"
                  "pragraph.mp3",
                  "well-doneFemale.mp3",
              }));
}

INSTANTIATE_TEST_SUITE_P(FirstSeed, BracesAutoplayRun, ::testing::Values(1u));

// The autoplay stops partway into a stage, with a tool in the hand or the stage half done,
// and lets go; a new player takes over from the screen as it is.
struct Midway {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Compared with the name the autoplay reports as a stage begins; one that never comes up ends
    // in the FAIL below.
    const char* stage;
    double seconds;  // into the stage
    // Used only in failure messages.
    const char* what;
};

// The seed is fixed at 1, so the seconds in each Midway refer to one and the same run. With
// another seed the same moment may find the stage at a different point.
class BracesBySightTakesOver : public AutoplayGame, public ::testing::WithParamInterface<Midway> {
  protected:
    BracesBySightTakesOver() : AutoplayGame(1, registerBracesScenes) {}
};

TEST_P(BracesBySightTakesOver, AndReachesTheWellDoneScreen) {
    const Midway& midway = GetParam();
    try {
        braces::playBracesBySight(driver, [&](const std::string& begun) {
            if (begun == midway.stage) {
                // handOverAt takes a time on the driver's clock, not a delay: a stage that begins
                // at 40 s with 6 seconds to go is left at 46 s. The autoplay plays on until then,
                // and HandOver leaves playBracesBySight as an exception.
                driver.handOverAt(driver.time() + midway.seconds);
            }
        });
        // Reached only when no HandOver came, which would leave nothing to take over.
        FAIL() << "the autoplay finished before " << midway.what;
    } catch (const headless::HandOver&) {
    }
    // Makes sure the stop fell inside the treatment and not on a screen before or after it.
    ASSERT_EQ(running(), "ToothBracesView2") << midway.what;
    // The exception can cut a drag short with the finger still down, and the next player should
    // not start with a touch already under way.
    driver.up({384, 512});  // the first child lets go, wherever the tool is
    // This player is given only the driver, so it has to find out from the game itself what is
    // already done.
    const AutoplayResult result = braces::playBracesBySight(driver);
    EXPECT_TRUE(result.finished) << "from " << midway.what << ", stuck in " << result.stuckIn;
    expectAllSeen(result);
    EXPECT_EQ(running(), "WellDonePopUpView");
}

// The last argument names each test after Midway::name, so a failure shows WaterPickHeld and not a
// bare index.
INSTANTIATE_TEST_SUITE_P(
    Stages, BracesBySightTakesOver,
    ::testing::Values(Midway{"WaterPickHeld", "rinsing", 6,
                             "the water pick held, the water rising"},
                      Midway{"FiveTeethDabbed", "bonding agent", 16, "five teeth dabbed"},
                      Midway{"FiveLigaturesTied", "ligatures", 35, "five ligatures tied"}),
    [](const ::testing::TestParamInfo<Midway>& each) { return each.param.name; });

}  // namespace
}  // namespace carewynd::testing
