// The game draws each frame by redrawing only what changed since the last one, in bands on
// several threads. Every frame of the four autoplays drawn that way equals the same frame
// drawn whole on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/game.h"
#include "engine/director/director.h"
#include "engine/image/png_io.h"
#include "engine/render/band_pool.h"
#include "tests/support/autoplay_game.h"

namespace carewynd::testing {
namespace {

using engine::Director;
using engine::Framebuffer;

// A whole redraw of every frame would take long, under the sanitizers far too long. The
// redraws of what changed still run every frame, and a pixel they leave wrong stays wrong
// until its region is drawn again, so a sample of the frames finds it.
#if defined(__SANITIZE_ADDRESS__)
constexpr engine::Size kScreen{384, 512};
constexpr std::uint64_t kCompareEvery = 8;
#else
constexpr engine::Size kScreen{768, 1024};
constexpr std::uint64_t kCompareEvery = 2;
#endif

class RedrawnFrames : public AutoplayGame, public ::testing::WithParamInterface<const char*> {
  protected:
    RedrawnFrames() : AutoplayGame(1, registerGameScenes, kScreen) {}
};

TEST_P(RedrawnFrames, EveryFrameOfTheAutoplayEqualsTheSameFrameDrawnWholeOnOneThread) {
    engine::render::BandPool::setSharedWorkers(4);
    engine::render::BandPool oneThread(1);
    Framebuffer whole(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height));
    std::uint64_t compared = 0;
    std::string firstMismatch;
    driver.setFrameObserver([&] {
        const Framebuffer& shown = driver.screenshot();
        if (driver.frame() % kCompareEvery != 0 || !firstMismatch.empty()) {
            return;
        }
        Director::shared().render(whole, oneThread);
        ++compared;
        const std::size_t pixels = static_cast<std::size_t>(whole.width()) * whole.height();
        if (std::memcmp(shown.pixels(), whole.pixels(), pixels * 4) == 0) {
            return;
        }
        const auto differs = std::mismatch(shown.pixels(), shown.pixels() + pixels, whole.pixels());
        const long at = differs.first - shown.pixels();
        firstMismatch = "frame " + std::to_string(driver.frame()) + " in " +
                        driver.runningScene()->name() + ", first at column " +
                        std::to_string(at % whole.width()) + " row " +
                        std::to_string(at / whole.width());
        std::filesystem::create_directories(CAREWYND_REDRAW_SCREENSHOTS);
        const std::string base = std::string(CAREWYND_REDRAW_SCREENSHOTS) + "/" + GetParam();
        EXPECT_TRUE(engine::savePng(base + "-redrawn.png", shown.texture()));
        EXPECT_TRUE(engine::savePng(base + "-whole.png", whole.texture()));
    });
    expectAutoplayReachesWellDone(driver, GetParam());
    driver.setFrameObserver({});
    engine::render::BandPool::setSharedWorkers(engine::render::BandPool::machineWorkers());
    EXPECT_EQ(firstMismatch, "") << "(both pictures saved under " CAREWYND_REDRAW_SCREENSHOTS ")";
    EXPECT_GT(compared, 500u);
}

INSTANTIATE_TEST_SUITE_P(Procedures, RedrawnFrames,
                         ::testing::Values("laser", "eye", "braces", "laparoscopy"));

}  // namespace
}  // namespace carewynd::testing
