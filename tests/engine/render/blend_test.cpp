// Blend functions on premultiplied pixels, the razor's eraser on a canvas, and the fade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/draw.h"
#include "render_test_support.h"

namespace engine {
namespace {

struct BlendCase {
    BlendFunc blend;
    Color4B expected;
};

TEST(Blend, EachPairActsOnPremultipliedPixelsAsDocumented) {
    const Color4B source{64, 32, 16, 128};
    const Color4B target{100, 50, 200, 255};
    // Source-over in red: 64 + 100 x 127 / 255 rounds to 114. Sums stop at 255, as the alpha of
    // {1, 1} shows. With 770 for the source the colour is not scaled again, being premultiplied
    // already; only alpha is, 128 x 128 / 255 = 64.
    const BlendCase cases[] = {
        {{1, 771}, {114, 57, 116, 255}},  // source-over
        {{770, 771}, {114, 57, 116, 191}}, {{770, 0}, {64, 32, 16, 64}},
        {{1, 0}, {64, 32, 16, 128}},       {{1, 1}, {164, 82, 216, 255}},
        {{770, 1}, {164, 82, 216, 255}},   {{0, 771}, {50, 25, 100, 127}},
        {{0, 1}, {100, 50, 200, 255}},     {{0, 770}, {50, 25, 100, 128}},
        {{771, 0}, {32, 16, 8, 64}},       {{0, 0}, {0, 0, 0, 0}},
        {{772, 0}, {114, 57, 116, 255}},  // unknown constant: the default
    };
    const Texture picture = test::makeTexture(1, 1, {source});
    for (const BlendCase& c : cases) {
        // The level is not handed to drawQuad, only printed on failure, so the helper has to put
        // it into effect around each call. The target is made anew each time because drawing
        // changes it.
        test::forEachSimdLevel([&](SimdLevel level) {
            Framebuffer fb(1, 1);
            fb.clear(target);
            Quad q;
            q.texture = picture;
            q.blend = c.blend;
            drawQuad(fb, q);
            EXPECT_EQ(fb.pixel(0, 0), c.expected)
                << c.blend.src << ", " << c.blend.dst << " level " << static_cast<int>(level);
        });
    }
}

TEST(Blend, EraserStampClearsUnderTransparentTexelsAndReplacesUnderOpaqueOnes) {
    // A 3 x 1 stamp: clear, opaque, half transparent.
    const Texture stamp =
        test::makeTexture(3, 1, {{0, 0, 0, 0}, {30, 60, 90, 255}, {64, 32, 16, 128}});
    Framebuffer canvas(5, 3);
    canvas.clear({200, 150, 100, 255});
    Quad q;
    q.texture = stamp;
    // Leaves a border one pixel wide around the stamp, which must keep the canvas colour.
    q.transform = Affine::translation(1, 1);
    // With zero for the target, nothing of the canvas survives under the stamp: a transparent
    // texel erases instead of leaving what was there.
    q.blend = {BlendFunc::srcAlpha, BlendFunc::zero};
    drawQuad(canvas, q);
    const Color4B untouched{200, 150, 100, 255};
    EXPECT_EQ(canvas.pixel(0, 1), untouched);
    EXPECT_EQ(canvas.pixel(1, 1), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(canvas.pixel(2, 1), (Color4B{30, 60, 90, 255}));
    // The colour is kept as it is, while alpha is multiplied by itself: 128 x 128 / 255 = 64.
    EXPECT_EQ(canvas.pixel(3, 1), (Color4B{64, 32, 16, 64}));
    EXPECT_EQ(canvas.pixel(4, 1), untouched);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(canvas.pixel(x, 0), untouched);
        EXPECT_EQ(canvas.pixel(x, 2), untouched);
    }
}

TEST(Blend, RotatedEraserStampsClearTheWholeCoveredArea) {
    const Texture clear = test::solidTexture(20, 20, {0, 0, 0, 0});
    Framebuffer canvas(64, 64);
    canvas.clear({10, 20, 30, 255});
    Quad q;
    q.texture = clear;
    q.blend = {BlendFunc::srcAlpha, BlendFunc::zero};
    const float c = std::cos(0.6f), s = std::sin(0.6f);
    // A local point (x, y) lands at (c x - s y + 32, s x + c y + 20), with y up.
    q.transform = {c, s, -s, c, 32, 20};
    drawQuad(canvas, q);
    // The stamp's centre (34.6, 33.9) and its local point (5, 5) at (33.3, 27.0) are
    // cleared; a far corner of the canvas is not.
    EXPECT_EQ(canvas.pixel(34, 63 - 33), (Color4B{0, 0, 0, 0}));
    // Rows of pixel() count from the top of 64, so y-up row 26 is row 37.
    EXPECT_EQ(canvas.pixel(33, 63 - 26), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(canvas.pixel(2, 2), (Color4B{10, 20, 30, 255}));
}

TEST(Fill, FadeBlendsAPremultipliedColourOverEverything) {
    test::forEachSimdLevel([](SimdLevel) {
        // Neither 5 columns nor 15 pixels divide by 4, so a vector loop has leftover pixels to
        // handle.
        Framebuffer fb(5, 3);
        fb.clear({200, 100, 50, 255});
        // Black adds no colour, so red becomes 200 x 127 / 255, rounded to 100, and alpha 128 +
        // 127 = 255.
        fillOver(fb, {0, 0, 0, 128});
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                ASSERT_EQ(fb.pixel(x, y), (Color4B{100, 50, 25, 255}));
            }
        }
        // A clear fill must change nothing, and an opaque one must leave nothing of the old
        // colour.
        fillOver(fb, {0, 0, 0, 0});
        EXPECT_EQ(fb.pixel(4, 2), (Color4B{100, 50, 25, 255}));
        fillOver(fb, {0, 0, 0, 255});
        EXPECT_EQ(fb.pixel(4, 2), (Color4B{0, 0, 0, 255}));
    });
}

}  // namespace
}  // namespace engine
