// The razor: the snapshot into the canvas, the erasing stamps along the finger's path, the
// checkpoints and the end of the shaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game_scene_reach.h"
#include "engine/canvas/canvas.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laser;

class Razor : public LaserTest {
  protected:
    void SetUp() override {
        playGoggles();
        shakeCream();
        spreadCream();
    }
    // Alpha of the canvas at a design point (its texel rows run from the top).
    int canvasAlpha(Vec2 p) {
        const engine::Framebuffer& pixels = scene().shaveCanvas->pixels();
        return pixels.pixel(static_cast<int>(p.x), pixels.height() - 1 - static_cast<int>(p.y)).a;
    }
    // The razor's head back and forth over the back, row by row from the top, until the
    // shaving ends or the back is done.
    void strokeOverTheBack(float step, float rowGap) {
        pick(kRazor);
        bool rightwards = true;
        for (float y = 860; y >= 100 && !scene().shaveDone; y -= rowGap) {
            for (float x = 0; x <= 768 && !scene().shaveDone; x += step) {
                moveTip({rightwards ? x : 768 - x, y}, kRazorTip);
            }
            rightwards = !rightwards;
        }
    }
    std::vector<std::uint32_t> canvasCopy() {
        const engine::Framebuffer& pixels = scene().shaveCanvas->pixels();
        return {pixels.pixels(), pixels.pixels() + pixels.width() * pixels.height()};
    }
};

TEST_F(Razor, TheFirstPickCopiesTheBackOnceAndMovesEraseAlongThePath) {
    LaserHairTrans& s = scene();
    EXPECT_EQ(canvasAlpha({384, 600}), 0);
    pick(kRazor);
    EXPECT_EQ(canvasAlpha({384, 600}), 255);
    EXPECT_TRUE(s.shavedSkin->isVisible());
    EXPECT_EQ(s.backHair->localZOrder(), 0);
    EXPECT_EQ(s.foamDot[50]->localZOrder(), 0);

    // From the slot (111, 355) straight up by 300: stamps lie 50 left and 100 above the path,
    // one every 4 units.
    driver.move({111, 655});
    EXPECT_EQ(s.brushStamps.size(), 75u);
    EXPECT_EQ(pictureOf(s.toolIcon[kRazor]), "razor-with-form.png");
    for (float y : {480.0f, 600.0f, 740.0f}) {
        EXPECT_EQ(canvasAlpha({61, y}), 0) << y;
    }
    EXPECT_EQ(canvasAlpha({300, 600}), 255);
    EXPECT_EQ(canvasAlpha({61, 850}), 255);
    screenshot("06-razor-first-stroke");

    release();
    const auto before = canvasCopy();
    pick(kRazor);  // where it was dropped: no second snapshot
    EXPECT_EQ(canvasCopy(), before);
    EXPECT_EQ(canvasAlpha({61, 600}), 0);
}

TEST_F(Razor, AStrokeUncoversASmoothSwathWithASoftStraightEdge) {
    pick(kRazor);
    // A slanting stroke through the middle of the back in 12-unit moves, as a finger drags.
    const Vec2 from{200, 300};
    const Vec2 along = Vec2{std::cos(0.5f), std::sin(0.5f)};
    driver.move(from);
    for (int k = 1; k <= 30; ++k) {
        driver.move(from + along * static_cast<float>(12 * k));
    }
    screenshot("06-razor-slanting-stroke");
    // Across the swath, on both sides, at points all along the middle of the stroke: clear in
    // the middle, the copy whole further out, and between them the edge where half of the
    // copy is left.
    const Vec2 across{-along.y, along.x};
    std::vector<float> halfWay;
    for (int t = 100; t <= 260; t += 8) {
        const Vec2 middle = from + along * static_cast<float>(t) + Vec2{-50, 100};
        for (const Vec2 side : {across, across * -1.0f}) {
            EXPECT_LE(canvasAlpha(middle), 8) << t;
            EXPECT_EQ(canvasAlpha(middle + side * 70), 255) << t;
            float faint = 0, half = 0, whole = 0;  // where the copy is 10 %, 50 %, 90 % left
            for (float o = 0; o <= 70; o += 0.5f) {
                const int a = canvasAlpha(middle + side * o);
                faint = a <= 25 ? o : faint;
                half = a <= 128 ? o : half;
                whole = a <= 230 ? o : whole;
            }
            EXPECT_GE(whole - faint, 8) << "a hard edge at " << t;
            halfWay.push_back(half);
        }
    }
    const auto [nearest, farthest] = std::minmax_element(halfWay.begin(), halfWay.end());
    EXPECT_GE(*nearest, 35);
    EXPECT_LE(*farthest - *nearest, 3) << "the edge steps or scallops along the stroke";
}

TEST_F(Razor, AStampFallsEveryFourUnitsOfTravelAndAStillMoveDrawsNothing) {
    LaserHairTrans& s = scene();
    pick(kRazor);
    driver.move({300, 500});
    struct Travel {
        Vec2 to;
        std::size_t stamps;
    };
    for (const Travel& t :
         {Travel{{400, 500}, 25u}, Travel{{400.5f, 500}, 1u}, Travel{{400.5f, 600}, 25u}}) {
        driver.move(t.to);
        EXPECT_EQ(s.brushStamps.size(), t.stamps) << t.to.x << "," << t.to.y;
    }
    const auto before = canvasCopy();
    driver.move({400.5f, 600});
    EXPECT_TRUE(s.brushStamps.empty());
    EXPECT_EQ(canvasCopy(), before);
}

