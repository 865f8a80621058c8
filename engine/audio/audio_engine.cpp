// The process-wide current audio engine and the shared value helpers.
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <utility>

#include "engine/audio/silent_audio.h"

namespace engine {
namespace {

std::shared_ptr<AudioEngine>& current() {
    static std::shared_ptr<AudioEngine> engine = std::make_shared<SilentAudio>();
    return engine;
}

}  // namespace

AudioEngine& audio() {
    return *current();
}

void setAudioEngine(std::shared_ptr<AudioEngine> engine) {
    current() = engine ? std::move(engine) : std::make_shared<SilentAudio>();
}

float clampVolume(float volume) {
    // Written so that NaN fails the first test and lands on 0.
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace engine
