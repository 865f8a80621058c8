// Turns real elapsed time into whole game frames of 1/60 s for the desktop frame loop.
#pragma once

namespace desktop {

class FrameClock {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // After a stall (a dragged window, a debugger) the game slows down instead of racing
    // through the missed frames: at most this many are due at once, the rest is dropped.
    static constexpr int kMaxFramesAtOnce = 5;

    // Adds real seconds and returns how many frames are due now.
    int advance(double seconds);
    // Real seconds until the next frame falls due (0 when one is due).
    double untilNextFrame() const;
    // Forgets the time gathered so far (after the game was in the background).
    void reset() { pending_ = 0; }

  private:
    double pending_ = 0;
};

}  // namespace desktop
