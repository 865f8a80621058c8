/*
 * Checks drawing scene nodes into an offscreen canvas and reading the pixels back. Sprites with
 * plain-coloured textures are added to a scene, drawn with drawNode between begin and end, and
 * then single pixels are compared. Node positions count from the bottom while pixel rows count
 * from the top, so the expected rows are flipped.
 */
#include "engine/canvas/canvas.h"

#include <gtest/gtest.h>

#include "engine/render/framebuffer.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using engine::BlendFunc;
using engine::Color4B;

// A w x h picture of one straight-alpha colour, stored premultiplied.
engine::TexturePtr solid(int w, int h, Color4B c) {
    auto t = std::make_shared<engine::Texture>();
    t->width = w;
    t->height = h;
    const auto pm = [&](std::uint8_t v) {
        // Adding 127 before the division rounds to nearest: 255 at alpha 128 gives 32767 / 255 =
        // 128.
        return static_cast<std::uint32_t>((v * c.a + 127) / 255);
    };
    // Red sits in the lowest byte and alpha in the highest.
    const std::uint32_t px = pm(c.r) | pm(c.g) << 8 | pm(c.b) << 16 |
                             static_cast<std::uint32_t>(c.a) << 24;
    t->pixels.assign(static_cast<std::size_t>(w * h), px);
    return t;
}

std::shared_ptr<engine::Sprite> spriteAt(engine::TexturePtr t, float x, float y) {
    auto s = engine::Sprite::create();
    s->setTexture(std::move(t));
    s->setPosition(x, y);
    return s;
}

}  // namespace

TEST(Canvas, DrawsNodesAtTheirPlaceInTheTree) {
    auto scene = engine::Scene::create();
    auto canvas = scene->addChild(engine::Canvas::create(64, 32));
    // A 4x4 red square centred at (10, 6): texels x 8..11, y 4..7 from the bottom.
    auto* red = scene->addChild(spriteAt(solid(4, 4, {255, 0, 0, 255}), 10, 6));
    canvas->begin();
    canvas->drawNode(*red);
    canvas->end();
    const auto& px = canvas->pixels();
    // Row 0 is the top: design y 4..7 are rows 24..27 of a 32-row canvas.
    EXPECT_EQ(px.pixel(8, 27), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(px.pixel(11, 24), (Color4B{255, 0, 0, 255}));
    // One texel past the right edge, and below it one row above the top, to catch a square that is
    // shifted or too large.
    EXPECT_EQ(px.pixel(12, 24), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(px.pixel(8, 23), (Color4B{0, 0, 0, 0}));
}

TEST(Canvas, EraserBlendReplacesPixelsTimesAlphaAndHiddenNodesDrawNothing) {
    auto scene = engine::Scene::create();
    auto* canvas = scene->addChild(engine::Canvas::create(16, 16));
    canvas->clear({0, 0, 255, 255});
    auto* hidden = scene->addChild(spriteAt(solid(16, 16, {255, 255, 255, 255}), 8, 8));
    hidden->setVisible(false);
    // Half-transparent green stamp and a fully transparent one.
    auto* half = scene->addChild(spriteAt(solid(4, 4, {0, 255, 0, 128}), 4, 4));
    auto* clearStamp = scene->addChild(spriteAt(solid(4, 4, {0, 0, 0, 0}), 12, 12));
    for (auto* stamp : {half, clearStamp}) {
        // The source is multiplied by its own alpha and the old pixel is dropped, so a transparent
        // stamp erases what it covers instead of leaving it.
        stamp->setBlendFunc({BlendFunc::srcAlpha, BlendFunc::zero});
    }
    canvas->begin();
    // The list needs one common pointer type, hence the casts from Sprite.
    for (engine::Node* n : {static_cast<engine::Node*>(hidden), static_cast<engine::Node*>(half),
                            static_cast<engine::Node*>(clearStamp)}) {
        canvas->drawNode(*n);
    }
    canvas->end();
    const auto& px = canvas->pixels();
    // Lies between the two stamps but under the hidden white sprite, so it also shows that the
    // hidden one drew nothing.
    EXPECT_EQ(px.pixel(8, 8), (Color4B{0, 0, 255, 255})) << "untouched";
    // Green 255 at alpha 128: premultiplied 128, alpha 128 * 128 / 255 = 64.
    EXPECT_EQ(px.pixel(4, 11), (Color4B{0, 128, 0, 64}));
    EXPECT_EQ(px.pixel(12, 3), (Color4B{0, 0, 0, 0})) << "a transparent stamp clears";
}
