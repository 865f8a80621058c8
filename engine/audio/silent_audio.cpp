// The silent engine's bookkeeping.
#include "engine/audio/silent_audio.h"

#include <utility>

namespace engine {
namespace {

using Kind = AudioCall::Kind;

AudioCall callOf(Kind kind) {
    AudioCall call;
    call.kind = kind;
    return call;
}

}  // namespace

void SilentAudio::startMusic(const std::string& file, bool loop) {
    // This is the class's own flag; it hides the base's private playing_, which holds the file
    // name. The state is set before noteCall, so an override already sees the music as playing.
    playing_ = true;
    paused_ = false;
    AudioCall call = callOf(Kind::MusicPlay);
    call.file = file;
    call.loop = loop;
    noteCall(std::move(call));
}

void SilentAudio::stopMusic() {
    playing_ = false;
    paused_ = false;
    noteCall(callOf(Kind::MusicStop));
}

void SilentAudio::pauseMusic() {
    // Pausing with nothing started leaves paused_ false, and a second pause changes nothing.
    paused_ = playing_;
    noteCall(callOf(Kind::MusicPause));
}

void SilentAudio::resumeMusic() {
    paused_ = false;
    noteCall(callOf(Kind::MusicResume));
}

void SilentAudio::setMusicVolume(float volume) {
    // The base keeps the clamped volume while the call records what was asked: 1.5 is stored as 1
    // but noted as 1.5.
    AudioEngine::setMusicVolume(volume);
    AudioCall call = callOf(Kind::MusicVolume);
    call.volume = volume;
    noteCall(std::move(call));
}

EffectHandle SilentAudio::startEffect(const std::string& file, bool loop, float pitch, float pan,
                                      float gain) {
    AudioCall call = callOf(Kind::EffectPlay);
    call.file = file;
    call.loop = loop;
    call.handle = handles_.next();
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Copied out because the call is moved away before the return.
    const EffectHandle handle = call.handle;
    noteCall(std::move(call));
    return handle;
}

// Noted for any handle, even one never given out, since no list of playing effects is kept here.
void SilentAudio::haltEffect(EffectHandle handle) {
    AudioCall call = callOf(Kind::EffectStop);
    call.handle = handle;
    noteCall(std::move(call));
}

void SilentAudio::haltAllEffects() {
    noteCall(callOf(Kind::EffectStopAll));
}
void SilentAudio::pauseAllEffects() {
    noteCall(callOf(Kind::EffectPauseAll));
}
void SilentAudio::resumeAllEffects() {
    noteCall(callOf(Kind::EffectResumeAll));
}

}  // namespace engine
