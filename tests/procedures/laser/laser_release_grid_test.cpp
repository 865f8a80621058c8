// Every tool of the laser scene let go all over the screen stays in sight (or comes back to
// its slot) and can be picked up again where it is drawn.
#include <gtest/gtest.h>

#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"
#include "tests/support/release_grid.h"

namespace carewynd::testing {
namespace {

using namespace laser;

class LaserReleaseGrid : public LaserTest, public ::testing::WithParamInterface<int> {
  protected:
    // Played through touches up to the tool's arrival in its slot.
    void playUpTo(int tool) {
        if (tool == kGoggles) {
            leaveIntroduction();
            waitForTool(kGoggles);
            return;
        }
        playGoggles();
        if (tool == kCream) {
            step(1.5);  // after the cream's voice
            return;
        }
        shakeCream();
        spreadCream();
        if (tool == kRazor) {
            return;
        }
        playRazor();
        if (tool == kOintment) {
            return;
        }
        playOintment();
        playOverlay();
        waitForTool(kLaser);
        if (tool == kLaser) {
            return;
        }
        playLaser();
        waitForTool(kIceBag);
    }
};

TEST_P(LaserReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    const int tool = GetParam();
    playUpTo(tool);
    pick(tool);
    ASSERT_EQ(scene().selectedTool, tool);
    EXPECT_GT(expectEveryReleaseLeavesToolInSight(driver, scene(), tool), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, LaserReleaseGrid,
                         ::testing::Values(kGoggles, kCream, kRazor, kOintment, kLaser, kIceBag));

}  // namespace
}  // namespace carewynd::testing
