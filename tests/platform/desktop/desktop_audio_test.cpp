// Runs on SDL's dummy audio driver: a real mixer device that plays into nothing.
#include "platform/desktop/desktop_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/audio/silent_audio.h"

namespace {

namespace fs = std::filesystem;

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, mono, with empty side information: each
// decodes to 1152 samples (26 ms) of silence.
void writeSilentMp3(const fs::path& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < frames; ++i) {
        // The frame length follows from the format: 144 * 128000 / 44100 = 417.96, rounded down to
        // 417 bytes when no padding is used.
        std::string frame(417, '\0');
        frame.replace(0, 4, "\xff\xfb\x90\xc0");
        out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    }
}

// SDL_mixer counts paused channels as playing too, so this is the number of channels in use, not
// of those making sound.
int playingEffects() {
    return Mix_Playing(-1);
}
int pausedEffects() {
    return Mix_Paused(-1);
}

class DesktopAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be set before the engine is created, because SDL picks its driver when audio is
        // opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() / ("carewynd-audio-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // 40 frames last about a second and 4 about a tenth, so the short files would soon end
        // unless looped.
        writeSilentMp3(folder_ / "Background music.mp3", 40);
        writeSilentMp3(folder_ / "voice.mp3", 40);
        writeSilentMp3(folder_ / "short.mp3", 4);
        writeSilentMp3(folder_ / "click.mp3", 4);
        audio_ = desktop::createDesktopAudio(folder_.string());
        // With the silent engine no mixer would be open and the Mix_ queries in the tests would
        // mean nothing, so a failure here stops the test before its body.
        ASSERT_EQ(dynamic_cast<engine::SilentAudio*>(audio_.get()), nullptr)
            << "the dummy driver should give a mixer device";
    }
    void TearDown() override {
        // The engine goes first, so the files are not removed while it may still be playing them.
        audio_.reset();
        fs::remove_all(folder_);
    }

    fs::path folder_;
    std::shared_ptr<engine::AudioEngine> audio_;
};

