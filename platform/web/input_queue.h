// The page's touches and keys on their way to the engine: finger sets as the browser
// reports them, kept in order, merged while one phase repeats (as the desktop does), and
// handed to the dispatcher one set a frame. What was handed over is also kept as a
// headless input script, so that a browser session can be replayed by the headless
// driver frame for frame.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/input/touch.h"

namespace web {

class InputQueue {
  public:
    // A touch point of touch `id` (0 the mouse, fingers from 1), in canvas pixels. Points
    // of one phase that follow each other form one set (each finger once, at its latest
    // place), so the fingers of one browser event reach the game together.
    void touch(engine::TouchPhase phase, int id, engine::Vec2 canvasPixel);
    void keyReleased(engine::KeyCode key);
    // Ends every touch still down as cancelled (the page was hidden).
    void cancelAll();
    bool isDown(int id) const { return down_.contains(id); }

    // Before the director steps frame `frame` (its frame number once stepped): queues
    // the next set or key on the dispatcher, if any.
    void deliverBefore(std::uint64_t frame);
    // The page went to the background or came back after `framesStepped` frames.
    void lifecycle(bool background, std::uint64_t framesStepped);
    // What was delivered so far as a headless input script (design units).
    const std::string& script() const { return script_; }

  private:
    struct Pending {
        bool isKey = false;
        engine::KeyCode key = engine::KeyCode::Other;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        std::vector<engine::TouchPoint> points;
    };

    // Writes the wait that brings the script to just before `frame`, then `command`.
    void record(std::uint64_t frame, const std::string& command);

    std::deque<Pending> pending_;
    std::map<int, engine::Vec2> down_;  // touch id -> last canvas pixel
    std::string script_;
    std::uint64_t scriptFrames_ = 0;  // frames the script has stepped so far
};

}  // namespace web
