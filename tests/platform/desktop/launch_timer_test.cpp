// The process start time reading behind CAREWYND_TIMING=1.
#include "platform/desktop/launch_timer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

TEST(LaunchTimer, AFreshProcessReadsAFewMillisecondsAndTheCountGoesOn) {
    // A child that has just started reads close to zero.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const double ms = desktop::millisecondsSinceProcessStart();
        const bool written = write(pipeEnds[1], &ms, sizeof ms) == sizeof ms;
        // _exit leaves without running the exit handlers or flushing the output buffers copied by
        // fork, so the child cannot repeat the parent's test output.
        _exit(written ? 0 : 1);
    }
    // Starting below zero makes a read that delivers nothing fail the range check too.
    double childMs = -1;
    EXPECT_EQ(read(pipeEnds[0], &childMs, sizeof childMs), static_cast<ssize_t>(sizeof childMs));
    waitpid(child, nullptr, 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    EXPECT_GE(childMs, 0);
    EXPECT_LT(childMs, 2000);

    const double before = desktop::millisecondsSinceProcessStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double after = desktop::millisecondsSinceProcessStart();
    EXPECT_GE(before, 0);
    // sleep_for waits at least 30 ms; the bound of 29 leaves one millisecond for the resolution of
    // the readings.
    EXPECT_GE(after - before, 29);
}

}  // namespace
