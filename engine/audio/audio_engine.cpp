// The process-wide current audio engine and the shared value helpers.
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <utility>

#include "engine/audio/silent_audio.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for calls made while other static objects are being
// initialised. It never holds null, because setAudioEngine puts a silent engine in place of null;
// audio() relies on that when it dereferences.
std::shared_ptr<AudioEngine>& current() {
    static std::shared_ptr<AudioEngine> engine = std::make_shared<SilentAudio>();
    return engine;
}

std::function<EffectOwner()>& ownerSource() {
    static std::function<EffectOwner()> source;
    return source;
}

}  // namespace

EffectHandle AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    const EffectHandle handle = startEffect(file, loop, pitch, pan, gain);
    // The source is tested first because calling an empty std::function throws. One-shot effects
    // and loops without an owner are not listed, so stopLoopsOf never reaches them.
    if (loop && ownerSource()) {
        if (const EffectOwner owner = ownerSource()()) {
            loops_.emplace_back(handle, owner);
        }
    }
    return handle;
}

void AudioEngine::stopEffect(EffectHandle handle) {
    std::erase_if(loops_, [handle](const auto& loop) { return loop.first == handle; });
    haltEffect(handle);
}

void AudioEngine::stopAllEffects() {
    loops_.clear();
    haltAllEffects();
}

// Takes the owner's loops off the list before halting any, so the backend is called only once
// loops_ is settled.
void AudioEngine::stopLoopsOf(EffectOwner owner) {
    std::vector<EffectHandle> ending;
    std::erase_if(loops_, [&](const auto& loop) {
        if (loop.second != owner) {
            return false;
        }
        ending.push_back(loop.first);
        return true;
    });
    for (const EffectHandle handle : ending) {
        haltEffect(handle);
    }
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    // Must come first: heardMusicVolume compares playing_ with musicFile_ to choose the level. The
    // volume is then applied before the start, so the new file doesn't begin at the previous one's
    // level.
    playing_ = file;
    applyMusicVolume(heardMusicVolume());
    startMusic(file, loop);
}

void AudioEngine::setMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    applyMusicVolume(heardMusicVolume());
}

void AudioEngine::setPlayerLevels(float music, float voice) {
    musicLevel_ = clampVolume(music);
    voiceLevel_ = clampVolume(voice);
    applyMusicVolume(heardMusicVolume());
    applyEffectLevel(voiceLevel_);
}

void AudioEngine::setMusicFile(std::string file) {
    musicFile_ = std::move(file);
    applyMusicVolume(heardMusicVolume());
}

float AudioEngine::heardMusicVolume() const {
    // With volume_ 0.5, music level 0.4 and voice level 1, the music file is heard at 0.2 and any
    // other file at 0.5.
    return volume_ * (playing_ == musicFile_ ? musicLevel_ : voiceLevel_);
}

AudioEngine& audio() {
    return *current();
}

void setAudioEngine(std::shared_ptr<AudioEngine> engine) {
    // Volumes, player levels, the music file's name and the loop list live in each engine object,
    // so none of them carry over to the new engine.
    current() = engine ? std::move(engine) : std::make_shared<SilentAudio>();
}

void setEffectOwnerSource(std::function<EffectOwner()> source) {
    ownerSource() = std::move(source);
}

float clampVolume(float volume) {
    // Written so that NaN fails the first test and lands on 0.
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

void warnUnplayableSound(const std::string& file, const std::string& path, const std::string& why,
                         const std::string& folder) {
    warnOnce("sound:" + file, "sound \"" + file + "\" could not be played from \"" + path + "\" (" +
                                  why +
                                  "); it stays silent; put a valid MP3 file of that name in the "
                                  "asset folder \"" +
                                  folder + "\"");
}

}  // namespace engine
