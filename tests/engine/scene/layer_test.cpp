/*
 * Checks, from a director reset around each test, that layers and scenes take the design size and
 * that a layer is placed by its corner yet scaled about its centre.
 */
#include "engine/scene/layer.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace {

using engine::Layer;
using engine::Rect;
using engine::Size;

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::shared().reset();
        // The frame differs from the design size on purpose, so a layer sized from the frame would
        // fail here.
        engine::Director::shared().setFrameSize({600, 600});
        engine::Director::shared().setDesignSize({768, 1024});
    }
    void TearDown() override { engine::Director::shared().reset(); }
};

TEST_F(LayerTest, LayersAndScenesSpanTheDesignSize) {
    EXPECT_EQ(Layer::create()->contentSize(), (Size{768, 1024}));
    EXPECT_EQ(engine::Scene::create()->contentSize(), (Size{768, 1024}));
    EXPECT_EQ(Layer::create()->boundingBox(), (Rect{{0, 0}, {768, 1024}}));
}

TEST_F(LayerTest, ALayerIsPlacedByItsCornerAndScalesAboutItsCentre) {
    auto layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox(), (Rect{{10, 20}, {768, 1024}}));
    layer->setPosition(0, 0);
    layer->setScale(0.5f);
    // The centre (384, 512) stays put, so the halved box starts at 384 - 192 = 192 and 512 - 256 =
    // 256.
    EXPECT_EQ(layer->boundingBox(), (Rect{{192, 256}, {384, 512}}));
    // A child at the layer's design centre stays there whatever the layer's scale.
    engine::Node* child = layer->addChild(engine::Node::create());
    child->setPosition(384, 512);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), (engine::Vec2{384, 512}));
}

}  // namespace
