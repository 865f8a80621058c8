// Reach with our picture sizes: every target of the fitting scene can be met by its tool's
// tip from a finger on the screen, and a tool let go near an edge can be picked up again.
#include <gtest/gtest.h>

#include "app/input_gate.h"
#include "play/drawn_points.h"
#include "tests/procedures/braces/braces_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace braces;

bool fingerOnScreen(Vec2 target, Vec2 tip) {
    const Vec2 finger = target - tip;
    return finger.x > 0 && finger.x < 768 && finger.y > 0 && finger.y < 1024;
}

TEST_F(FittingTest, EveryTargetIsWithinReachOfItsToolsTip) {
    const ToothBracesView2& s = scene();
    struct Case {
        const char* what;
        const engine::Node* target;
        int tool;
    };
    std::vector<Case> cases{
        {"place 1", s.placeMarker[1], kMolarBand},  {"place 2", s.placeMarker[2], kMolarBand},
        {"mouth, rinsing", s.jawArea, kWaterPick},  {"mouth, drying", s.jawArea, kAirSyringe},
        {"wire 1", s.archwireMarker[1], kArchwire}, {"wire 2", s.archwireMarker[2], kArchwire},
    };
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        for (int tool : {kBonding, kBracket, kCuringLight}) {
            cases.push_back({"spot", s.bondingSpot[j], tool});
        }
        cases.push_back({"marker", s.toothMarker[j], kLigature});
    }
    for (const Case& c : cases) {
        EXPECT_TRUE(fingerOnScreen(c.target->boundingBox().center(),
                                   kGrips[static_cast<std::size_t>(c.tool)].tip))
            << c.what << " for tool " << c.tool;
    }
    EXPECT_TRUE(fingerOnScreen(kSuctionMarker, kGrips[kSuction].tip));
}

TEST_F(FittingTest, ASuctionLetGoWithItsPictureOffTheScreenComesBackToItsSlot) {
    ToothBracesView2& s = scene();
    playBands();
    playRinsing();
    waitForTool(kSuction);
    // At x 600 part of its box is still on the screen, but none of what it draws.
    for (Vec2 at : {Vec2{600, 600}, Vec2{760, 600}}) {
        pick(kSuction);
        finger = at;
        driver.move(finger);
        driver.stepFrames(1);
        EXPECT_EQ(shownShare(*s.toolIcon[kSuction]), 0) << at.x;
        release();
        driver.stepFrames(1);
        EXPECT_EQ(s.toolIcon[kSuction]->position(), kSlotPositions[kSuction]) << at.x;
        EXPECT_GT(shownShare(*s.toolIcon[kSuction]), 0.9f) << at.x;
    }
    pick(kSuction);
    EXPECT_EQ(s.selectedTool, kSuction);
    moveTip(kSuctionMarker);
    EXPECT_FALSE(isInputGateOpen());  // the suction runs
}

TEST_F(FittingTest, AToolLetGoWithPartOfItOnScreenStaysWhereItWasLeft) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kMolarBand);
    pick(kMolarBand);
    finger = {760, 600};
    driver.move(finger);
    // At the edge its tip, 15 left of the finger well inside, has come under the finger.
    EXPECT_EQ(s.toolIcon[kMolarBand]->position(), (Vec2{775, 660}));
    release();
    EXPECT_EQ(s.toolIcon[kMolarBand]->position(), (Vec2{775, 660}));
}

// Where a child aims: each held tool's drawn tip (its picture's declared working point,
// through the sprite as drawn) lies inside the probe that does the scene's work. The
// tool is held with its probe over the middle of the mouth, where nothing takes it.
struct HeldTool {
    const char* name;
    int tool;
    bool afterAFirst;  // the second wire; a bracket held as its tool-bar picture
};

class DrawnTip : public FittingTest, public ::testing::WithParamInterface<HeldTool> {};

TEST_P(DrawnTip, IsWhereTheToolWorks) {
    const HeldTool& held = GetParam();
    ToothBracesView2& s = scene();
    playUpTo(held.tool);
    if (held.tool == kLigature) {
        openLigatures();
    } else if (held.tool != kSuction) {
        tapContinue();
    }
    if (held.afterAFirst) {
        waitForTool(held.tool);
        pick(held.tool);
        moveTip(held.tool == kArchwire ? markerCentre(s.archwireMarker[1]) : kTeeth[0].spot);
        release();
    }
    waitForTool(held.tool);
    pick(held.tool);
    for (const Vec2 at : {Vec2{384, 520}, Vec2{430, 560}}) {
        moveTip(at);
        const auto tip = headless::DrawnPoints::ofAssets().onScreen(
            *s.toolIcon[static_cast<std::size_t>(held.tool)], headless::DrawnPoint::Tip);
        ASSERT_TRUE(tip) << "no drawn tip";
        const engine::Rect probe = s.probeSprite->boundingBox();
        EXPECT_TRUE(probe.containsPoint(*tip))
            << "drawn tip " << tip->x << "," << tip->y << ", probe around " << probe.center().x
            << "," << probe.center().y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FittingTools, DrawnTip,
    ::testing::Values(HeldTool{"band", kMolarBand, false}, HeldTool{"waterpick", kWaterPick, false},
                      HeldTool{"suction", kSuction, false}, HeldTool{"syringe", kAirSyringe, false},
                      HeldTool{"bonding", kBonding, false}, HeldTool{"bracket", kBracket, false},
                      HeldTool{"bracket2", kBracket, true}, HeldTool{"curing", kCuringLight, false},
                      HeldTool{"wire1", kArchwire, false}, HeldTool{"wire2", kArchwire, true},
                      HeldTool{"ligature", kLigature, false}),
    [](const ::testing::TestParamInfo<HeldTool>& each) { return each.param.name; });

}  // namespace
}  // namespace carewynd::testing
