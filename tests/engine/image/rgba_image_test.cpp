/*
 * Checks the conversion between straight and premultiplied colour in both directions. Pixel rows
 * one line high go through premultiply and unpremultiply, and the results are compared with
 * integer arithmetic, with the starting texture or with hand-worked values. Two of the tests walk
 * whole ranges of colour and alpha, so a change in rounding shows at the pair it breaks.
 */
#include "engine/image/rgba_image.h"

#include <gtest/gtest.h>

#include "tests/engine/image/pixels.h"

namespace {

using engine::Color4B;

// The width comes from the list, so colour i ends up at x = i, y = 0.
engine::RgbaImage oneRow(const std::vector<Color4B>& colors) {
    engine::RgbaImage image;
    image.width = static_cast<int>(colors.size());
    image.height = 1;
    for (Color4B c : colors) {
        image.pixels.push_back(test::packed(c));
    }
    return image;
}

TEST(Premultiply, RoundsColourTimesAlphaToNearestForEveryPair) {
    std::vector<Color4B> row;
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            row.push_back({static_cast<std::uint8_t>(c), 255, 0, static_cast<std::uint8_t>(a)});
        }
    }
    const engine::Texture texture = engine::premultiply(oneRow(row), "ramp");
    ASSERT_EQ(texture.pixels.size(), row.size());
    EXPECT_EQ(texture.name, "ramp");
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int c = row[i].r;
        const int a = row[i].a;
        const Color4B got = test::pixelAt(texture.pixels, texture.width, static_cast<int>(i), 0);
        // Adding half the divisor rounds c * a / 255 to nearest. For c = 1, a = 128 gives 511 /
        // 510 = 1 and a = 127 gives 509 / 510 = 0.
        ASSERT_EQ(got.r, (2 * c * a + 255) / 510) << "c=" << c << " a=" << a;
        ASSERT_EQ(got.g, a);
        ASSERT_EQ(got.b, 0);
        ASSERT_EQ(got.a, a);
    }
}

TEST(Premultiply, UnpremultiplyingThenPremultiplyingGivesBackEveryValidPixel) {
    std::vector<Color4B> row;
    for (int a = 0; a < 256; ++a) {
        // Colour stops at alpha because a premultiplied channel cannot exceed it; larger values
        // would saturate and not come back.
        for (int c = 0; c <= a; ++c) {
            row.push_back({static_cast<std::uint8_t>(c), 0, static_cast<std::uint8_t>(a),
                           static_cast<std::uint8_t>(a)});
        }
    }
    engine::Texture texture;
    texture.width = static_cast<int>(row.size());
    texture.height = 1;
    texture.pixels = oneRow(row).pixels;
    const engine::Texture back = engine::premultiply(engine::unpremultiply(texture));
    EXPECT_EQ(back.pixels, texture.pixels);
}

TEST(Premultiply, UnpremultiplyRestoresStraightColourAndClearsInvisiblePixels) {
    engine::Texture texture;
    texture.width = 3;
    texture.height = 1;
    texture.pixels = oneRow({{50, 0, 128, 128}, {9, 9, 9, 0}, {200, 10, 0, 100}}).pixels;
    const engine::RgbaImage straight = engine::unpremultiply(texture);
    // 50 * 255 / 128 is 99.6, which rounds to 100.
    EXPECT_EQ(test::pixelAt(straight.pixels, 3, 0, 0), (Color4B{100, 0, 255, 128}));
    EXPECT_EQ(test::pixelAt(straight.pixels, 3, 1, 0), (Color4B{0, 0, 0, 0}));
    // Colour above alpha cannot come from premultiplying; it saturates instead of wrapping.
    EXPECT_EQ(test::pixelAt(straight.pixels, 3, 2, 0), (Color4B{255, 26, 0, 100}));
}

}  // namespace
