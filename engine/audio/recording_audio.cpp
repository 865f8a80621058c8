// The recording engine's call list.
#include "engine/audio/recording_audio.h"

namespace engine {

// Stamps a call with the clock's time, tells the listener and then stores it if calls are kept;
// the listener comes first because storing moves the call.
void RecordingAudio::noteCall(AudioCall call) {
    call.time = clock_ ? clock_() : 0;
    if (listener_) {
        listener_(call);
    }
    if (keep_) {
        calls_.push_back(std::move(call));
    }
}

std::vector<std::string> RecordingAudio::traceLines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const AudioCall& call : calls_) {
        lines.push_back(call.traceLine());
    }
    return lines;
}

}  // namespace engine
