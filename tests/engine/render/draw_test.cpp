// drawQuad: where texels land and what values they get, for straight copies, mirrors,
// filtering, parts of a picture, tint and opacity, and quads hanging off the target.
#include "engine/render/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/span_kernels.h"
#include "render_test_support.h"

namespace engine {
namespace {

using test::makeTexture;
using test::noiseFramebuffer;
using test::noiseTexture;
using test::pixelsOf;

// Each test draws a small picture into a small target with drawQuad and compares the result with
// the source texels or with values worked out by hand. Noise pictures make a misplaced or swapped
// texel show up, while pictures of one or two texels keep filter and tint sums short enough to
// check on paper. Quad space has y pointing up and framebuffer rows count down from the top, so
// most expected indices turn one into the other. Tests that use copyBlend replace the target's
// pixels outright; the others rely on a transparent target, over which the default blend leaves
// the drawn colour unchanged.
constexpr BlendFunc copyBlend{BlendFunc::one, BlendFunc::zero};

// A picture of 7 x 5 texels drawn with its bottom-left corner at (5, 8) of a 40 x 30 target
// covers columns 5..11 and rows 17..21 (row 0 at the top).
struct PlacedPicture : ::testing::Test {
    Texture picture = noiseTexture(7, 5, 11);
    Framebuffer target = noiseFramebuffer(40, 30, 12);
    // Must stay declared after target: members are initialised in declaration order, and this
    // snapshot reads target's pixels.
    std::vector<std::uint32_t> before = pixelsOf(target);

    Quad quad() const {
        Quad q;
        q.texture = picture;
        q.transform = Affine::translation(5, 8);
        q.blend = copyBlend;
        return q;
    }
    std::uint32_t texel(int column, int row) const { return picture.pixels[row * 7 + column]; }
    // The picture's top row is 30 - 8 - 5 = 17, so texel (0, 0) is expected at column 5, row 17.
    std::uint32_t drawn(int column, int row) const { return target.row(17 + row)[5 + column]; }
    bool untouchedOutside() const {
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const bool inside = x >= 5 && x < 12 && y >= 17 && y < 22;
                if (!inside && target.row(y)[x] != before[y * 40 + x]) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(PlacedPicture, WholeTexelTranslationCopiesTexelsExactly) {
    drawQuad(target, quad());
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(drawn(c, r), texel(c, r)) << c << "," << r;
        }
    }
    EXPECT_TRUE(untouchedOutside());
}

TEST_F(PlacedPicture, SourceOverOnTransparentGivesTheTexels) {
    // With every target pixel zero, source-over adds nothing to the texel, so the copy is exact
    // even for half-transparent texels.
    target.clear({});
    Quad q = quad();
    q.blend = {};
    drawQuad(target, q);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(drawn(c, r), texel(c, r));
        }
    }
}

TEST_F(PlacedPicture, MirrorsFlipWithinTheSameRectangle) {
    Quad q = quad();
    q.flipX = true;
    drawQuad(target, q);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(drawn(c, r), texel(6 - c, r));
        }
    }
    EXPECT_TRUE(untouchedOutside());

    // The target still holds the first mirror's result. That does no harm, because copyBlend
    // overwrites all 35 pixels of the rectangle.
    q.flipX = false;
    q.flipY = true;
    drawQuad(target, q);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(drawn(c, r), texel(c, 4 - r));
        }
    }
}

TEST_F(PlacedPicture, NegativeScaleMirrorsLikeFlipX) {
    Quad q = quad();
    // x goes to 12 - x, so the picture's span 0..7 lands on 12..5, the same columns as before but
    // in reverse order.
    q.transform = {-1, 0, 0, 1, 12, 8};
    drawQuad(target, q);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(drawn(c, r), texel(6 - c, r));
        }
    }
    EXPECT_TRUE(untouchedOutside());
}

TEST(Filtering, HalfTexelOffsetSamplesTheMidpoint) {
    const Texture picture = makeTexture(2, 1, {{0, 0, 0, 255}, {200, 100, 50, 255}});
    Framebuffer target(4, 1);
    Quad q;
    q.texture = picture;
    q.transform = Affine::translation(0.5f, 0);
    drawQuad(target, q);
    // Column 0's centre sits on the quad's left edge (clamped to the first texel), column 1
    // samples halfway, column 2's centre is on the right edge and is not covered.
    EXPECT_EQ(target.pixel(0, 0), (Color4B{0, 0, 0, 255}));
    // The centre at 1.5 is 1.0 in picture space, midway between the texel centres 0.5 and 1.5: (0
    // + 200) / 2 = 100.
    EXPECT_EQ(target.pixel(1, 0), (Color4B{100, 50, 25, 255}));
    EXPECT_EQ(target.pixel(2, 0), (Color4B{0, 0, 0, 0}));
}

