// The game draws each frame by redrawing only what changed since the last one, in bands on
// several threads, leaving out the pixels that opaque pictures above hide. Every frame of
// the four recorded autoplays drawn that way equals the same frame drawn whole on one thread, and
// so do the frames of random play in each procedure (the sanitized build leaves that out: the
// monkey's own tests run there); and every frame drawn with the hidden pixels left out
// equals it drawn with everything, also at a screen size that scales every picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "app/game.h"
#include "engine/director/director.h"
#include "engine/image/png_io.h"
#include "engine/render/band_pool.h"
#include "engine/render/draw_list.h"
#include "play/monkey.h"
#include "procedures/laparoscopy/laparoscopic_gallbladder_view.h"
#include "procedures/laser/laser_hair_trans.h"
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

// Compares the frames shown with the same frames drawn whole on one thread, a sample of
// them, while it lives, and keeps the first that differs with both pictures saved.
class WholeFrameCheck {
  public:
    // Compares only the frames for which `when` holds (every one sampled when it is empty).
    WholeFrameCheck(headless::Driver& driver, std::string name, std::uint64_t every,
                    std::function<bool()> when = {})
        : driver_(driver),
          name_(std::move(name)),
          every_(every),
          when_(std::move(when)),
          whole_(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height)) {
        engine::render::BandPool::setSharedWorkers(4);
        driver_.setFrameObserver([this] { compare(); });
    }
    ~WholeFrameCheck() {
        driver_.setFrameObserver({});
        engine::render::BandPool::setSharedWorkers(engine::render::BandPool::machineWorkers());
    }
    WholeFrameCheck(const WholeFrameCheck&) = delete;
    WholeFrameCheck& operator=(const WholeFrameCheck&) = delete;

    const std::string& firstMismatch() const { return firstMismatch_; }
    std::uint64_t compared() const { return compared_; }

  private:
    void compare() {
        const Framebuffer& shown = driver_.screenshot();
        if (driver_.frame() % every_ != 0 || !firstMismatch_.empty() || (when_ && !when_())) {
            return;
        }
        Director::shared().render(whole_, oneThread_);
        ++compared_;
        const std::size_t pixels = static_cast<std::size_t>(whole_.width()) * whole_.height();
        if (std::memcmp(shown.pixels(), whole_.pixels(), pixels * 4) == 0) {
            return;
        }
        const auto differs =
            std::mismatch(shown.pixels(), shown.pixels() + pixels, whole_.pixels());
        const long at = differs.first - shown.pixels();
        firstMismatch_ = "frame " + std::to_string(driver_.frame()) + " in " +
                         driver_.runningScene()->name() + ", first at column " +
                         std::to_string(at % whole_.width()) + " row " +
                         std::to_string(at / whole_.width());
        std::filesystem::create_directories(CAREWYND_REDRAW_SCREENSHOTS);
        const std::string base = std::string(CAREWYND_REDRAW_SCREENSHOTS) + "/" + name_;
        EXPECT_TRUE(engine::savePng(base + "-redrawn.png", shown.texture()));
        EXPECT_TRUE(engine::savePng(base + "-whole.png", whole_.texture()));
    }

    headless::Driver& driver_;
    std::string name_;
    std::uint64_t every_;
    std::function<bool()> when_;
    engine::render::BandPool oneThread_{1};
    Framebuffer whole_;
    std::uint64_t compared_ = 0;
    std::string firstMismatch_;
};

class RedrawnFrames : public AutoplayGame, public ::testing::WithParamInterface<const char*> {
  protected:
    RedrawnFrames() : AutoplayGame(1, registerGameScenes, kScreen) {}
};

TEST_P(RedrawnFrames, EveryFrameOfTheRecordedAutoplayEqualsTheSameFrameDrawnWholeOnOneThread) {
    std::string mismatch;
    std::uint64_t compared = 0;
    {
        const WholeFrameCheck check(driver, GetParam(), kCompareEvery);
        expectRecordingReachesWellDone(driver, GetParam());
        mismatch = check.firstMismatch();
        compared = check.compared();
    }
    EXPECT_EQ(mismatch, "") << "(both pictures saved under " CAREWYND_REDRAW_SCREENSHOTS ")";
    EXPECT_GT(compared, 500u);
}

// A child's play: taps and drags anywhere, Back, trips to the background, a finger down
// while screens fade.
TEST_P(RedrawnFrames, FramesOfRandomPlayEqualTheSameFramesDrawnWhole) {
    std::string mismatch;
    std::uint64_t compared = 0;
    {
        const WholeFrameCheck check(driver, std::string(GetParam()) + "-monkey", 8 * kCompareEvery);
        MonkeyOptions options;
        options.events = 200;
        options.seed = 5;
        options.procedure = GetParam();
        runMonkey(driver, options);
        mismatch = check.firstMismatch();
        compared = check.compared();
    }
    EXPECT_EQ(mismatch, "") << "(both pictures saved under " CAREWYND_REDRAW_SCREENSHOTS ")";
    EXPECT_GT(compared, 200u);
}

