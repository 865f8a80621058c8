// Every tool of the preparation scene let go all over the screen (the belly zoomed in or
// not) stays in sight (or comes back to its slot) and can be picked up again where it is
// drawn.
#include <gtest/gtest.h>

#include "tests/procedures/laparoscopy/preparation_fixture.h"
#include "tests/support/release_grid.h"

namespace carewynd::testing {
namespace {

using namespace laparoscopy;

class PreparationReleaseGrid : public Preparation, public ::testing::WithParamInterface<int> {
  protected:
    // Played through touches until the tool is in its slot with touches on.
    void playUpTo(int tool) {
        switch (tool) {
            case kIodine:
                return toIodine();
            case kScalpel:
                return toScalpel();
            case kCo2Tube:
                return toCo2Tube();
            default:
                return toCamera();
        }
    }
};

TEST_P(PreparationReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    const int tool = GetParam();
    playUpTo(tool);
    pick(s(), tool);
    ASSERT_EQ(s().selectedTool, tool);
    EXPECT_GT(expectEveryReleaseLeavesToolInSight(driver, s(), tool), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, PreparationReleaseGrid,
                         ::testing::Values(kIodine, kScalpel, kCo2Tube, kCamera));

}  // namespace
}  // namespace carewynd::testing
