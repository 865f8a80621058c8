// Framebuffer storage: starting state, clearing, and drawing one framebuffer into another.
#include "engine/render/framebuffer.h"

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace engine {
namespace {

// Checks a framebuffer's pixels through its different views: single colours, raw rows and the
// texture that lets one framebuffer be drawn into another.
TEST(Framebuffer, StartsTransparentAndClearsToAPremultipliedColour) {
    Framebuffer fb(3, 2);
    EXPECT_EQ(fb.width(), 3);
    EXPECT_EQ(fb.height(), 2);
    EXPECT_EQ(fb.pixel(2, 1), (Color4B{0, 0, 0, 0}));
    fb.clear({255, 100, 0, 128});
    // Colour is scaled by alpha when cleared: 100 * 128 / 255 = 50.2, stored as 50.
    EXPECT_EQ(fb.pixel(0, 0), (Color4B{128, 50, 0, 128}));
    EXPECT_EQ(fb.pixel(2, 1), (Color4B{128, 50, 0, 128}));
    fb.clear({});
    EXPECT_EQ(fb.pixel(1, 1), (Color4B{0, 0, 0, 0}));
}

TEST(Framebuffer, NegativeSizeIsEmpty) {
    Framebuffer fb(-4, 5);
    EXPECT_TRUE(fb.empty());
    fb.clear({1, 2, 3, 4});  // nothing to clear, nothing to break
}

TEST(Framebuffer, RowZeroIsTheTopRow) {
    Framebuffer fb(2, 2);
    fb.row(0)[1] = pixel::pack(1, 2, 3, 4);
    EXPECT_EQ(fb.pixel(1, 0), (Color4B{1, 2, 3, 4}));
    // The texture view keeps the same row order, so column 1 of row 0 is index 1.
    EXPECT_EQ(fb.texture().pixels[1], pixel::pack(1, 2, 3, 4));
}

TEST(Framebuffer, DrawsIntoAnotherLikeAPictureWithoutCopying) {
    Framebuffer canvas = test::noiseFramebuffer(16, 9, 7);
    Framebuffer screen(16, 9);
    Quad quad;
    quad.texture = canvas.texture();
    // Compares addresses, not contents: the quad reads canvas's own storage, so canvas must
    // outlive the draw.
    EXPECT_EQ(quad.texture.pixels, canvas.pixels());
    drawQuad(screen, quad);
    EXPECT_EQ(test::pixelsOf(screen), test::pixelsOf(canvas));
}

}  // namespace
}  // namespace engine
