// A silent audio engine that records every call in order with the game time, for tests
// and the headless trace.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio/silent_audio.h"

namespace engine {

class RecordingAudio : public SilentAudio {
  public:
    // Game seconds, from whoever owns time (the engine reads no clock itself).
    using Clock = std::function<double()>;
    using Listener = std::function<void(const AudioCall& call)>;

    // Without a clock every call is stamped 0.
    explicit RecordingAudio(Clock clock = {}) : clock_(std::move(clock)) {}

    // Every call while calls are kept (the default, for tests); a run that only traces
    // them through the listener keeps none.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void keepCalls(bool keep) {
        keep_ = keep;
        if (!keep) {
            calls_.clear();
        }
    }
    // The calls' trace lines, in order.
    std::vector<std::string> traceLines() const;
    void clearCalls() { calls_.clear(); }
    // Also told of each call as it is recorded (the trace prints them as they come).
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Looks once at each sound file played, in this folder, and warns about one a sound
    // device could not play (missing, empty, not a regular file), as the desktop's does.
    void checkSoundsIn(std::string folder) { folder_ = std::move(folder); }

  protected:
    void noteCall(AudioCall call) override;

  private:
    Clock clock_;
    Listener listener_;
    std::vector<AudioCall> calls_;
    bool keep_ = true;
    std::string folder_;
    std::unordered_set<std::string> checked_;
};

}  // namespace engine
