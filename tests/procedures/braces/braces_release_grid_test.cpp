// Every tool of the braces scenes let go all over the screen stays in sight (or comes back
// to its slot) and can be picked up again where it is drawn.
#include <gtest/gtest.h>

#include "tests/procedures/braces/braces_fixture.h"
#include "tests/support/release_grid.h"

namespace carewynd::testing {
namespace {

using namespace braces;

TEST_F(PolishingTest, ThePolisherLetGoAnywhereStaysInSight) {
    bringPolisher();
    pickPolisher();
    EXPECT_GT(expectEveryReleaseLeavesToolInSight(driver, scene(), 1), 0);
}

class FittingReleaseGrid : public FittingTest, public ::testing::WithParamInterface<int> {};

TEST_P(FittingReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    const int tool = GetParam();
    playUpTo(tool);
    if (tool == kLigature) {
        openLigatures();
    } else if (tool != kSuction) {
        tapContinue();
    }
    if (tool == kMolarBand) {
        stepUntil([&] { return scene().toolIcon[kMolarBand]->isVisible(); }, 10, "the band tool");
    } else {
        waitForTool(tool);
    }
    waitForGate();
    pick(tool);
    ASSERT_EQ(scene().selectedTool, tool);
    EXPECT_GT(expectEveryReleaseLeavesToolInSight(driver, scene(), tool), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, FittingReleaseGrid,
                         ::testing::Values(kMolarBand, kWaterPick, kSuction, kAirSyringe, kBonding,
                                           kBracket, kCuringLight, kArchwire, kLigature));

}  // namespace
}  // namespace carewynd::testing
