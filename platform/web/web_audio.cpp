// The audio engine's calls handed to the page's Web Audio player by name.
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <string>

// clang-format off
EM_JS(void, carewynd_music_play, (const char* file, int loop), {
    Module.carewyndAudio.playMusic(UTF8ToString(file), loop !== 0);
});
// The method name is looked up on the page's player at run time, so a misspelt one still compiles
// and throws only when called. It suits only calls that take no arguments and return nothing.
EM_JS(void, carewynd_audio_call, (const char* method), {
    Module.carewyndAudio[UTF8ToString(method)]();
});
EM_JS(void, carewynd_music_volume, (float volume), {
    Module.carewyndAudio.setMusicVolume(volume);
});
EM_JS(void, carewynd_effect_level, (float level), {
    Module.carewyndAudio.setEffectLevel(level);
});
// The script's truth value becomes 1 or 0 because the declared return type is int.
EM_JS(int, carewynd_music_playing, (), {
    return Module.carewyndAudio.isMusicPlaying() ? 1 : 0;
});
EM_JS(void, carewynd_effect_play, (unsigned handle, const char* file, int loop, float pitch,
                                   float pan, float gain), {
    Module.carewyndAudio.playEffect(handle, UTF8ToString(file), loop !== 0, pitch, pan, gain);
});
EM_JS(void, carewynd_effect_stop, (unsigned handle), {
    Module.carewyndAudio.stopEffect(handle);
});
// clang-format on

namespace web {
namespace {

// Keeps no playback state of its own beyond the source of effect handles; what is playing is known
// only to the page's player, which is why isMusicPlaying() asks it each time.
class WebAudio final : public engine::AudioEngine {
  public:
    void startMusic(const std::string& file, bool loop) override {
        // The pointer need only live for this call, since the script side turns it into a string
        // of its own before handing it on.
        carewynd_music_play(file.c_str(), loop ? 1 : 0);
    }
    void stopMusic() override { carewynd_audio_call("stopMusic"); }
    void pauseMusic() override { carewynd_audio_call("pauseMusic"); }
    void resumeMusic() override { carewynd_audio_call("resumeMusic"); }
    bool isMusicPlaying() const override { return carewynd_music_playing() != 0; }

    void pauseAllEffects() override { carewynd_audio_call("pauseAllEffects"); }
    void resumeAllEffects() override { carewynd_audio_call("resumeAllEffects"); }

  protected:
    void applyMusicVolume(float heard) override { carewynd_music_volume(heard); }
    void applyEffectLevel(float level) override { carewynd_effect_level(level); }
    engine::EffectHandle startEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) override {
        // The handle is chosen here and sent along with the sound, so it can be returned without
        // waiting for an answer from the page. haltEffect() later sends the same number to name
        // the effect to stop. Of the numbers passed on, only the gain is clamped; pitch and pan go
        // as they came.
        const engine::EffectHandle handle = handles_.next();
        carewynd_effect_play(handle, file.c_str(), loop ? 1 : 0, pitch, pan,
                             engine::clampVolume(gain));
        return handle;
    }
    void haltEffect(engine::EffectHandle handle) override { carewynd_effect_stop(handle); }
    void haltAllEffects() override { carewynd_audio_call("stopAllEffects"); }

  private:
    engine::EffectHandleSource handles_;
};

}  // namespace

std::shared_ptr<engine::AudioEngine> createWebAudio() {
    return std::make_shared<WebAudio>();
}

}  // namespace web