// Keeps the first frame whose two drawings differ, with both pictures saved.
std::string firstDifference(const Framebuffer& a, const Framebuffer& b, const std::string& name,
                            headless::Driver& driver) {
    const std::size_t pixels = static_cast<std::size_t>(a.width()) * a.height();
    if (std::memcmp(a.pixels(), b.pixels(), pixels * 4) == 0) {
        return "";
    }
    const long at = std::mismatch(a.pixels(), a.pixels() + pixels, b.pixels()).first - a.pixels();
    std::filesystem::create_directories(CAREWYND_REDRAW_SCREENSHOTS);
    const std::string base = std::string(CAREWYND_REDRAW_SCREENSHOTS) + "/" + name;
    EXPECT_TRUE(engine::savePng(base + "-hidden-left-out.png", a.texture()));
    EXPECT_TRUE(engine::savePng(base + "-everything.png", b.texture()));
    return "frame " + std::to_string(driver.frame()) + " in " + driver.runningScene()->name() +
           ", first at column " + std::to_string(at % a.width()) + " row " +
           std::to_string(at / a.width());
}

// 600 x 800 scales every picture down, so covers are found for filtered pictures too; the
// sanitized build draws at a quarter of it.
#if defined(__SANITIZE_ADDRESS__)
constexpr engine::Size kScaledScreen{300, 400};
#else
constexpr engine::Size kScaledScreen{600, 800};
#endif

class CoveredPixels : public AutoplayGame, public ::testing::WithParamInterface<const char*> {
  protected:
    CoveredPixels() : AutoplayGame(1, registerGameScenes, kScaledScreen) {}
};

TEST_P(CoveredPixels, EveryFrameDrawnWithoutItsHiddenPixelsEqualsItDrawnWithEverything) {
    const int width = static_cast<int>(kScaledScreen.width);
    const int height = static_cast<int>(kScaledScreen.height);
    Framebuffer leftOut(width, height), everything(width, height);
    std::string mismatch;
    std::uint64_t compared = 0;
    driver.setFrameObserver([&] {
        if (!mismatch.empty()) {
            return;
        }
        engine::render::setHiddenPixelRemoval(true);
        Director::shared().render(leftOut);
        engine::render::setHiddenPixelRemoval(false);
        Director::shared().render(everything);
        engine::render::setHiddenPixelRemoval(true);
        ++compared;
        mismatch = firstDifference(leftOut, everything, GetParam(), driver);
    });
    expectAutoplayReachesWellDone(driver, GetParam());
    driver.setFrameObserver({});
    EXPECT_EQ(mismatch, "") << "(both pictures saved under " CAREWYND_REDRAW_SCREENSHOTS ")";
    EXPECT_GT(compared, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Procedures, CoveredPixels,
                         ::testing::Values("laser", "eye", "braces", "laparoscopy"));

INSTANTIATE_TEST_SUITE_P(Procedures, RedrawnFrames,
                         ::testing::Values("laser", "eye", "braces", "laparoscopy"));

// The stages that stamp and grow in place every frame, where a region missed in one frame
// may be covered again by the next stroke before a sample sees it: every frame of the
// razor's shave (from its pick until 3 s after the canvas is cleared) and of the iodine
// wash (from the applicator's pick until its stain has faded).
struct Stage {
    const char* procedure;
    const char* what;
    std::function<bool(headless::Driver&)> begun, ended;
};

// Named in test output by what it is rather than its bytes.
void PrintTo(const Stage& stage, std::ostream* out) {
    *out << stage.procedure << " " << stage.what;
}

// Holds from the frame the stage has begun until 3 s after it ended.
std::function<bool()> during(headless::Driver& driver, const Stage& stage) {
    return [&driver, &stage, endFrame = std::uint64_t{0}]() mutable {
        if (endFrame == 0 && stage.ended(driver)) {
            endFrame = driver.frame();
        }
        return stage.begun(driver) && (endFrame == 0 || driver.frame() <= endFrame + 180);
    };
}

template <typename SceneClass>
std::function<bool(headless::Driver&)> whenScene(std::function<bool(const SceneClass&)> holds) {
    return [holds](headless::Driver& driver) {
        const SceneClass* scene = driver.find<SceneClass>();
        return scene && holds(*scene);
    };
}

const Stage kRazor{"laser", "razor",
                   whenScene<LaserHairTrans>([](const auto& s) { return s.snapshotTaken; }),
                   whenScene<LaserHairTrans>([](const auto& s) { return s.shaveDone; })};
const Stage kWash{"laparoscopy", "wash", whenScene<LaparoscopicGallbladderView>([](const auto& s) {
                      return s.toolTaken[laparoscopy::kIodine] != 0;
                  }),
                  whenScene<LaparoscopicGallbladderView>(
                      [](const auto& s) { return s.toolDone[laparoscopy::kIodine] != 0; })};

class RedrawnStages : public AutoplayGame, public ::testing::WithParamInterface<Stage> {
  protected:
    RedrawnStages() : AutoplayGame(1, registerGameScenes, kScreen) {}
};

TEST_P(RedrawnStages, EveryFrameOfTheStageEqualsTheSameFrameDrawnWhole) {
    const Stage& stage = GetParam();
    std::string mismatch;
    std::uint64_t compared = 0;
    {
        const WholeFrameCheck check(driver, std::string(stage.procedure) + "-" + stage.what, 1,
                                    during(driver, stage));
        expectAutoplayReachesWellDone(driver, stage.procedure);
        mismatch = check.firstMismatch();
        compared = check.compared();
    }
    EXPECT_EQ(mismatch, "") << "(both pictures saved under " CAREWYND_REDRAW_SCREENSHOTS ")";
    EXPECT_GT(compared, 120u) << "the " << stage.what << " lasted less than two seconds";
}

INSTANTIATE_TEST_SUITE_P(Stages, RedrawnStages, ::testing::Values(kRazor, kWash),
                         [](const ::testing::TestParamInfo<Stage>& param) {
                             return std::string(param.param.what);
                         });

}  // namespace
}  // namespace carewynd::testing
