/*
 * Feeds a fresh FrameClock spans of elapsed time and checks how many whole frames advance hands
 * back. Time short of a frame is carried into the next call, so the calls within a test depend on
 * their order.
 */
#include "platform/desktop/frame_clock.h"

#include <gtest/gtest.h>

namespace {

using desktop::FrameClock;
constexpr double kStep = FrameClock::kFrameSeconds;

TEST(FrameClock, SixtyStepsOfASixtiethMakeSixtyFrames) {
    FrameClock clock;
    int frames = 0;
    for (int i = 0; i < 600; ++i) {
        frames += clock.advance(kStep);
    }
    EXPECT_EQ(frames, 600);
}

TEST(FrameClock, GathersPartsOfFramesAndKeepsTheRemainder) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(0.4 * kStep), 0);
    EXPECT_NEAR(clock.untilNextFrame(), 0.6 * kStep, 1e-9);
    EXPECT_EQ(clock.advance(0.4 * kStep), 0);
    EXPECT_EQ(clock.advance(0.4 * kStep), 1);
    EXPECT_EQ(clock.advance(2.0 * kStep), 2);  // 0.2 left over
    EXPECT_EQ(clock.advance(0.8 * kStep), 1);
    EXPECT_EQ(clock.advance(-1.0), 0);  // a clock that runs backwards adds nothing
}

TEST(FrameClock, AStallRunsAFewFramesAndDropsTheRest) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(10.0), FrameClock::kMaxFramesAtOnce);
    EXPECT_EQ(clock.advance(0.5 * kStep), 0);
    // Two halves make exactly one frame. Had the capped call kept part of its ten seconds, the
    // first half could already have completed one.
    EXPECT_EQ(clock.advance(0.5 * kStep), 1);
}

TEST(FrameClock, ResetForgetsTheTimeGathered) {
    FrameClock clock;
    clock.advance(0.9 * kStep);
    clock.reset();
    EXPECT_EQ(clock.advance(0.5 * kStep), 0);
    EXPECT_NEAR(clock.untilNextFrame(), 0.5 * kStep, 1e-9);
}

}  // namespace