TEST(Filtering, DoubledPictureBlendsQuartersAndClampsAtTheEdges) {
    const Texture picture = makeTexture(2, 1, {{40, 80, 120, 200}, {200, 160, 0, 240}});
    Framebuffer target(4, 1);
    Quad q;
    q.texture = picture;
    q.transform = {2, 0, 0, 1, 0, 0};
    drawQuad(target, q);
    EXPECT_EQ(target.pixel(0, 0), (Color4B{40, 80, 120, 200}));
    // The centre at 1.5 halves to 0.75, a quarter of the way from texel centre 0.5 to 1.5: 40 *
    // 3/4 + 200 * 1/4 = 80. Column 0 halves to 0.25, before the first texel centre, so it takes
    // that texel unmixed.
    EXPECT_EQ(target.pixel(1, 0), (Color4B{80, 100, 90, 210}));
    EXPECT_EQ(target.pixel(2, 0), (Color4B{160, 140, 30, 230}));
    EXPECT_EQ(target.pixel(3, 0), (Color4B{200, 160, 0, 240}));
}

// The filter is the weighted mean of the four taps at 1/64-texel steps, rounded: within
// half a unit (and the rounding of the intermediate step) of the exact mean, and exact on
// plain colour.
TEST(Filtering, SamplesAreTheRoundedWeightedMeanOfTheirTaps) {
    test::Rng rng(6);
    const Texture tex = test::noiseTexture(9, 7, 61);
    const Texture plain = test::solidTexture(9, 7, {90, 60, 30, 200});
    for (int trial = 0; trial < 2000; ++trial) {
        render::BilinearSource source;
        source.texels = tex.pixels.data();
        source.stride = 9;
        // Coordinates are 16.16 fixed point, and the limits name the last texel, index 8 of 9
        // across and 6 of 7 down.
        source.uMax = 8 << 16;
        source.vMax = 6 << 16;
        // Staying below the limits keeps i + 1 and j + 1 inside the picture, so the reference taps
        // need no clamping.
        const std::uint32_t u = rng() % (8u << 16), v = rng() % (6u << 16);
        const std::uint32_t got = render::sampleBilinearAt(source, u, v);
        const int i = static_cast<int>(u >> 16), j = static_cast<int>(v >> 16);
        // Only the top six bits of the fraction count: u = 0x18000 gives i = 1 and fx = 32 / 64 =
        // 0.5.
        const double fx = ((u >> 10) & 63) / 64.0, fy = ((v >> 10) & 63) / 64.0;
        const auto tap = [&](int di, int dj, int c) {
            return static_cast<double>(pixel::channel(tex.pixels[(j + dj) * 9 + i + di], c));
        };
        for (int c = 0; c < 4; ++c) {
            const double exact = (1 - fx) * (1 - fy) * tap(0, 0, c) + fx * (1 - fy) * tap(1, 0, c) +
                                 (1 - fx) * fy * tap(0, 1, c) + fx * fy * tap(1, 1, c);
            ASSERT_LE(std::fabs(pixel::channel(got, c) - exact), 0.51) << trial << " " << c;
        }
        // The plain picture has the same 9 x 7 size, so the stride and limits set above still fit
        // it.
        source.texels = plain.pixels.data();
        ASSERT_EQ(render::sampleBilinearAt(source, u, v), plain.pixels[0]);
    }
}

TEST(SourceRectangle, ShowsOnlyThatPartOfThePicture) {
    const Texture picture = noiseTexture(4, 4, 3);
    Framebuffer target(2, 2);
    Quad q;
    q.texture = picture;
    q.source = Rect{{1, 1}, {2, 2}};  // the middle four texels
    q.blend = copyBlend;
    drawQuad(target, q);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(target.row(r)[c], picture.pixels[(1 + r) * 4 + 1 + c]);
        }
    }
}

TEST(SourceRectangle, BottomShareShowsTheBottomRowsAtTheQuadsBottom) {
    const Texture picture = noiseTexture(4, 4, 4);
    Framebuffer target(4, 4);
    Quad q;
    q.texture = picture;
    q.source = Rect{{0, 0}, {4, 2}};
    drawQuad(target, q);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The quad takes its size from the source part, 4 x 2, and so fills rows 2 and 3.
            // Source y counts from the bottom, so those rows show picture rows 2 and 3.
            EXPECT_EQ(target.row(r)[c], r < 2 ? 0u : picture.pixels[r * 4 + c]) << c << "," << r;
        }
    }
}

