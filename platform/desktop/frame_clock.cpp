// The desktop frame loop's accumulator.
#include "platform/desktop/frame_clock.h"

#include <algorithm>

namespace desktop {
namespace {

// Sums of 1/60 in floating point fall a hair short of whole frames; a microsecond of
// slack keeps 60 steps of 1/60 s at 60 frames.
constexpr double kSlack = 1e-6;

}  // namespace

int FrameClock::advance(double seconds) {
    pending_ += std::max(seconds, 0.0);
    int due = 0;
    while (due < kMaxFramesAtOnce && pending_ + kSlack >= kFrameSeconds) {
        pending_ -= kFrameSeconds;
        ++due;
    }
    // Whole frames left over past the cap are dropped; the slack may leave a hair below 0.
    if (pending_ + kSlack >= kFrameSeconds || pending_ < 0) {
        pending_ = 0;
    }
    return due;
}

double FrameClock::untilNextFrame() const {
    return std::max(kFrameSeconds - pending_, 0.0);
}

}  // namespace desktop
