// The synthesised effects and the menu music, checked on their sample buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "sound_test_support.h"
#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/pcm.h"

namespace assetgen {
namespace {

using testing::peak;
using testing::rms;

// Loudness over a window: a sound that "goes on" has no silent stretch inside it.
float quietestWindow(const Pcm& pcm, double seconds) {
    const auto window = static_cast<std::size_t>(seconds * pcm.rate);
    float quietest = 1;
    for (std::size_t start = 0; start + window <= pcm.samples.size(); start += window) {
        Pcm part;
        part.samples.assign(pcm.samples.begin() + static_cast<std::ptrdiff_t>(start),
                            pcm.samples.begin() + static_cast<std::ptrdiff_t>(start + window));
        quietest = std::min(quietest, rms(part));
    }
    return quietest;
}

float largestStep(const Pcm& pcm) {
    float largest = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i) {
        largest = std::max(largest, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    }
    return largest;
}

TEST(Effects, EveryRecipeIsAudibleShortAndWithinFullScale) {
    ASSERT_FALSE(effectRecipes().empty());
    for (const auto name : effectRecipes()) {
        Pcm pcm;
        ASSERT_TRUE(synthesiseEffect(name, pcm)) << name;
        EXPECT_EQ(pcm.rate, 22050) << name;
        EXPECT_GE(pcm.seconds(), 0.05) << name;
        EXPECT_LE(pcm.seconds(), 5.0) << name;
        EXPECT_GT(rms(pcm), 0.02f) << name << " is (almost) silent";
        EXPECT_LE(peak(pcm), 0.81f) << name << " is too loud";
        EXPECT_GE(peak(pcm), 0.79f) << name << " is not levelled";
    }
}

TEST(Effects, SameRecipeGivesTheSameSamples) {
    for (const auto name : effectRecipes()) {
        Pcm first, second;
        synthesiseEffect(name, first);
        synthesiseEffect(name, second);
        EXPECT_EQ(first.samples, second.samples) << name;
    }
}

TEST(Effects, UnknownRecipeIsRefused) {
    Pcm pcm;
    EXPECT_FALSE(synthesiseEffect("kazoo", pcm));
}

// The game loops these, plays the shower every 4.2 s and the dryer every 5 s while the
// tool moves, so their lengths are what keeps the sound continuous.
TEST(Effects, TimedAndLoopedSoundsLastAsLongAsTheGameExpectsWithoutGaps) {
    const struct {
        const char* recipe;
        double seconds;
        double edges;  // fade-in and fade-out left out of the gap check; loops have none
    } cases[] = {
        {"polisher", 1.0, 0}, {"suction", 1.5, 0},  {"shower", 4.2, 0.4},
        {"dryer", 5.0, 0.5},  {"razor", 0.5, 0.05},
    };
    for (const auto& c : cases) {
        Pcm pcm;
        ASSERT_TRUE(synthesiseEffect(c.recipe, pcm)) << c.recipe;
        EXPECT_NEAR(pcm.seconds(), c.seconds, 1.0 / pcm.rate) << c.recipe;
        const auto edge = static_cast<std::ptrdiff_t>(c.edges * pcm.rate);
        Pcm inner;
        inner.samples.assign(pcm.samples.begin() + edge, pcm.samples.end() - edge);
        EXPECT_GT(quietestWindow(inner, 0.05), 0.02f) << c.recipe << " drops out";
    }
}

TEST(Effects, ClockTicksTwicePerLoop) {
    Pcm pcm;
    ASSERT_TRUE(synthesiseEffect("clock", pcm));
    EXPECT_NEAR(pcm.seconds(), 1.0, 1.0 / pcm.rate);
    // A tick is a loud onset after a tenth of a second below the threshold.
    int ticks = 0;
    std::ptrdiff_t lastLoud = -pcm.rate;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(pcm.samples.size()); ++i) {
        if (std::abs(pcm.samples[static_cast<std::size_t>(i)]) > 0.3f) {
            ticks += i - lastLoud > pcm.rate / 10 ? 1 : 0;
            lastLoud = i;
        }
    }
    EXPECT_EQ(ticks, 2);
}

TEST(Music, LoopsWithoutASeamAndStaysUnderAMinute) {
    const Pcm music = backgroundMusic();
    EXPECT_NEAR(music.seconds(), 32.0, 0.001);
    EXPECT_GT(rms(music), 0.05f);
    EXPECT_LE(peak(music), 0.71f);
    // The jump from the last sample back to the first is no bigger than the music's own
    // steps from one sample to the next.
    const float seam = std::abs(music.samples.front() - music.samples.back());
    EXPECT_LE(seam, largestStep(music));
    // And the music plays on across the loop point: the last and first tenth of a second
    // are not silent.
    Pcm ends;
    const auto tenth = static_cast<std::ptrdiff_t>(music.rate / 10);
    ends.samples.assign(music.samples.end() - tenth, music.samples.end());
    ends.samples.insert(ends.samples.end(), music.samples.begin(), music.samples.begin() + tenth);
    EXPECT_GT(rms(ends), 0.02f);
}

TEST(Music, IsTheSameEveryTime) {
    EXPECT_EQ(backgroundMusic().samples, backgroundMusic().samples);
}

TEST(Wav, WritesAndReadsBackSixteenBitMono) {
    testing::TempFolder folder;
    Pcm pcm;
    pcm.rate = 16000;
    pcm.samples = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, 0.25f};
    const auto path = folder.path() / "t.wav";
    ASSERT_EQ(writeWav(pcm, path), "");
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2 * pcm.samples.size());
    Pcm back;
    ASSERT_EQ(readWav(path, back), "");
    EXPECT_EQ(back.rate, 16000);
    ASSERT_EQ(back.samples.size(), pcm.samples.size());
    const float expected[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};  // clipped
    for (std::size_t i = 0; i < back.samples.size(); ++i) {
        EXPECT_NEAR(back.samples[i], expected[i], 1.0f / 16384) << i;
    }
}

TEST(Pcm, TrimSilenceKeepsTheAskedMarginsAroundTheSound) {
    Pcm pcm;
    pcm.rate = 100;
    pcm.samples.assign(100, 0.001f);
    pcm.samples[40] = 0.5f;
    pcm.samples[59] = -0.5f;
    trimSilence(pcm, 0.01f, 0.05, 0.1);
    ASSERT_EQ(pcm.samples.size(), 5u + 20u + 10u);
    EXPECT_EQ(pcm.samples[5], 0.5f);
    EXPECT_EQ(pcm.samples[24], -0.5f);

    // Margins wider than the quiet parts keep everything; silence stays as it is.
    Pcm edge;
    edge.rate = 100;
    edge.samples = {0.5f, 0.0f, 0.5f};
    trimSilence(edge, 0.01f, 1.0, 1.0);
    EXPECT_EQ(edge.samples.size(), 3u);
    Pcm quiet;
    quiet.rate = 100;
    quiet.samples.assign(10, 0.0f);
    trimSilence(quiet, 0.01f, 0.0, 0.0);
    EXPECT_EQ(quiet.samples.size(), 10u);
}

TEST(Wav, RefusesWhatIsNotSixteenBitPcm) {
    testing::TempFolder folder;
    const auto path = folder.path() / "bad.wav";
    std::ofstream(path, std::ios::binary) << "not a sound at all";
    Pcm pcm;
    EXPECT_NE(readWav(path, pcm), "");
    EXPECT_NE(readWav(folder.path() / "missing.wav", pcm), "");
}

}  // namespace
}  // namespace assetgen
