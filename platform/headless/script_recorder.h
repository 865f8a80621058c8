// Writes the input of a run as a headless input script, as it happens: each touch or key
// takes the frame after it, the frames between become `wait` lines. Replayed headless with
// the same seed, the script plays the same game (the same trace). A front-end calls it as
// events reach the game and as frames are stepped; the file is flushed at every event, so
// a run that ends badly still leaves its script.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"

namespace headless {

// The script command that replays a touch of this phase ("down", "move", "up", "cancel").
const char* scriptVerb(engine::TouchPhase phase);

class ScriptRecorder {
  public:
    // Null, with the reason in `error`, when the file cannot be written. `header` lines
    // become comments at the top (how to replay it).
    static std::unique_ptr<ScriptRecorder> open(const std::string& path, const std::string& header,
                                                std::string& error);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // A touch set about to be delivered in the next frame, in design units, fingers in the
    // set's order with their ids (written where a replay would not number them so).
    void touches(engine::TouchPhase phase, const std::vector<engine::Vec2>& points,
                 const std::vector<int>& ids);
    void key(engine::KeyCode key);
    // Taken at once, between frames.
    void background();
    void foreground();
    // A frame was stepped.
    void frame();

  private:
    explicit ScriptRecorder(std::FILE* file) : file_(file) {}
    // The wait since the last event, then the line; an event line takes the next frame.
    void event(const std::string& line, bool takesFrame);

    std::FILE* file_;
    std::uint64_t idleFrames_ = 0;
    bool frameTaken_ = false;
};

}  // namespace headless
