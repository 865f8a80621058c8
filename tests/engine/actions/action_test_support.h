// Shared helpers for the action tests: stepping frames and a fixture that checks no
// action outlives its test.
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/action_manager.h"

namespace engine::test {

inline constexpr float kFrame = 1.0f / 60;

// Runs the action stage of n frames.
inline void stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        ActionManager::shared().step(kFrame);
    }
}

class ActionTest : public ::testing::Test {
  protected:
    // Every test's nodes are gone by now, and their actions with them.
    void TearDown() override { EXPECT_EQ(ActionManager::shared().size(), 0u); }
};

}  // namespace engine::test
