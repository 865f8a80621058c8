// Release points on a 64-unit grid, from the screen's edges inwards: the edges and the
// instruction panel's band are where tools get lost.
#include "tests/support/release_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/input_gate.h"
#include "engine/director/director.h"
#include "play/screen_reader.h"
#include "play/top_view.h"

namespace carewynd::testing {

using engine::Vec2;

namespace {

constexpr float kGridStep = 64;
constexpr int kFingertip = 16 * 16;  // design units seen
constexpr const char* kSettingsButton = "setting_2.png";

std::vector<Vec2> gridEdgesFirst() {
    const engine::Size screen = engine::Director::shared().winSize();
    std::vector<Vec2> points;
    for (float y = 2; y < screen.height; y += kGridStep) {
        for (float x = 2; x < screen.width; x += kGridStep) {
            points.push_back({x, y});
        }
    }
    const auto edgeDistance = [&](Vec2 p) {
        return std::min({p.x, screen.width - p.x, p.y, screen.height - p.y});
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](Vec2 a, Vec2 b) { return edgeDistance(a) < edgeDistance(b); });
    return points;
}

}  // namespace

int expectEveryReleaseLeavesToolInSight(headless::Driver& driver, const GameScene& scene,
                                        int tool) {
    const engine::Sprite* sprite = scene.toolIcon[static_cast<std::size_t>(tool)];
    const auto what = [&] {
        return "tool " + std::to_string(tool) + " (" +
               (sprite->texture() ? sprite->texture()->name : std::string("no picture")) + ")";
    };
    int tried = 0;
    // The game has taken the tool when its step is over or it was placed: the gate closes,
    // the scene leaves, or the tool can no longer be picked.
    const auto taken = [&] {
        return driver.find<GameScene>() != &scene || scene.selectedTool != tool ||
               !isInputGateOpen();
    };
    // A touch on the settings button opens the way out of the scene: not a drop.
    engine::Rect settings;
    if (const auto buttons = headless::spritesShowing(*driver.runningScene(), kSettingsButton);
        !buttons.empty()) {
        const engine::Rect box = headless::drawnBox(*buttons.front());
        settings = {box.origin - Vec2{kGridStep, kGridStep},
                    {box.size.width + 2 * kGridStep, box.size.height + 2 * kGridStep}};
    }
    for (const Vec2 p : gridEdgesFirst()) {
        if (settings.containsPoint(p)) {
            continue;
        }
        driver.move(p);
        if (taken()) {
            break;
        }
        driver.up(p);
        driver.stepFrames(1);
        if (!isInputGateOpen() || !sprite->isVisible() || !scene.canPick(sprite)) {
            break;
        }
        ++tried;
        const headless::TopView view(*driver.runningScene());
        EXPECT_GE(view.topPixels(*sprite), kFingertip)
            << what() << " let go at (" << p.x << ", " << p.y << ") is lost from sight ("
            << view.topPixels(*sprite) << " units of it seen)";
        const auto seen = view.shownCentre(*sprite);
        if (!seen || settings.containsPoint(*seen) || ::testing::Test::HasFailure()) {
            break;
        }
        driver.down(*seen);
        if (taken()) {
            driver.up(*seen);
            break;
        }
    }
    return tried;
}

}  // namespace carewynd::testing