TEST(SourceRectangle, FilteringNeverBleedsInNeighbouringTexels) {
    const Texture picture =
        makeTexture(3, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    Framebuffer target(8, 8);
    Quad q;
    q.texture = picture;
    q.source = Rect{{1, 0}, {1, 1}};
    // The skew and the fractional offset put samples at many distances from the source's edges,
    // where a filter limited only by the whole picture would mix in red or blue.
    q.transform = {4.5f, 1, -0.5f, 5, 1.3f, 0.7f};
    drawQuad(target, q);
    int covered = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Color4B p = target.pixel(c, r);
            if (p.a != 0) {
                ++covered;
                EXPECT_EQ(p, (Color4B{0, 255, 0, 255}));
            }
        }
    }
    // Keeps the loop from passing on an empty drawing. The quad's area is 4.5 * 5 + 1 * 0.5 = 23
    // pixels, well above the bound.
    EXPECT_GT(covered, 10);
}

// One tint and opacity with the premultiplied pixel they should leave on a clear target.
struct ModulationCase {
    Color3B color;
    std::uint8_t opacity;
    Color4B expected;
};

TEST(Modulation, TintMultipliesColourAndOpacityAllChannels) {
    const Texture picture = makeTexture(1, 1, {{200, 100, 50, 255}});
    // Factors are out of 255 and results are rounded: at opacity 128, 200 * 128 / 255 = 100.4
    // gives 100, and alpha 255 gives 128. In the combined case red's factor is 64, and 200 * 64 /
    // 255 gives 50.
    const ModulationCase cases[] = {
        {{255, 255, 255}, 255, {200, 100, 50, 255}},
        {{255, 255, 255}, 128, {100, 50, 25, 128}},
        {{255, 128, 0}, 255, {200, 50, 0, 255}},
        // Tint and opacity combine into one factor per channel first (128 * 128 -> 64).
        {{128, 255, 255}, 128, {50, 50, 25, 128}},
        {{255, 255, 255}, 0, {0, 0, 0, 0}},
    };
    for (const ModulationCase& c : cases) {
        // A fresh target for each case, since the default blend would otherwise mix in the
        // previous result.
        Framebuffer target(1, 1);
        Quad q;
        q.texture = picture;
        q.color = c.color;
        q.opacity = c.opacity;
        drawQuad(target, q);
        EXPECT_EQ(target.pixel(0, 0), c.expected) << int{c.opacity};
    }
}

TEST(Clipping, QuadsPartlyOffTheTargetDrawOnlyTheirVisiblePart) {
    const Texture picture = noiseTexture(10, 10, 5);
    Framebuffer target(8, 8);
    Quad q;
    q.texture = picture;
    q.blend = copyBlend;
    q.transform = Affine::translation(-5, -5);  // the picture's top-right quarter shows
    drawQuad(target, q);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // The picture spans -5..5 both ways, leaving columns 0..4 and the bottom five rows,
            // 3..7. Pixel (0, 3) shows texel column 5 of the top row.
            const bool inside = c < 5 && r >= 3;
            const std::uint32_t expected = inside ? picture.pixels[(r - 3) * 10 + c + 5] : 0;
            ASSERT_EQ(target.row(r)[c], expected) << c << "," << r;
        }
    }
}

TEST(Clipping, QuadsWhollyOffTheTargetOrDegenerateDrawNothing) {
    const Texture picture = noiseTexture(10, 10, 6);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first four only touch an edge of the target: moved by -10, the 10-texel picture ends
    // exactly at x = 0. The next two are far away, 1e12 being beyond a 32-bit int. The last three
    // have no area, a NaN position and an infinite scale.
    const Affine transforms[] = {
        Affine::translation(8, 0),
        Affine::translation(-10, 0),
        Affine::translation(0, 8),
        Affine::translation(0, -10),
        Affine::translation(-150000, 3),
        Affine::translation(1e12f, 1e12f),
        {0, 0, 0, 0, 2, 2},
        {1, 0, 0, 1, nan, 0},
        {inf, 0, 0, 1, 0, 0},
    };
    for (const Affine& t : transforms) {
        Framebuffer target(8, 8);
        Quad q;
        q.texture = picture;
        q.transform = t;
        drawQuad(target, q);
        EXPECT_EQ(pixelsOf(target), pixelsOf(Framebuffer(8, 8))) << t.a << " " << t.tx;
    }
}

TEST(Clipping, EmptyPicturesAndEmptySourcesDrawNothing) {
    // Shared by the draws below, as each of them must leave it transparent.
    Framebuffer target(4, 4);
    const Texture picture = noiseTexture(3, 3, 8);
    Quad q;
    drawQuad(target, q);  // no picture at all
    q.texture = picture;
    q.source = Rect{{1, 1}, {0, 2}};
    drawQuad(target, q);
    q.source = Rect{{1, 1}, {-2, 2}};
    drawQuad(target, q);
    EXPECT_EQ(pixelsOf(target), pixelsOf(Framebuffer(4, 4)));
    Framebuffer none;
    // Back to the whole picture, so that the target is the only thing left to stop the draw.
    // Nothing is compared afterwards; the call just has to return.
    q.source.reset();
    drawQuad(none, q);
}

}  // namespace
}  // namespace engine