TEST_F(DesktopAudio, MusicChannelPlaysPausesResumesReplacesAndStops) {
    engine::AudioEngine& audio = *audio_;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();  // nothing paused: nothing starts
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.setMusicVolume(0.3f);
    audio.playMusic("Background music.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    // Passing -1 asks for the volume without changing it. The mixer's scale ends at 128, so 0.3
    // becomes 38.4 and is cut to 38, while the engine still reports the 0.3 it was given.
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    EXPECT_EQ(audio.musicVolume(), 0.3f);

    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // The mixer still holds the music while isMusicPlaying() says false, so a pause can be told
    // from a stop, after which Mix_PlayingMusic() is 0.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    // A voice-over started while paused plays at once, replacing the music.
    audio.pauseMusic();
    // Changed while paused on purpose: the new volume must apply to the music started next.
    audio.setMusicVolume(1.0f);
    audio.playMusic("voice.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // A missing file still stops what played before, and plays nothing.
    audio.playMusic("no such voice.mp3", false);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    audio.playMusic("Background music.mp3", true);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(DesktopAudio, MusicPlayedOnceFinishesByItself) {
    audio_->playMusic("short.mp3", false);
    EXPECT_TRUE(audio_->isMusicPlaying());
    // About 0.1 s of sound; the dummy device consumes it in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls until the music ends, giving up after ten seconds so that music that never stops fails
    // the check below instead of hanging the run.
    while (audio_->isMusicPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(DesktopAudio, EffectHandlesAreNewEveryPlayAndStopOnlyTheirOwnSound) {
    engine::AudioEngine& audio = *audio_;
    // Looped so that neither effect can end by itself and upset the counts below.
    const auto first = audio.playEffect("click.mp3", true);
    const auto second = audio.playEffect("click.mp3", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(playingEffects(), 2);

    audio.stopEffect(first);
    EXPECT_EQ(playingEffects(), 1);

    // The freed channel now carries a new effect; the old handle must not reach it.
    const auto third = audio.playEffect("click.mp3", true);
    EXPECT_EQ(playingEffects(), 2);
    // A handle already stopped, the same one again, zero and a number never handed out: none may
    // touch a playing sound.
    for (engine::EffectHandle stale : {first, first, 0u, 987654u}) {
        audio.stopEffect(stale);
    }
    EXPECT_EQ(playingEffects(), 2);

    // A missing sound gets a handle of its own but plays nothing.
    const auto missing = audio.playEffect("no such sound.mp3");
    EXPECT_NE(missing, 0u);
    // A set drops duplicates, so a size of 4 shows that all the handles differ, the one for the
    // missing sound included.
    EXPECT_EQ(std::set<engine::EffectHandle>({first, second, third, missing}).size(), 4u);
    EXPECT_EQ(playingEffects(), 2);

    audio.stopEffect(third);
    audio.stopEffect(second);
    EXPECT_EQ(playingEffects(), 0);
}

TEST_F(DesktopAudio, PauseAllKeepsEffectsResumeAllContinuesThemAndNewOnesPlayMeanwhile) {
    engine::AudioEngine& audio = *audio_;
    audio.playEffect("click.mp3", true);
    audio.playEffect("click.mp3", true);
    audio.pauseAllEffects();
    EXPECT_EQ(pausedEffects(), 2);

    const auto during = audio.playEffect("click.mp3", true);
    // Three channels are in use, two of them paused, so pausing everything does not hold back
    // effects started later.
    EXPECT_EQ(playingEffects(), 3);
    EXPECT_EQ(pausedEffects(), 2);

    audio.resumeAllEffects();
    EXPECT_EQ(pausedEffects(), 0);
    EXPECT_EQ(playingEffects(), 3);

    audio.stopAllEffects();
    EXPECT_EQ(playingEffects(), 0);
    audio.stopEffect(during);  // already stopped: harmless
}

TEST_F(DesktopAudio, GainAndPanSetTheChannelAndAreClamped) {
    engine::AudioEngine& audio = *audio_;
    const struct {
        float gain;
        int volume;
    } cases[] = {{0.5f, 64}, {1.0f, 128}, {3.0f, 128}, {-1.0f, 0}};
    for (const auto& c : cases) {
        // Leaves the new effect as the only one in use, so the search below cannot pick up another
        // channel's volume.
        audio.stopAllEffects();
        audio.playEffect("click.mp3", true, 1.0f, 0.0f, c.gain);
        int found = -1;
        // With -1 the call returns the number of channels and changes nothing. The search is
        // needed because a handle does not tell which channel carries its sound.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel)) {
                found = Mix_Volume(channel, -1);
            }
        }
        EXPECT_EQ(found, c.volume) << "gain " << c.gain;
    }
    // Panned effects play (the balance itself is inaudible to the dummy device).
    audio.stopAllEffects();
    audio.playEffect("click.mp3", true, 2.0f, -1.0f);
    audio.playEffect("click.mp3", true, 0.5f, 5.0f);
    EXPECT_EQ(playingEffects(), 2);
}

// The mixer has 32 channels here, so 8 of the 40 effects find none free. They are dropped without
// cutting off a playing one, and their handles are still new and not zero.
TEST_F(DesktopAudio, MoreEffectsThanChannelsDropTheExtraOnesButKeepHandingOutHandles) {
    std::set<engine::EffectHandle> handles;
    for (int i = 0; i < 40; ++i) {
        handles.insert(audio_->playEffect("click.mp3", true));
    }
    EXPECT_EQ(handles.size(), 40u);
    EXPECT_FALSE(handles.contains(0u));
    EXPECT_EQ(playingEffects(), 32);
}

// Does not use the fixture, whose SetUp selects the dummy driver and insists on a real mixer
// device.
TEST(DesktopAudioWithoutDevice, WarnsOnceAndPlaysOnSilently) {
    // Overwrites the variable for the whole process; the fixture sets it again before each of its
    // own tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    auto first = desktop::createDesktopAudio(".");
    auto second = desktop::createDesktopAudio(".");
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(second.get()), nullptr);
    // Position 0 means that the output begins with the warning, so the search from index 1 below
    // finds just a repeat.
    EXPECT_EQ(warnings.find("warning: no audio device: playing on silently"), 0u) << warnings;
    EXPECT_EQ(warnings.find("warning:", 1), std::string::npos) << warnings;
    // Callers need no special case without a device: effects still get a handle, and looped music
    // still counts as playing.
    EXPECT_NE(first->playEffect("click.mp3"), 0u);
    first->playMusic("Background music.mp3", true);
    EXPECT_TRUE(first->isMusicPlaying());
}

}  // namespace
