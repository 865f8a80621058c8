// The audio engine the game talks to: one music channel (menu music and voice-overs) and
// any number of sound effects, plus the process-wide current engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Names one playing effect. 0 never names one, so a scene can keep 0 for "none" and stop
// it harmlessly.
using EffectHandle = unsigned int;

// Who started a looping effect: the engine names the scene whose code is running, so that
// the loop can end with that scene. Null is nobody.
using EffectOwner = const void*;

// Every backend plays nothing for a missing or unreadable file and carries on; stopping a
// finished or unknown handle does nothing. Volumes and gains run from 0 to 1 (clamped).
class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // ---- music channel -----------------------------------------------------------
    // Stops whatever the channel was playing (even when the new file cannot be played).
    void playMusic(const std::string& file, bool loop);
    virtual void stopMusic() = 0;
    // Pausing keeps the place; resuming continues from it, and does nothing when nothing
    // was paused.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Default 1. Kept across plays. As the scenes asked: the player's level comes on top.
    virtual void setMusicVolume(float volume);
    float musicVolume() const { return volume_; }
    // Audible now: started, not stopped, not finished and not paused.
    virtual bool isMusicPlaying() const = 0;

    // ---- effects -----------------------------------------------------------------
    // A new non-zero handle on every call, also when the file cannot be played. Pitch is a
    // rate factor (1 unchanged), pan runs from -1 (left) to 1 (right). A looping effect
    // belongs to the current effect owner (see setEffectOwnerSource).
    EffectHandle playEffect(const std::string& file, bool loop = false, float pitch = 1,
                            float pan = 0, float gain = 1);
    void stopEffect(EffectHandle handle);
    void stopAllEffects();
    // Stops the looping effects the owner started and has not stopped (its scene goes).
    void stopLoopsOf(EffectOwner owner);
    // Effects started while paused play at once; resuming continues only the paused ones.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // ---- the player's levels ------------------------------------------------------
    // Levels a player sets over everything the scenes ask for, 0 (silent) to 1 (as asked),
    // in force at once, also on what is playing. The music channel carries the music and
    // the spoken voices alike: while it plays the file named by setMusicFile it is heard
    // at the music level, any other file on it and every effect at the voice level.
    void setPlayerLevels(float music, float voice);
    void setMusicFile(std::string file);
    // The music channel's volume times the level of what it plays.
    float heardMusicVolume() const;
    float effectLevel() const { return voiceLevel_; }

  protected:
    // The backend's side of playMusic: the heard volume is set just before.
    virtual void startMusic(const std::string& file, bool loop) = 0;
    // The music channel's heard volume, and the level every effect's gain is multiplied
    // by; called whenever either may have changed.
    virtual void applyMusicVolume(float heard) = 0;
    virtual void applyEffectLevel(float level) = 0;
    // The backend's side of playEffect, stopEffect and stopAllEffects; the defaults and
    // the owners of loops are kept here. The gain is as the scene asked.
    virtual EffectHandle startEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) = 0;
    virtual void haltEffect(EffectHandle handle) = 0;
    virtual void haltAllEffects() = 0;

  private:
    // Loops still playing, with who started them.
    std::vector<std::pair<EffectHandle, EffectOwner>> loops_;
    float volume_ = 1;
    float musicLevel_ = 1;
    float voiceLevel_ = 1;
    std::string musicFile_;  // the file setMusicFile names
    std::string playing_;    // the file last started on the music channel
};

// The engine every caller uses. Until one is set it is a silent engine.
AudioEngine& audio();
// Installs the current engine; null goes back to the silent one.
void setAudioEngine(std::shared_ptr<AudioEngine> engine);
// Names the owner of each looping effect as it starts (the engine core installs it);
// unset, loops belong to nobody and end only by their handle or stopAllEffects.
void setEffectOwnerSource(std::function<EffectOwner()> source);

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

// The one warning for a sound that cannot be played (the file at `path`, why as words
// after its name, or the decoder's reason), once per file, saying what to do.
void warnUnplayableSound(const std::string& file, const std::string& path, const std::string& why,
                         const std::string& folder);

}  // namespace engine
