// Every tool of the three scenes let go all over the screen (the belly zoomed in or not)
// stays in sight (or comes back to its slot) and can be picked up again where it is drawn.
#include <gtest/gtest.h>

#include "tests/procedures/laparoscopy/clipping_fixture.h"
#include "tests/procedures/laparoscopy/closing_fixture.h"
#include "tests/procedures/laparoscopy/preparation_fixture.h"
#include "tests/support/release_grid.h"

namespace carewynd::testing {
namespace {

using namespace laparoscopy;

// The tool of the test's parameter, in its slot, picked and let go all over the screen.
template <class Scene>
class ReleaseGrid : public Scene, public ::testing::WithParamInterface<int> {
  protected:
    void dropEverywhere() {
        const int tool = this->GetParam();
        const GameScene& scene = this->s();
        this->pick(scene, tool);
        ASSERT_EQ(scene.selectedTool, tool);
        EXPECT_GT(expectEveryReleaseLeavesToolInSight(this->driver, scene, tool), 0);
    }
};

using PreparationReleaseGrid = ReleaseGrid<Preparation>;

TEST_P(PreparationReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    const int tool = GetParam();
    tool == kIodine    ? toIodine()
    : tool == kScalpel ? toScalpel()
    : tool == kCo2Tube ? toCo2Tube()
                       : toCamera();
    dropEverywhere();
}

INSTANTIATE_TEST_SUITE_P(Tools, PreparationReleaseGrid,
                         ::testing::Values(kIodine, kScalpel, kCo2Tube, kCamera));

using ClippingReleaseGrid = ReleaseGrid<Clipping>;

TEST_P(ClippingReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    const int tool = GetParam();
    tool == kClamp         ? toTool(kClamp)
    : tool == kClipApplier ? toClips()
    : tool == kScissors    ? toScissors()
                           : toCautery();
    dropEverywhere();
}

INSTANTIATE_TEST_SUITE_P(Tools, ClippingReleaseGrid,
                         ::testing::Values(kClamp, kClipApplier, kScissors, kCautery));

using ClosingReleaseGrid = ReleaseGrid<Closing>;

TEST_P(ClosingReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    toStaplerInSlot();
    dropEverywhere();
}

INSTANTIATE_TEST_SUITE_P(Tools, ClosingReleaseGrid, ::testing::Values(kStapler));

}  // namespace
}  // namespace carewynd::testing
