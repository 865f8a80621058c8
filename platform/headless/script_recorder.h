// Writes the input of a run as a headless input script, as it happens: each touch or key
// takes the frame after it, the frames between become `wait` lines. Replayed headless with
// the same seed, the script plays the same game (the same trace). A front-end calls it as
// events reach the game and as frames are stepped; the file is flushed at every event, so
// a run that ends badly still leaves its script. Every write is checked: the first that
// fails is reported on standard error at once, nothing more is written, and close() tells
// the front-end, which ends its run with a failure status.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"

namespace headless {

// The script command that replays a touch of this phase ("down", "move", "up", "cancel").
const char* scriptVerb(engine::TouchPhase phase);

class ScriptRecorder {
  public:
    // Null, with the reason in `error`, when the file cannot be opened or its header
    // cannot be written. `header` lines become comments at the top (how to replay it). A
    // FIFO nobody reads is refused rather than waited on.
    static std::unique_ptr<ScriptRecorder> open(const std::string& path, const std::string& header,
                                                std::string& error);
    // Closes the file if close() has not.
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

    // Writes the frames since the last event and closes the file. False when a write or
    // the close failed; error() says why.
    bool close();
    // Empty while everything is written; else "cannot write PATH: REASON".
    const std::string& error() const { return error_; }

  private:
    ScriptRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    // The wait since the last event, then the line; an event line takes the next frame.
    void event(const std::string& line, bool takesFrame);
    // Writes and flushes the text unless a write has failed before.
    void write(const std::string& text);
    void fail(int error);

    std::FILE* file_;
    std::string path_;
    std::string error_;
    std::uint64_t idleFrames_ = 0;
    bool frameTaken_ = false;
};

}  // namespace headless
