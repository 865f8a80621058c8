// An audio engine that plays nothing but keeps the state a real one would have: the
// default engine, and the fallback when there is no sound device.
#pragma once

#include <string>

#include "engine/audio/audio_call.h"
#include "engine/audio/audio_engine.h"

namespace engine {

// Music started here never finishes by itself: it plays until stopped or replaced.
class SilentAudio : public AudioEngine {
  public:
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return playing_ && !paused_; }

    void pauseAllEffects() override;
    void resumeAllEffects() override;

  protected:
    void startMusic(const std::string& file, bool loop) override;
    void applyMusicVolume(float /*heard*/) override {}
    void applyEffectLevel(float /*level*/) override {}
    EffectHandle startEffect(const std::string& file, bool loop, float pitch, float pan,
                             float gain) override;
    void haltEffect(EffectHandle handle) override;
    void haltAllEffects() override;
    // Sees every call after it took effect; a recording backend keeps them.
    virtual void noteCall(AudioCall /*call*/) {}

  private:
    bool playing_ = false;
    bool paused_ = false;
    EffectHandleSource handles_;
};

}  // namespace engine