TEST_F(Razor, AMoveFarOffTheScreenStopsAtItsCornerAndStampsOnlyTheWayThere) {
    LaserHairTrans& s = scene();
    pick(kRazor);
    driver.move({300, 500});
    // A script's far coordinates: the finger is held at the screen's top-right corner.
    driver.move({1e7f, 1e7f});
    // At the edge the head, 50 left of the finger well inside, has come under it.
    EXPECT_EQ(s.toolIcon[kRazor]->position(), (Vec2{768 - kRazorTip.x, 1024}));
    const float way = (Vec2{768, 1024} - Vec2{300, 500}).length();
    EXPECT_EQ(s.brushStamps.size(), static_cast<std::size_t>(std::ceil(way / 4)));
}

TEST_F(Razor, AStillMoveStillTestsTheCheckpointsAndEndsTheShaving) {
    LaserHairTrans& s = scene();
    pick(kRazor);
    for (std::size_t k = 0; k + 1 < kRazorCheckpoints.size(); ++k) {
        moveTip(kRazorCheckpoints[k], kRazorTip);
    }
    // Dropped just above the last checkpoint's reach, then picked up at the point where the
    // tip covers it: the move there has no travel.
    const Vec2 atLast = fingerForTip(kRazorCheckpoints.back(), kRazorTip);
    moveTip(atLast + Vec2{0, 120}, {0, 0});
    release();
    EXPECT_FALSE(s.shaveDone);
    driver.down(atLast);
    ASSERT_EQ(s.selectedTool, kRazor);
    driver.move(atLast);
    EXPECT_TRUE(s.brushStamps.empty());
    EXPECT_TRUE(s.shaveDone);
    EXPECT_EQ(driver.log().back(), "Razor_dummy=====10");
}

// A back that looks shaved is shaved: the hidden spots count once the stamps have worn the
// hairy copy away over them, however fast the razor went. A fast stroke jumps a third of
// the screen a frame; a held one goes 4 units a frame, its rows a swath apart.
TEST_F(Razor, AFastStrokeEndsTheShavingOnceTheBackLooksShaved) {
    strokeOverTheBack(256, 60);
    EXPECT_TRUE(scene().shaveDone);
}

TEST_F(Razor, AHeldStrokeEndsTheShavingOnceTheBackLooksShaved) {
    strokeOverTheBack(4, 80);
    EXPECT_TRUE(scene().shaveDone);
}

TEST_F(Razor, ShavingDoneClearsTheCanvasAndAnnouncesTheOintment) {
    LaserHairTrans& s = scene();
    pick(kRazor);
    const std::size_t buzzMark = audioMark();
    for (int k = 0; k < 150; ++k) {
        moveTip({200.0f + static_cast<float>(k % 2) * 4, 500}, {0, 0});
    }
    const auto buzz = timesOf("effect play A_Razor_Loop.mp3", buzzMark);
    ASSERT_GE(buzz.size(), 2u);
    for (std::size_t i = 1; i < buzz.size(); ++i) {
        EXPECT_GE(buzz[i] - buzz[i - 1], 0.5) << "silent between the ticks";
        EXPECT_LE(buzz[i] - buzz[i - 1], 0.5 + 1.0 / 60 + 1e-6) << "a tick late while shaving";
    }

    step(1.0);  // after voice 7
    const std::size_t mark = audioMark();

    for (const Vec2& checkpoint : kRazorCheckpoints) {
        moveTip(checkpoint, kRazorTip);
    }
    const double done = driver.time();
    ASSERT_TRUE(s.shaveDone);
    EXPECT_EQ(s.selectedTool, 0);
    const auto& pixels = s.shaveCanvas->pixels();
    EXPECT_TRUE(std::all_of(pixels.pixels(), pixels.pixels() + pixels.width() * pixels.height(),
                            [](std::uint32_t p) { return p == 0; }));
    EXPECT_EQ(s.backHair->position(), (Vec2{1500, 15000}));
    for (int j = 1; j <= kFoamDotCount; ++j) {
        EXPECT_EQ(s.foamDot[static_cast<std::size_t>(j)]->scale(), 0);
        EXPECT_EQ(s.foamDot[static_cast<std::size_t>(j)]->localZOrder(), 2);
    }
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_9.png");
    release();
    screenshot("07-shaved");

    step(2.0);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_10.png");
    waitForTool(kOintment);
    EXPECT_NEAR(driver.time() - done, 9.0, 1e-6);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_11.png");
    const std::vector<std::string> voices = voicesSince(mark);
    EXPECT_EQ(voices, (std::vector<std::string>{
                          "perfect.mp3",
                          "now-we-need-to-apply-the-topical-anesthetic-to-the-treatment-area.mp3",
                          "pick-the-anaesthetic-ointment-and-apply-it.mp3"}));
    EXPECT_NEAR(timesOf("music play perfect.mp3", mark)[0] - done, 0.5 + 1.0 / 60, 1e-6);
    EXPECT_NEAR(timesOf("music play now-we-need", mark)[0] - done, 2.0 + 1.0 / 60, 1e-6);
}

}  // namespace
}  // namespace carewynd::testing
