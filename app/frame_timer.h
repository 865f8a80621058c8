// How long the frames of a headless run take when each is also drawn, as a screen would
// draw it (carewynd --headless --frame-times, and the page's autoplay).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace headless {
class Driver;
}

namespace carewynd {

class FrameTimer {
  public:
    // From now on every frame the driver steps is drawn and timed, until the timer dies:
    // by `draw` when given (the page draws on its GPU), else into the driver's screenshot.
    explicit FrameTimer(headless::Driver& driver, std::function<void(headless::Driver&)> draw = {});
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // Each frame's time in milliseconds, from the end of the frame before: the step, the
    // drawing and whatever the run did in between (a script's or an autoplay's own work).
    const std::vector<double>& milliseconds() const { return milliseconds_; }
    // "frame times: N frames, median M ms, p99 P ms".
    std::string summary() const;

  private:
    headless::Driver& driver_;
    std::vector<double> milliseconds_;
    double last_ = 0;
};

}  // namespace carewynd
