/*
 * Checks the audio engine that keeps a log of the calls made to it. Most tests hold a recorder,
 * make their calls through an AudioEngine reference as a scene would, then read the result back
 * from the recorder's call list or trace lines. Others look at state that outlives a single call:
 * playing or paused, the volume asked for, and the player's levels laid over it. The current
 * engine is shared by the whole process, so the test that sets it also puts it back to null.
 */
#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

using engine::AudioCall;

// The listener gathers trace lines while the calls happen and the log is read at the end. Both
// must equal the same list, so a listener call that is skipped, doubled or out of order fails.
TEST(RecordingAudio, RecordsEveryCallInOrderWithTheGameTime) {
    double now = 0;
    // The clock captures now by reference, so assigning to now below moves the recorder's time.
    engine::RecordingAudio rec([&] { return now; });
    engine::AudioEngine& audio = rec;
    std::vector<std::string> heard;
    rec.setListener([&](const AudioCall& call) { heard.push_back(call.traceLine()); });

    audio.playMusic("Background music.mp3", true);
    audio.setMusicVolume(0.3f);
    audio.setMusicVolume(1.0f);
    audio.pauseMusic();
    audio.resumeMusic();
    now = 1.5;
    const auto tap = audio.playEffect("click.mp3");
    const auto rub = audio.playEffect("rub.mp3", true, 1.2f, -0.5f, 0.8f);
    audio.stopEffect(rub);
    now = 2.25;
    audio.stopMusic();
    audio.playMusic("LG_1.mp3", false);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();

    // The handles are pasted in from the values returned above, so the test does not fix how they
    // are numbered. Whole volumes print without decimals: 1.0f gives "music volume 1".
    const std::vector<std::string> expected = {
        "music play Background music.mp3 loop",
        "music volume 0.3",
        "music volume 1",
        "music pause",
        "music resume",
        "effect play click.mp3 " + std::to_string(tap),
        "effect play rub.mp3 " + std::to_string(rub) + " loop",
        "effect stop " + std::to_string(rub),
        "music stop",
        "music play LG_1.mp3 once",
        "effect pauseall",
        "effect resumeall",
        "effect stopall"};
    EXPECT_EQ(rec.traceLines(), expected);
    EXPECT_EQ(heard, expected);

    const auto& calls = rec.calls();
    // Call 4 is the resume, the last one before now became 1.5; call 5 is the click, and call 8
    // the music stop at 2.25.
    EXPECT_EQ(calls[4].time, 0);
    EXPECT_EQ(calls[5].time, 1.5);
    EXPECT_EQ(calls[8].time, 2.25);
    // The trace drops pitch, pan and gain; the record keeps them for tests that care.
    EXPECT_FLOAT_EQ(calls[6].pitch, 1.2f);
    EXPECT_FLOAT_EQ(calls[6].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[6].gain, 0.8f);
    EXPECT_FLOAT_EQ(calls[5].pitch, 1);
    EXPECT_FLOAT_EQ(calls[5].pan, 0);
    EXPECT_FLOAT_EQ(calls[5].gain, 1);

    rec.clearCalls();
    EXPECT_TRUE(rec.calls().empty());
}

TEST(RecordingAudio, EveryEffectPlayGetsANewNonZeroHandle) {
    engine::RecordingAudio rec;
    engine::AudioEngine& audio = rec;
    std::set<engine::EffectHandle> seen;
    for (int i = 0; i < 100; ++i) {
        const auto handle = audio.playEffect(i % 2 ? "a.mp3" : "missing.mp3");
        EXPECT_NE(handle, 0u);
        // The insert reports false for a handle already in the set. Each handle is stopped before
        // the next play, so this also rules out reusing a finished one.
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " given twice";
        audio.stopEffect(handle);
        audio.stopEffect(handle);  // stopping a finished handle again is harmless
    }
    // Zero, which no play may return, and an arbitrary number must both be accepted quietly;
    // returning normally is the whole check.
    audio.stopEffect(0);
    audio.stopEffect(123456);
}

