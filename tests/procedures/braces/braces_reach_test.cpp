// Reach with our picture sizes: every target of the fitting scene can be met by its tool's
// tip from a finger on the screen, and a tool let go near an edge can be picked up again.
#include <gtest/gtest.h>

#include "app/input_gate.h"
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
    release();
    EXPECT_EQ(s.toolIcon[kMolarBand]->position(), (Vec2{760, 660}));
}

}  // namespace
}  // namespace carewynd::testing
