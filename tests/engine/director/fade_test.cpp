/*
 * Renders scenes into small framebuffers and compares single pixels, to check how the design space
 * is stretched and how dark each frame of a fade is. The fixture resets the shared director around
 * each test and puts three plain 20 x 20 pictures into its texture cache, so scenes can name them
 * when they create sprites. A test then runs a scene, steps frames if it needs to, and calls
 * render, which draws the current state without moving the fade on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using engine::Color4B;
using engine::Director;
using engine::Scene;
using engine::Sprite;

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        director().setDesignSize({768, 1024});
        addPicture("red.png", engine::pixel::pack(255, 0, 0, 255));
        addPicture("blue.png", engine::pixel::pack(0, 0, 255, 255));
        addPicture("green.png", engine::pixel::pack(0, 255, 0, 255));
    }
    void TearDown() override { director().reset(); }

    static Director& director() { return Director::shared(); }
    static void addPicture(const std::string& name, std::uint32_t colour) {
        engine::Texture texture;
        texture.width = texture.height = 20;
        // 400 is 20 * 20. The count must match width times height.
        texture.pixels.assign(400, colour);
        director().textureCache().add(name, std::move(texture));
    }
    // A scene covered by one colour.
    static std::shared_ptr<Scene> filledScene(const std::string& picture) {
        auto scene = Scene::create();
        Sprite* fill = scene->addChild(Sprite::create(picture));
        fill->setPosition(384, 512);
        // Scales of 38.4 and 51.2 bring the 20 x 20 picture to 768 x 1024. A sprite is placed by
        // its centre, so the middle of the design space is the right position.
        fill->setScale(768.0f / 20, 1024.0f / 20);
        return scene;
    }
};

TEST_F(RenderTest, TheDesignSpaceIsStretchedOverTheWholeTarget) {
    auto scene = Scene::create();
    scene->addChild(Sprite::create("red.png"))->setPosition(384, 512);
    Sprite* corner = scene->addChild(Sprite::create("green.png"));
    // With its anchor at the lower left, the sprite starts exactly in the design space's corner,
    // which is the bottom row of the target.
    corner->setAnchorPoint({0, 0});
    director().runWithScene(scene);
    engine::Framebuffer target(600, 600);
    director().render(target);
    // Rows count from the top.
    EXPECT_EQ(target.pixel(300, 300), (Color4B{255, 0, 0, 255}));
    // On this target a sprite covers about 20 * 600 / 768 = 15.6 by 20 * 600 / 1024 = 11.7 pixels.
    // The green one reaches the last row, and x 250 lies well left of the red one, which starts
    // near 292.
    EXPECT_EQ(target.pixel(0, 599), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(target.pixel(599, 0), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(target.pixel(250, 300), (Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTest, TheFadeDarkensTheOutgoingSceneThenBrightensTheIncomingOne) {
    director().runWithScene(filledScene("red.png"));
    director().replaceScene(filledScene("blue.png"));
    struct Case {
        int framesIntoFade;
        Color4B expected;
    };
    // Darkness d of 15 steps per half; black of alpha round(255 d / 15) over the scene.
    const std::vector<Case> cases = {
        {0, {255, 0, 0, 255}},  {5, {170, 0, 0, 255}},  {14, {17, 0, 0, 255}},
        {15, {0, 0, 0, 255}},   {20, {0, 0, 85, 255}},  {29, {0, 0, 238, 255}},
        {30, {0, 0, 255, 255}}, {31, {0, 0, 255, 255}},
    };
    // Each scene is one flat colour, so a tiny target is enough.
    engine::Framebuffer target(4, 4);
    int stepped = 0;
    for (const Case& c : cases) {
        // The step count carries over from case to case, so the cases must stay in rising order.
        // At 20 frames the darkness is 30 - 20 = 10, the black has alpha 170, and blue is left at
        // 255 - 170 = 85.
        for (; stepped < c.framesIntoFade; ++stepped) {
            director().stepFrame();
        }
        director().render(target);
        EXPECT_EQ(target.pixel(1, 1), c.expected) << c.framesIntoFade << " frames into the fade";
    }
}

}  // namespace
