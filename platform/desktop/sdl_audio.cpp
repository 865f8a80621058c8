// The SDL_mixer backend: handles map to mixer channels, effects are cached by file name,
// and a missing sound warns once and plays as silence.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/silent_audio.h"
#include "engine/base/log.h"
#include "engine/base/outside_file.h"
#include "platform/desktop/desktop_audio.h"

namespace desktop {
namespace {

// Enough for every effect the busiest scene layers at once, with room to spare.
constexpr int kEffectChannels = 32;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(engine::clampVolume(volume) * MIX_MAX_VOLUME));
}

// Pan -1 is all left, 1 all right; the centre keeps both sides at full strength.
std::array<Uint8, 2> panning(float pan) {
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    return {static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
            static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)))};
}

class SdlAudio final : public engine::AudioEngine {
  public:
    // Takes over an opened mixer device.
    explicit SdlAudio(std::string assetFolder) : folder_(std::move(assetFolder)) {
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            engine::warnOnce("audio:mp3", std::string("SDL_mixer cannot decode MP3 (") +
                                              Mix_GetError() +
                                              "): sounds stay silent; install SDL_mixer "
                                              "with MP3 support");
        }
        Mix_AllocateChannels(kEffectChannels);
    }

    ~SdlAudio() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music_.reset();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void startMusic(const std::string& file, bool loop) override {
        stopMusic();
        SDL_RWops* stream = openSound(file);
        if (stream == nullptr) {
            return;
        }
        music_.reset(Mix_LoadMUS_RW(stream, 1));
        if (!music_) {
            warnUnplayable(file, Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(heard_));
        // The mixer counts plays: -1 forever, 0 once.
        if (Mix_PlayMusic(music_.get(), loop ? -1 : 0) != 0) {
            warnUnplayable(file, Mix_GetError());
            music_.reset();
        }
    }

    void stopMusic() override {
        Mix_HaltMusic();
        music_.reset();
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    bool isMusicPlaying() const override {
        return music_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }

    void pauseAllEffects() override {
        // The mixer marks a paused channel with the tick count, and a count of 0 reads as
        // "not paused": a pause in the first millisecond after start-up would be lost.
        if (SDL_GetTicks() == 0) {
            SDL_Delay(1);
        }
        Mix_Pause(-1);
    }
    void resumeAllEffects() override { Mix_Resume(-1); }

  protected:
    void applyMusicVolume(float heard) override {
        heard_ = heard;
        Mix_VolumeMusic(mixerVolume(heard_));
    }
    // The mixer's master volume scales every channel and leaves each effect's own gain.
    void applyEffectLevel(float level) override { Mix_MasterVolume(mixerVolume(level)); }

    void haltEffect(engine::EffectHandle handle) override {
        if (handle == 0) {
            return;
        }
        // A finished handle's channel may play a newer effect by now; that one has another
        // handle, so it is not found here.
        for (int channel = 0; channel < kEffectChannels; ++channel) {
            if (channelHandles_[channel] == handle) {
                Mix_HaltChannel(channel);
                channelHandles_[channel] = 0;
            }
        }
    }

    void haltAllEffects() override {
        Mix_HaltChannel(-1);
        channelHandles_.fill(0);
    }

    engine::EffectHandle startEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                     float gain) override {
        const engine::EffectHandle handle = handles_.next();
        Mix_Chunk* sound = chunk(file);
        if (sound == nullptr) {
            return handle;
        }
        const int channel = freeChannel();
        if (channel < 0) {
            engine::warnOnce("audio:channels",
                             "all " + std::to_string(kEffectChannels) +
                                 " effect channels are busy: extra effects are dropped; "
                                 "stop looping effects that are no longer needed");
            return handle;
        }
        // Volume and balance are set before the channel starts, so no sample plays with a
        // previous effect's settings.
        Mix_Volume(channel, mixerVolume(gain));
        const auto [left, right] = panning(pan);
        Mix_SetPanning(channel, left, right);
        if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) == channel) {
            channelHandles_[channel] = handle;
        }
        return handle;
    }

  private:
    std::string pathOf(const std::string& file) const {
        return (std::filesystem::path(folder_) / file).string();
    }

    void warnUnplayable(const std::string& file, const std::string& why) const {
        engine::warnUnplayableSound(file, pathOf(file), why, folder_);
    }

    // The sound file as a stream the mixer reads and closes, or null after a warning. Opened
    // as every outside file is, so that a FIFO in its place cannot hold the game up.
    SDL_RWops* openSound(const std::string& file) const {
        engine::OutsideFile opened = engine::OutsideFile::open(pathOf(file));
        if (!opened.ok()) {
            warnUnplayable(file, opened.error());
            return nullptr;
        }
        std::FILE* stream = opened.takeStream();
        SDL_RWops* sound = stream != nullptr ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
        if (sound == nullptr) {
            if (stream != nullptr) {
                std::fclose(stream);
            }
            warnUnplayable(file, "cannot be opened");
        }
        return sound;
    }

    // Decoded once; a file that failed stays cached as null so that it is not read again.
    Mix_Chunk* chunk(const std::string& file) {
        auto found = chunks_.find(file);
        if (found == chunks_.end()) {
            SDL_RWops* stream = openSound(file);
            found = chunks_.emplace(file, stream ? Mix_LoadWAV_RW(stream, 1) : nullptr).first;
            if (stream != nullptr && !found->second) {
                warnUnplayable(file, Mix_GetError());
            }
        }
        return found->second.get();
    }

    // Paused channels count as busy, so a pause-all never loses an effect to a new one.
    static int freeChannel() {
        for (int channel = 0; channel < kEffectChannels; ++channel) {
            if (Mix_Playing(channel) == 0) {
                return channel;
            }
        }
        return -1;
    }

    std::string folder_;
    std::unique_ptr<Mix_Music, MusicFree> music_;
    float heard_ = 1;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::array<engine::EffectHandle, kEffectChannels> channelHandles_{};
    engine::EffectHandleSource handles_;
};

void warnNoDevice(const std::string& why) {
    engine::warnOnce("audio:device",
                     "no audio device: playing on silently — check that a sound device or "
                     "sound server is available, or pick one with SDL_AUDIODRIVER (" +
                         why + ")");
}

}  // namespace

std::shared_ptr<engine::AudioEngine> createDesktopAudio(const std::string& assetFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnNoDevice(SDL_GetError());
        return std::make_shared<engine::SilentAudio>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warnNoDevice(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_shared<engine::SilentAudio>();
    }
    return std::make_shared<SdlAudio>(assetFolder);
}

}  // namespace desktop