TEST(RecordingAudio, MusicStateFollowsPlayPauseResumeAndStop) {
    engine::RecordingAudio rec;
    engine::AudioEngine& audio = rec;
    EXPECT_FALSE(audio.isMusicPlaying());

    // Nothing playing: pause and resume must not start anything.
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("voice.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());  // recorded music plays until stopped
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    // A new file while paused plays at once.
    audio.pauseMusic();
    audio.playMusic("Background music.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // The stop must also drop anything a resume could bring back.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(RecordingAudio, VolumeDefaultsToOneIsKeptAcrossPlaysAndIsClamped) {
    engine::RecordingAudio rec;
    engine::AudioEngine& audio = rec;
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    audio.setMusicVolume(0.1f);
    EXPECT_EQ(rec.calls().back().traceLine(), "music volume 0.1");
    audio.playMusic("Background music.mp3", true);
    audio.stopMusic();
    EXPECT_EQ(audio.musicVolume(), 0.1f);

    // NaN compares false with everything, so a clamp built on comparisons can let it through; here
    // it must come out as 0.
    const struct { float asked, kept; } cases[] = {{1.5f, 1}, {-0.2f, 0}, {NAN, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        audio.setMusicVolume(c.asked);
        EXPECT_EQ(audio.musicVolume(), c.kept) << c.asked;
    }
    // The record keeps what the game asked for.
    EXPECT_EQ(rec.calls()[3].traceLine(), "music volume 1.5");
}

TEST(CurrentAudioEngine, IsSilentUntilSetAndGoesBackToSilentOnNull) {
    EXPECT_NE(engine::audio().playEffect("click.mp3"), 0u);

    auto rec = std::make_shared<engine::RecordingAudio>();
    engine::setAudioEngine(rec);
    engine::audio().playMusic("Background music.mp3", true);
    EXPECT_TRUE(engine::audio().isMusicPlaying());

    // The local pointer keeps the recorder alive after the switch, so its log can still be read.
    // The single line expected there shows that the stop below no longer reaches it.
    engine::setAudioEngine(nullptr);
    EXPECT_FALSE(engine::audio().isMusicPlaying());
    engine::audio().stopMusic();
    EXPECT_EQ(rec->traceLines(), std::vector<std::string>{"music play Background music.mp3 loop"});
}

}  // namespace

namespace {

// The scenes ask for 0.3 and 1; the player's levels come on top, by what the channel plays.
TEST(PlayerLevels, ScaleTheMusicByWhatTheChannelPlaysAndEveryEffectAtOnce) {
    engine::RecordingAudio rec;
    engine::AudioEngine& audio = rec;
    // Names the file that counts as music. While it plays the first level applies, 0.3 * 0.5 =
    // 0.15; another file on the channel takes the second, 1 * 0.25 = 0.25.
    audio.setMusicFile("Background music.mp3");
    audio.setPlayerLevels(0.5f, 0.25f);
    audio.playMusic("Background music.mp3", true);
    audio.setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.heardMusicVolume(), 0.15f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);  // as the scene asked
    audio.setMusicVolume(1.0f);
    audio.playMusic("perfect.mp3", false);  // a voice-over on the same channel
    EXPECT_FLOAT_EQ(audio.heardMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effectLevel(), 0.25f);

    audio.setPlayerLevels(0, 0);
    EXPECT_EQ(audio.heardMusicVolume(), 0);
    EXPECT_EQ(audio.effectLevel(), 0);
    audio.playMusic("Background music.mp3", true);
    audio.setMusicVolume(0.3f);
    EXPECT_EQ(audio.heardMusicVolume(), 0);
    // The calls are recorded as the scenes made them.
    EXPECT_EQ(rec.traceLines().back(), "music volume 0.3");
}

}  // namespace
