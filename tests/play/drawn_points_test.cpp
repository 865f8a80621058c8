// The drawn points list: read leniently, and a picture's point followed onto the screen
// through the sprite's mirroring and its parent's place and scale.
#include "play/drawn_points.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/scene/node.h"

namespace {

using headless::DrawnPoint;
using headless::DrawnPoints;

TEST(DrawnPoints, ReadsEachKindOfPointAndSkipsWhatDoesNotRead) {
    std::istringstream in(
        "# picture point x y\n"
        "tool.png tip 80 10\n"
        "face.png eye 20.5 30\n"
        "panel.png floor 0 30\n"
        "odd.png nose 1 2\n"
        "short.png tip 7\n"
        "\n");
    const DrawnPoints points = DrawnPoints::read(in);
    EXPECT_EQ(points.in("tool.png", DrawnPoint::Tip), (engine::Vec2{80, 10}));
    EXPECT_EQ(points.in("face.png", DrawnPoint::Eyes), (engine::Vec2{20.5f, 30}));
    EXPECT_EQ(points.in("panel.png", DrawnPoint::CaptionFloor), (engine::Vec2{0, 30}));
    EXPECT_FALSE(points.in("face.png", DrawnPoint::Tip));
    EXPECT_FALSE(points.in("odd.png", DrawnPoint::Tip));
    EXPECT_FALSE(points.in("short.png", DrawnPoint::Tip));
}

TEST(DrawnPoints, FollowsThePointThroughMirroringAndParents) {
    std::istringstream in("tool.png tip 80 10\n");
    const DrawnPoints points = DrawnPoints::read(in);
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 100;
    texture->height = 50;
    texture->pixels.assign(100 * 50, 0xff000000u);
    texture->name = "tool.png";

    auto parent = engine::Node::create();
    parent->setPosition({10, 10});
    parent->setScale(2);
    auto* tool = parent->addChild(engine::Sprite::create());
    tool->setTexture(texture);
    tool->setPosition({100, 200});  // its centre, in the parent

    // 80 right of the left edge, 10 up from the bottom: (-30+60, -15) from the centre.
    EXPECT_EQ(points.onScreen(*tool, DrawnPoint::Tip), (engine::Vec2{10 + 2 * 130, 10 + 2 * 185}));
    tool->setFlippedX(true);  // now 20 from the left edge
    EXPECT_EQ(points.onScreen(*tool, DrawnPoint::Tip), (engine::Vec2{10 + 2 * 70, 10 + 2 * 185}));
    EXPECT_FALSE(points.onScreen(*tool, DrawnPoint::Eyes));
}

}  // namespace
