// Every tool of the eye scenes let go all over the screen stays in sight (or comes back to
// its slot) and can be picked up again where it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_registry.h"
#include "tests/procedures/eye/eye_fixture.h"
#include "tests/support/release_grid.h"

namespace carewynd::testing {
namespace {

using namespace eye;

struct ToolCase {
    const char* name;
    bool retinaScene;  // else the sedation scene
    int tool;          // also how many of the scene's stages come before it, plus one
};

class EyeReleaseGrid : public EyeTest, public ::testing::WithParamInterface<ToolCase> {
  protected:
    // The scene's stages before the tool's, played through touches.
    void playBefore(const ToolCase& c) {
        for (int stage = 1; stage < c.tool && !HasFatalFailure(); ++stage) {
            if (!c.retinaScene) {
                stage == 1 ? playWipe() : stage == 2 ? playNeedle() : playTube();
            } else {
                stage == 1 ? playDrops() : stage == 2 ? playSpeculum() : playSyringe();
            }
        }
    }
};

TEST_P(EyeReleaseGrid, TheToolLetGoAnywhereStaysInSight) {
    const ToolCase& c = GetParam();
    open(c.retinaScene ? scene_names::kEye2 : scene_names::kEye1);
    playBefore(c);
    waitForTool(c.tool);
    step(1.0);  // the gate opens after the tool's instruction
    pick(c.tool);
    const GameScene* scene = driver.find<GameScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->selectedTool, c.tool);
    EXPECT_GT(expectEveryReleaseLeavesToolInSight(driver, *scene, c.tool), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, EyeReleaseGrid,
    ::testing::Values(ToolCase{"wipe", false, kWipe}, ToolCase{"needle", false, kNeedle},
                      ToolCase{"iv_tube", false, kIvTube}, ToolCase{"bandage", false, kBandage},
                      ToolCase{"dropper", true, kDropper}, ToolCase{"speculum", true, kSpeculum},
                      ToolCase{"syringe", true, kSyringe},
                      ToolCase{"freezing_probe", true, kFreezingProbe}),
    [](const ::testing::TestParamInfo<ToolCase>& tool) { return std::string(tool.param.name); });

}  // namespace
}  // namespace carewynd::testing
