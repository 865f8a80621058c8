// The autoplay taking over halfway: one player plays up to a moment with a tool in the
// hand, and a new one, knowing only what is drawn, plays on from that
// screen to the well-done screen with the procedure's voices in their order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "play/autoplay_player.h"
#include "play/eye.h"
#include "play/screen_reader.h"
#include "play/top_view.h"
#include "procedures/eye/eye_scenes.h"
#include "tests/support/audio_lookups.h"
#include "tests/support/autoplay_game.h"

namespace carewynd::testing {
namespace {

struct HandOverPoint {
    const char* moment;
    double seconds;     // game time of the hand-over with seed 1
    const char* scene;  // running then
    const char* tool;   // the picture drawn in the hand then
};

std::vector<std::string> expectedVoices() {
    std::ifstream in(CAREWYND_EYE_VOICES);
    std::vector<std::string> voices;
    for (std::string line; std::getline(in, line);) {
        voices.push_back(line);
    }
    return voices;
}

class EyeBySightResume : public AutoplayGame, public ::testing::WithParamInterface<HandOverPoint> {
  protected:
    EyeBySightResume() : AutoplayGame(1, registerEyeScenes) {}
};

TEST_P(EyeBySightResume, PlaysOnFromWhatIsDrawnToTheWellDoneScreen) {
    const HandOverPoint& point = GetParam();
    driver.handOverAt(point.seconds);
    EXPECT_THROW(eye::playEyeBySight(driver), headless::HandOver);
    ASSERT_EQ(running(), point.scene);
    const headless::TopView seen(*driver.runningScene());
    const auto tools = headless::spritesShowing(*driver.runningScene(), point.tool);
    ASSERT_FALSE(tools.empty());
    EXPECT_GT(seen.shownShare(*tools.front()), 0.5f) << point.tool << " is not in view";

    const std::string folder = std::string(CAREWYND_EYE_SCREENSHOTS) + "/resume-" + point.moment;
    const AutoplayResult result =
        eye::playEyeBySight(driver, headless::screenshotEachStage(driver, folder));
    ASSERT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    expectAllSeen(result);
    EXPECT_EQ(running(), scene_names::kWellDone);
    const auto expected = expectedVoices();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(voicesFrom(driver.audio(), expected.front()), expected);
}

// Across both scenes: the wipe half rubbed, the dropper on its way to the eye, the
// freezing probe between its shots.
INSTANTIATE_TEST_SUITE_P(
    Moments, EyeBySightResume,
    ::testing::Values(HandOverPoint{"wipe", 14.0, scene_names::kEye1, "alcohole-wipe-use.png"},
                      HandOverPoint{"dropper", 51.5, scene_names::kEye2, "EV_dropper1.png"},
                      HandOverPoint{"freezing", 112.0, scene_names::kEye2,
                                    "FreezingProbeUsetool.png"}),
    [](const auto& each) { return std::string(each.param.moment); });

}  // namespace
}  // namespace carewynd::testing
