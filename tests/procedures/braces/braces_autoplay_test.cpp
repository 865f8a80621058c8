// The braces autoplay from the title screen: it reaches the well-done screen with several
// seeds, and a whole run speaks the procedure's voice-overs in order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/autoplay.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "procedures/braces/braces_autoplay.h"
#include "procedures/braces/braces_scenes.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {
namespace {

// Launches the app on a headless driver and lets the braces autoplay play it through. The
// constructor resets the globals, registers the menus and the braces scenes and only then
// launches, as the scenes must be known by the time they are opened. One test fetches the autoplay
// by name and checks the end and the game time. The other, an alias of the same fixture, calls the
// player function directly to get a callback at each stage, then filters the voices out of the
// driver's audio record and compares them with a list.
class BracesAutoplay : public ::testing::TestWithParam<std::uint64_t> {
  protected:
    BracesAutoplay() : driver(options(GetParam())) {
        resetGlobals();
        registerMenuScenes();
        registerBracesScenes();
        app.applicationDidFinishLaunching();
    }
    // Static because it is called while the members are still being built, when there is no
    // finished object to call it on.
    static headless::DriverOptions options(std::uint64_t seed) {
        headless::DriverOptions o;
        o.assetFolder = CAREWYND_ASSET_DIR;
        o.seed = seed;
        return o;
    }
    std::string running() const { return driver.runningScene()->name(); }

    // Declared before the app, so it is built first and destroyed last; the app has its driver for
    // its whole life.
    headless::Driver driver;
    AppDelegate app;
};

TEST_P(BracesAutoplay, ReachesTheWellDoneScreenWithinTenGameMinutes) {
    const Autoplay* play = findAutoplay("braces");
    // The lookup gives a pointer, which is dereferenced next, so a missing entry has to end the
    // test here.
    ASSERT_NE(play, nullptr);
    const AutoplayResult result = (*play)(driver);
    // Not fatal, so a stuck run also reports the scene it was in and the time it had used.
    EXPECT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    EXPECT_EQ(running(), scene_names::kWellDone);
    // Game time in seconds, 600 at most, and not the time the test itself takes.
    EXPECT_LT(driver.time(), 10 * 60);
}

// Seed 1 is left to the voice test below, which also plays to the end.
INSTANTIATE_TEST_SUITE_P(Seeds, BracesAutoplay, ::testing::Values(2u, 3u, 20240607u));

using BracesAutoplayRun = BracesAutoplay;

TEST_P(BracesAutoplayRun, SpeaksEveryStepsVoiceOverInOrder) {
    const std::string folder = std::string(CAREWYND_BRACES_SCREENSHOTS) + "/autoplay";
    // Creates missing parent folders as well and accepts a folder that is already there, so the
    // test can be run repeatedly.
    std::filesystem::create_directories(folder);
    int stage = 0;
    // The stage counter is captured by reference, so it keeps counting from one call to the next.
    const auto result = braces::playBracesProcedure(driver, [&](const std::string& name) {
        char file[160];
        // The counter goes up before it is used and is padded to two digits, so the first stage's
        // file starts with 01- and the files sort in playing order, with 99-end.png last. snprintf
        // cuts the path at 159 characters, and a very long folder would cost the file its ending.
        std::snprintf(file, sizeof file, "%s/%02d-%s.png", folder.c_str(), ++stage, name.c_str());
        driver.saveScreenshot(file);
    });
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    driver.stepSeconds(1.5);  // the well-done screen's voice
    driver.saveScreenshot(folder + "/99-end.png");

    std::vector<std::string> voices;
    bool inBraces = false;
    for (const engine::AudioCall& call : driver.audio().calls()) {
        // Voices are played as music that does not loop. This drops the sound effects, which are
        // of another kind, and the looping background music.
        if (call.kind != engine::AudioCall::Kind::MusicPlay || call.loop) {
            continue;
        }
        // Once set, the flag stays set. It is updated before it is tested, so the introduction
        // itself is kept: a menu voice, the introduction and a step's voice leave the last two.
        inBraces = inBraces || call.file == "meet-jess-paragraph.mp3";
        if (inBraces) {
            voices.push_back(call.file);
        }
    }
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

// The alias has its own suite name, so the seeds above do not apply to it and this line is what
// makes the voice test run.
INSTANTIATE_TEST_SUITE_P(FirstSeed, BracesAutoplayRun, ::testing::Values(1u));

}  // namespace
}  // namespace carewynd::testing
