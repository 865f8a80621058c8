// The laser autoplay from the title screen: it reaches the well-done screen with several
// seeds, and a whole run speaks the run table's voice-overs in order.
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
#include "procedures/laser/laser_autoplay.h"
#include "procedures/laser/laser_scenes.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {
namespace {

// Launches the whole game in a headless driver, once per seed, and lets the autoplay carry it from
// the title screen through the laser procedure. The constructor clears the globals and registers
// the scenes before launching, so a launch can find scenes by name and nothing leaks in from an
// earlier test. One test checks only where the run ends and how long it takes; the other takes
// pictures on the way and then reads the driver's audio record.
class LaserAutoplay : public ::testing::TestWithParam<std::uint64_t> {
  protected:
    LaserAutoplay() : driver(options(GetParam())) {
        resetGlobals();
        registerMenuScenes();
        registerLaserScenes();
        app.applicationDidFinishLaunching();
    }
    static headless::DriverOptions options(std::uint64_t seed) {
        headless::DriverOptions o;
        o.assetFolder = CAREWYND_ASSET_DIR;
        o.seed = seed;
        return o;
    }
    std::string running() const { return driver.runningScene()->name(); }

    headless::Driver driver;
    AppDelegate app;
};

// Goes through the autoplay registry by name, so it also fails when no "laser" entry is found. The
// limit is on the driver's clock, 600 game seconds counted from the launch, not real time.
TEST_P(LaserAutoplay, ReachesTheWellDoneScreenWithinTenGameMinutes) {
    const Autoplay* play = findAutoplay("laser");
    ASSERT_NE(play, nullptr);
    const AutoplayResult result = (*play)(driver);
    EXPECT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    EXPECT_EQ(running(), scene_names::kWellDone);
    EXPECT_LT(driver.time(), 10 * 60);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LaserAutoplay, ::testing::Values(1u, 2u, 3u, 20240607u));

using LaserAutoplayRun = LaserAutoplay;

// The alias gives this test a suite name of its own, so it can be instantiated with fewer seeds
// than the suite above. It calls the player directly because it needs the per-stage callback.
TEST_P(LaserAutoplayRun, SpeaksTheRunTablesVoiceOversInOrder) {
    const std::string folder = std::string(CAREWYND_LASER_SCREENSHOTS) + "/autoplay";
    std::filesystem::create_directories(folder);
    int stage = 0;
    const auto result = laser::playLaserProcedure(driver, [&](const std::string& name) {
        char file[160];
        // The counter is raised before use, so files start at 01 and sort in playing order, with
        // 99-end last.
        std::snprintf(file, sizeof file, "%s/%02d-%s.png", folder.c_str(), ++stage, name.c_str());
        driver.saveScreenshot(file);
    });
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    driver.stepSeconds(1.5);  // the well-done screen's voice
    driver.saveScreenshot(folder + "/99-end.png");

    std::vector<std::string> voices;
    bool inLaser = false;
    // Looped music is skipped, which leaves the one-shot voices.
    for (const engine::AudioCall& call : driver.audio().calls()) {
        if (call.kind != engine::AudioCall::Kind::MusicPlay || call.loop) {
            continue;
        }
        // A latch: once the first laser voice is met it stays true, so menu voices before it are
        // dropped and everything after is kept.
        inLaser = inLaser || call.file == "meet-john-paragraph.mp3";
        if (inLaser) {
            voices.push_back(call.file);
        }
    }
    // Compares the whole sequence, so a missing, extra or swapped voice fails; "perfect.mp3"
    // rightly appears twice, after the shaving and after the laser.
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

}  // namespace
}  // namespace carewynd::testing
