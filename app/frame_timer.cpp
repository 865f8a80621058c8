// Frame times by the steady clock, summarised by median and 99th percentile.
#include "app/frame_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/headless/driver.h"

namespace carewynd {
namespace {

// Times the frames a driver steps by hooking its frame observer: the constructor installs a
// callback that draws and then stores the time since the previous frame's end, and summary()
// condenses the stored times. The callback holds a pointer to the timer, so the destructor removes
// it.
double nowMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

// The value below which the share `fraction` of the sorted values lies (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
    // With 4 values, 0.5 gives index 2, the third; the min keeps a fraction of 1 on the last
    // value. An empty vector would wrap size() - 1, so summary() returns before calling this.
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()));
    return sorted[std::min(rank, sorted.size() - 1)];
}

}  // namespace

FrameTimer::FrameTimer(headless::Driver& driver, std::function<void(headless::Driver&)> draw)
    : driver_(driver), last_(nowMilliseconds()) {
    driver_.setFrameObserver([this, draw = std::move(draw)] {
        if (draw) {
            draw(driver_);
        } else {
            driver_.screenshot();
        }
        const double now = nowMilliseconds();
        milliseconds_.push_back(now - last_);
        last_ = now;
    });
}

FrameTimer::~FrameTimer() {
    driver_.setFrameObserver({});
}

std::string FrameTimer::summary() const {
    if (milliseconds_.empty()) {
        return "frame times: no frames";
    }
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    char text[128];
    std::snprintf(text, sizeof text, "frame times: %zu frames, median %.2f ms, p99 %.2f ms",
                  sorted.size(), percentile(sorted, 0.5), percentile(sorted, 0.99));
    return text;
}

}  // namespace carewynd
