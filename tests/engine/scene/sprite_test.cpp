/*
 * Draws sprites into a 4 x 4 framebuffer and reads single pixels back to check size, placement,
 * mirroring, tint and blending. Pictures are built in memory and put into the director's texture
 * cache under a name, which is how a sprite finds them, so no image files are needed. The fixture
 * resets the director around each test and adds its pictures again each time. Its draw visits a
 * node with the identity transform, so a root's position is given directly in target pixels.
 */
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel.h"
#include "engine/scene/render_context.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Sprite;
using engine::Texture;
using engine::pixel::pack;

constexpr std::uint32_t kRed = pack(255, 0, 0, 255);
constexpr std::uint32_t kBlue = pack(0, 0, 255, 255);
constexpr std::uint32_t kWhite = pack(255, 255, 255, 255);

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::shared().reset();
        // 2 x 2: red left column, blue right column.
        addPicture("red-blue.png", 2, 2, {kRed, kBlue, kRed, kBlue});
        addPicture("wide.png", 4, 1, {kWhite, kWhite, kWhite, kWhite});
    }
    void TearDown() override { engine::Director::shared().reset(); }

    static void addPicture(const char* name, int w, int h, std::vector<std::uint32_t> pixels) {
        Texture texture;
        texture.width = w;
        texture.height = h;
        texture.pixels = std::move(pixels);
        engine::Director::shared().textureCache().add(name, std::move(texture));
    }

    // Draws the node into a 4 x 4 target; pixel (x, y) with y counted from the bottom.
    Color4B at(int x, int y) const { return target.pixel(x, 3 - y); }
    // The target is not cleared first, so a second drawing lands on top of the first.
    void draw(engine::Node& node) {
        engine::RenderContext context(target);
        node.visit(context, engine::Affine::identity());
    }

    engine::Framebuffer target{4, 4};
};

TEST_F(SpriteTest, ContentSizeIsThePicturesSizeAndZeroWithoutOne) {
    const auto sprite = Sprite::create("red-blue.png");
    EXPECT_EQ(sprite->contentSize(), (Size{2, 2}));
    EXPECT_EQ(sprite->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->contentSize(), (Size{4, 1}));
    // An unknown name drops the old picture and its size instead of keeping the 4 x 1 one.
    sprite->setTexture("no-such-picture.png");
    EXPECT_EQ(sprite->contentSize(), (Size{0, 0}));
    EXPECT_EQ(sprite->texture(), nullptr);

    EXPECT_EQ(Sprite::create()->contentSize(), (Size{0, 0}));
    const auto missing = Sprite::create("no-such-picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->contentSize(), (Size{0, 0}));
}

TEST_F(SpriteTest, DrawsItsPictureAboutItsAnchorMirroredOnRequest) {
    auto sprite = Sprite::create("red-blue.png");
    // A 2 x 2 picture centred on (1, 1) covers pixels 0 and 1 both ways, so pixel (2, 0) stays
    // clear.
    sprite->setPosition(1, 1);
    draw(*sprite);
    EXPECT_EQ(at(0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(1, 1), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(at(2, 0), (Color4B{0, 0, 0, 0}));

    sprite->setFlippedX(true);
    draw(*sprite);
    EXPECT_EQ(at(0, 0), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(at(1, 0), (Color4B{255, 0, 0, 255}));
}

TEST_F(SpriteTest, TintAndOpacityApplyToTheSpriteAloneNotItsChildren) {
    auto parent = Sprite::create("wide.png");
    parent->setAnchorPoint({0, 0});
    parent->setPosition(0, 3);
    parent->setOpacity(128);
    parent->setColor({10, 20, 30});
    Sprite* child = parent->addChild(Sprite::create("wide.png"));
    child->setAnchorPoint({0, 0});
    // The parent sits at y = 3, so -3 brings the child down to row 0, clear of the parent's own
    // row.
    child->setPosition(0, -3);
    draw(*parent);
    // The stored colour is multiplied by alpha: 10 * 128 / 255 is about 5, 20 gives 10 and 30
    // gives 15.
    EXPECT_EQ(at(0, 3), (Color4B{5, 10, 15, 128}));
    EXPECT_EQ(at(0, 0), (Color4B{255, 255, 255, 255}));
}

TEST_F(SpriteTest, SourceAlphaZeroBlendReplacesThePixelsUnderTheSprite) {
    // Left texel transparent, right one opaque red: the eraser clears where it is clear.
    addPicture("eraser.png", 2, 1, {0, kRed});
    target.clear({255, 255, 255, 255});
    auto eraser = Sprite::create("eraser.png");
    eraser->setAnchorPoint({0, 0});
    // The result is source times its alpha plus nothing of the target, so a clear texel writes 0
    // where ordinary blending would leave the white.
    eraser->setBlendFunc({engine::BlendFunc::srcAlpha, engine::BlendFunc::zero});
    draw(*eraser);
    EXPECT_EQ(at(0, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(at(1, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(2, 0), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(Sprite::create()->blendFunc(), engine::BlendFunc{});
}

}  // namespace
