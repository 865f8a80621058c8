// Which pixels a quad covers: exact rectangles for right-angle turns, the top-left rule,
// and neighbours that share an edge without gaps or overlaps.
#include "engine/render/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render_test_support.h"

namespace engine {
namespace {

// Covered pixels counted with an additive blend: each covering adds 1 to red.
Framebuffer coverageOf(const std::vector<Affine>& transforms, Size size, int width, int height) {
    const Texture one = test::solidTexture(static_cast<int>(size.width),
                                           static_cast<int>(size.height), {1, 0, 0, 1});
    Framebuffer fb(width, height);
    for (const Affine& t : transforms) {
        Quad q;
        q.texture = one;
        q.transform = t;
        q.blend = {BlendFunc::one, BlendFunc::one};
        drawQuad(fb, q);
    }
    return fb;
}

// Every pixel whose centre lies in columns x0..x1-1 and y-up rows y0..y1-1 is covered
// once, and no other.
void expectCoversExactly(const Framebuffer& fb, int x0, int x1, int y0, int y1) {
    for (int row = 0; row < fb.height(); ++row) {
        for (int x = 0; x < fb.width(); ++x) {
            const int y = fb.height() - 1 - row;
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            ASSERT_EQ(fb.pixel(x, row).r, inside ? 1 : 0) << x << "," << y;
        }
    }
}

TEST(Coverage, QuarterTurnCoversExactlyTheTurnedRectangle) {
    // Turned a quarter clockwise about its origin and moved so that it spans x 3..23,
    // y 2..12: 10 wide and 20 high becomes 20 wide and 10 high.
    expectCoversExactly(coverageOf({{0, -1, 1, 0, 3, 12}}, {10, 20}, 30, 16), 3, 23, 2, 12);
}

TEST(Coverage, CentresOnTopAndLeftEdgesCountOnBottomAndRightOnesNot) {
    // Edges through pixel centres: x 1.5..4.5, y 1.5..3.5.
    expectCoversExactly(coverageOf({Affine::translation(1.5f, 1.5f)}, {3, 2}, 8, 8), 1, 4, 2, 4);
}

TEST(Coverage, RotatedNeighboursSharingAnEdgeCoverEachPixelOnce) {
    // Scale-and-turn with exactly representable products, so the shared corners coincide.
    const Affine left{0.75f, 0.5f, -0.5f, 0.75f, 30.25f, 4.125f};
    const Affine right = left * Affine::translation(17, 0);
    const Affine above = left * Affine::translation(0, 23);
    const Framebuffer pieces = coverageOf({left, right, above}, {17, 23}, 80, 80);
    const Framebuffer whole = coverageOf({left * Affine{2, 0, 0, 2, 0, 0}}, {17, 23}, 80, 80);
    int covered = 0;
    for (int row = 0; row < 80; ++row) {
        for (int x = 0; x < 80; ++x) {
            const int count = pieces.pixel(x, row).r;
            ASSERT_LE(count, 1) << "overlap at " << x << "," << row;
            // The doubled quad covers the three pieces plus the missing top-right one.
            if (count == 1) {
                ASSERT_EQ(whole.pixel(x, row).r, 1) << x << "," << row;
            }
            covered += count;
        }
    }
    // Three quads of 17 x 23 at scale 0.9014^2 = 0.8125 cover about 953 pixels.
    EXPECT_NEAR(covered, 3 * 17 * 23 * 0.8125, 20);
}

TEST(Coverage, NeighboursOfAStripOfTurnedQuadsLeaveNoGap) {
    // A strip of ten quads along x: every pixel inside the strip's outline is hit once.
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    const Affine base{c, -s, s, c, 12.3f, 40.7f};
    std::vector<Affine> strip;
    for (int i = 0; i < 10; ++i) {
        strip.push_back(base * Affine::translation(static_cast<float>(6 * i), 0));
    }
    const Framebuffer pieces = coverageOf(strip, {6, 9}, 90, 90);
    const Framebuffer whole = coverageOf({base * Affine{10, 0, 0, 1, 0, 0}}, {6, 9}, 90, 90);
    for (int row = 0; row < 90; ++row) {
        for (int x = 0; x < 90; ++x) {
            ASSERT_EQ(pieces.pixel(x, row).r, whole.pixel(x, row).r) << x << "," << row;
        }
    }
}

TEST(Coverage, WalkingDownTheRowsGivesTheSpansOfEachRowOnItsOwn) {
    // Rows steps each edge from row to row; span(row) divides afresh. Random quads, turned
    // or not, partly off the target, with level and upright edges among them.
    test::Rng rng(41);
    std::uniform_real_distribution<float> coordinate(-30, 130);
    for (int trial = 0; trial < 2000; ++trial) {
        Vec2 corners[4];
        for (Vec2& p : corners) {
            p = {coordinate(rng), coordinate(rng)};
            if (rng() % 3 == 0) {
                p = {std::round(p.x * 4) / 4, std::round(p.y * 4) / 4};
            }
        }
        if (trial % 4 == 0) {  // an upright rectangle
            corners[1] = {corners[2].x, corners[0].y};
            corners[3] = {corners[0].x, corners[2].y};
        }
        const render::QuadCoverage coverage(corners, 97, 83);
        if (coverage.empty()) {
            continue;
        }
        render::QuadCoverage::Rows rows(coverage, coverage.rowBegin());
        for (int row = coverage.rowBegin(); row < coverage.rowEnd(); ++row) {
            const render::Span walked = rows.next(), fresh = coverage.span(row);
            ASSERT_EQ(walked.empty(), fresh.empty()) << "trial " << trial << " row " << row;
            if (!fresh.empty()) {
                ASSERT_EQ(walked.begin, fresh.begin) << "trial " << trial << " row " << row;
                ASSERT_EQ(walked.end, fresh.end) << "trial " << trial << " row " << row;
            }
        }
    }
}

TEST(Coverage, ZeroAreaAndUnrepresentableCornersCoverNothing) {
    const Vec2 line[4] = {{0, 0}, {5, 5}, {10, 10}, {2, 2}};
    EXPECT_TRUE(render::QuadCoverage(line, 16, 16).empty());
    const Vec2 far[4] = {{0, 0}, {1e30f, 0}, {1e30f, 1e30f}, {0, 1e30f}};
    EXPECT_TRUE(render::QuadCoverage(far, 16, 16).empty());
}

}  // namespace
}  // namespace engine
