#include "engine/canvas/canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>

#include "engine/render/band_pool.h"
#include "engine/render/draw_list.h"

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
        return static_cast<std::uint32_t>((v * c.a + 127) / 255);
    };
    const std::uint32_t px =
        pm(c.r) | pm(c.g) << 8 | pm(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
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

// Several stamps along a stroke within one frame, some drawn one by one and two as one
// node's subtree (the razor's stamps of one move): the next frame, redrawn only where the
// frames' lists say it changed, equals that frame drawn whole, and stays near the stroke.
TEST(Canvas, SeveralStampsInOneFrameAreAllRedrawnAndOnlyNearThem) {
    constexpr int kWidth = 96, kHeight = 64;
    auto scene = engine::Scene::create();
    auto* canvas = scene->addChild(engine::Canvas::create(kWidth, kHeight));
    canvas->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    canvas->clear({0, 0, 255, 255});
    const auto frameList = [&] {
        engine::render::DrawList list(kWidth, kHeight);
        engine::RenderContext context(list);
        scene->visit(context, engine::Affine::identity());
        return list;
    };
    const auto drawn = [&](const engine::render::DrawList& list,
                           const std::optional<engine::PixelRegion>& region,
                           engine::Framebuffer& target) {
        engine::render::BandPool one(1);
        engine::render::drawList(target, list, Color4B{0, 0, 0, 255}, region, one);
    };
    engine::Framebuffer screen(kWidth, kHeight);
    const engine::render::DrawList before = frameList();
    drawn(before, std::nullopt, screen);

    const auto stamp = [&](engine::Node& parent, float x, float y) {
        auto* s = parent.addChild(spriteAt(solid(6, 6, {255, 255, 0, 255}), x, y));
        s->setBlendFunc({BlendFunc::srcAlpha, BlendFunc::zero});
        return s;
    };
    auto* pair = scene->addChild(engine::Node::create());
    stamp(*pair, 40, 10);  // beyond the others: only its own box says it changed
    stamp(*pair, 10, 18);
    canvas->begin();
    canvas->drawNode(*stamp(*scene, 8, 8));
    canvas->drawNode(*pair);
    canvas->drawNode(*stamp(*scene, 22, 20));
    canvas->end();
    for (const auto& child : scene->children()) {
        child->setVisible(child.get() == canvas);  // the stamps themselves are not on the screen
    }

    const engine::render::DrawList after = frameList();
    const engine::PixelRegion changed = engine::render::changedRegion(before, after);
    EXPECT_LT(changed.area(), kWidth * kHeight / 4) << "redrawn far from the stroke";
    drawn(after, changed, screen);
    engine::Framebuffer whole(kWidth, kHeight);
    drawn(after, std::nullopt, whole);
    for (const auto& [x, y] : {std::pair{8, 8}, {40, 10}, {10, 18}, {22, 20}}) {
        // Rows from the top; each stamp's middle is yellow on the screen.
        EXPECT_EQ(whole.pixel(x, kHeight - 1 - y), (Color4B{255, 255, 0, 255})) << x << "," << y;
        EXPECT_EQ(screen.pixel(x, kHeight - 1 - y), whole.pixel(x, kHeight - 1 - y))
            << "the stamp at " << x << "," << y << " was not redrawn";
    }
    EXPECT_EQ(
        std::memcmp(screen.pixels(), whole.pixels(), sizeof(std::uint32_t) * kWidth * kHeight), 0);
}
