// The audio engine the game talks to: one music channel (menu music and voice-overs) and
// any number of sound effects, plus the process-wide current engine.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Names one playing effect. 0 never names one, so a scene can keep 0 for "none" and stop
// it harmlessly.
using EffectHandle = unsigned int;

// Every backend plays nothing for a missing or unreadable file and carries on; stopping a
// finished or unknown handle does nothing. Volumes and gains run from 0 to 1 (clamped).
class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // ---- music channel -----------------------------------------------------------
    // Stops whatever the channel was playing (even when the new file cannot be played).
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    // Pausing keeps the place; resuming continues from it, and does nothing when nothing
    // was paused.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Default 1. Kept across plays.
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    // Audible now: started, not stopped, not finished and not paused.
    virtual bool isMusicPlaying() const = 0;

    // ---- effects -----------------------------------------------------------------
    // A new non-zero handle on every call, also when the file cannot be played. Pitch is a
    // rate factor (1 unchanged), pan runs from -1 (left) to 1 (right).
    EffectHandle playEffect(const std::string& file, bool loop = false, float pitch = 1,
                            float pan = 0, float gain = 1) {
        return startEffect(file, loop, pitch, pan, gain);
    }
    virtual void stopEffect(EffectHandle handle) = 0;
    virtual void stopAllEffects() = 0;
    // Effects started while paused play at once; resuming continues only the paused ones.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

  protected:
    // playEffect's work; kept apart so that the defaults live in one place.
    virtual EffectHandle startEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) = 0;
};

// The engine every caller uses. Until one is set it is a silent engine.
AudioEngine& audio();
// Installs the current engine; null goes back to the silent one.
void setAudioEngine(std::shared_ptr<AudioEngine> engine);

// Numbers effects from 1 up, skipping 0 when the count wraps.
class EffectHandleSource {
  public:
    EffectHandle next() {
        if (++last_ == 0) {
            ++last_;
        }
        return last_;
    }

  private:
    EffectHandle last_ = 0;
};

// Volumes and gains outside 0..1 are clamped; NaN counts as silence.
float clampVolume(float volume);

}  // namespace engine
