// Reach from the screen with the real asset sizes: every target and checkpoint a step needs
// can be touched by its tool's tip from some finger point on the screen, and a tool let go
// at any edge can be picked up again. Only ointment dots 15 to 20 are out of reach.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/sprite.h"
#include "play/drawn_points.h"
#include "procedures/laser/laser_reach.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using namespace laser;

constexpr Size kScreen{768, 1024};

Size sizeAt(Size content, float scale) {
    return {content.width * scale, content.height * scale};
}
Rect boxAround(Vec2 centre, Size size) {
    return {{centre.x - size.width / 2, centre.y - size.height / 2}, size};
}
Size pictureSize(const char* picture) {
    return engine::Sprite::create(picture)->contentSize();
}

struct ReachCase {
    Size tip;
    Vec2 offset;
    Rect target;
    bool reached;
};

TEST(TipReach, NeedsAFingerPointStrictlyInsideTheScreen) {
    const ReachCase cases[] = {
        // The ointment tip (96, 130 left): x 686 only from the screen's very edge.
        {{96, 96}, {-130, 0}, {{686, 400}, {0, 0}}, false},
        {{96, 96}, {-130, 0}, {{685.5f, 400}, {0, 0}}, true},
        // A box reaching over the edge counts for the part that lies on the screen.
        {{0, 0}, {0, 0}, {{760, 1000}, {200, 200}}, true},
        {{0, 0}, {0, 0}, {{768, 500}, {200, 10}}, false},
        {{48, 48}, {0, 50}, {{300, 1040}, {10, 10}}, true},
        {{48, 48}, {0, 50}, {{300, 1100}, {10, 10}}, false},
        {{0, 0}, {0, 0}, {{-5, -5}, {5, 5}}, false},
    };
    for (const ReachCase& c : cases) {
        EXPECT_EQ(tipCanReach(c.tip, c.offset, c.target, kScreen), c.reached)
            << c.target.origin.x << "," << c.target.origin.y;
    }
}

using Reach = LaserTest;

TEST_F(Reach, OnlyOintmentDotsFifteenToTwentyAreOutOfTheirTipsReach) {
    const Size probe = scene().probeSprite->contentSize();
    ASSERT_GT(probe.width, 0) << "DummyMove.png sets every tip";
    std::vector<int> unreachable;
    for (int j = 1; j <= kFoamDotCount; ++j) {
        // A dot is hit while its scale is 0: its box is its position.
        const Rect dot{kFoamDots[static_cast<std::size_t>(j - 1)], {0, 0}};
        if (!tipCanReach(sizeAt(probe, 2), kOintmentTip, dot, kScreen)) {
            unreachable.push_back(j);
        }
    }
    EXPECT_EQ(unreachable, (std::vector<int>{15, 16, 17, 18, 19, 20}));
}

TEST_F(Reach, EveryCheckpointTargetAndAreaIsWithinItsTipsReach) {
    LaserHairTrans& s = scene();
    const Size probe = s.probeSprite->contentSize();
    const Size checkpoint = sizeAt(s.creamCheckpoint[1]->contentSize(), 1.2f);
    for (const Vec2& p : kCreamCheckpoints) {
        EXPECT_TRUE(tipCanReach(sizeAt(probe, 2), kCreamTip, boxAround(p, checkpoint), kScreen))
            << "cream " << p.x << "," << p.y;
    }
    for (const Vec2& p : kRazorCheckpoints) {
        EXPECT_TRUE(tipCanReach(probe, kRazorTip, boxAround(p, checkpoint), kScreen))
            << "razor " << p.x << "," << p.y;
    }
    // The rings pulse between 0.5 and 0.45: reach is checked at the smaller.
    const Size ring = sizeAt(s.laserTarget[1]->contentSize(), 0.45f);
    for (const Vec2& p : kLaserTargets) {
        EXPECT_TRUE(tipCanReach(probe, kLaserTip, boxAround(p, ring), kScreen))
            << "laser " << p.x << "," << p.y;
    }
    // The goggles' own box is their tip; a pick stops their pulse at 0.9 at the smallest.
    const Rect eyes{kGogglesTargetOrigin, kGogglesTargetSize};
    EXPECT_TRUE(
        tipCanReach(sizeAt(pictureSize(kHeldPicture[kGoggles]), 0.9f), {0, 0}, eyes, kScreen));
    EXPECT_TRUE(tipCanReach(probe, kIceBagTip, s.laserRedness->boundingBox(), kScreen));
}

TEST_F(Reach, AToolLetGoAtAnyEdgeCanBePickedUpAgainOnTheScreen) {
    const Vec2 heldAt[kToolCount + 1] = {{0, 0},        {0, 0},     {0, 0},     {0, 0},
                                         kOintmentHeld, kLaserHeld, kIceBagHeld};
    const float xs[] = {1, 384, 767};
    const float ys[] = {1, 512, 1023};
    for (int t = 1; t <= kToolCount; ++t) {
        const Size held = sizeAt(pictureSize(kHeldPicture[static_cast<std::size_t>(t)]), 0.9f);
        for (float x : xs) {
            for (float y : ys) {
                const Rect tool = boxAround(Vec2{x, y} + heldAt[t], held);
                EXPECT_TRUE(tipCanReach({0, 0}, {0, 0}, tool, kScreen))
                    << "tool " << t << " let go at " << x << "," << y;
            }
        }
    }
}

// Where a child aims: each held tool's drawn tip (its picture's declared working point,
// through the sprite as drawn) lies inside the probe that does the scene's work.
TEST_F(Reach, EachToolWorksWhereItsTipIsDrawn) {
    LaserHairTrans& s = scene();
    const auto expectWorksAtItsDrawnTip = [&](int tool, const char* name) {
        for (const Vec2 at : {Vec2{300, 600}, Vec2{500, 450}}) {
            finger = at;
            driver.move(finger);
            const auto tip = headless::DrawnPoints::ofAssets().onScreen(
                *s.toolIcon[static_cast<std::size_t>(tool)], headless::DrawnPoint::Tip);
            ASSERT_TRUE(tip) << name << " has no drawn tip";
            const Rect probe = s.probeSprite->boundingBox();
            EXPECT_TRUE(probe.containsPoint(*tip))
                << name << ": drawn tip " << tip->x << "," << tip->y << ", probe around "
                << probe.center().x << "," << probe.center().y;
        }
    };
    playGoggles();
    shakeCream();
    expectWorksAtItsDrawnTip(kCream, "cream");
    spreadCream();
    pick(kRazor);
    expectWorksAtItsDrawnTip(kRazor, "razor");
    release();
    playRazor();
    pick(kOintment);
    expectWorksAtItsDrawnTip(kOintment, "ointment");
    release();
    playOintment();
    playOverlay();
    waitForTool(kLaser);
    pick(kLaser);
    expectWorksAtItsDrawnTip(kLaser, "laser");
    release();
    step(0.6);
    playLaser();
    waitForTool(kIceBag);
    pick(kIceBag);
    expectWorksAtItsDrawnTip(kIceBag, "ice bag");
}

}  // namespace
}  // namespace carewynd::testing
