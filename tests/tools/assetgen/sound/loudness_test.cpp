// Levelling: a sound lands on the loudness asked for however loud it came out of the
// synthesiser, and its sharp peaks are held under the ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/sound/loudness.h"

namespace assetgen {
namespace {

// Two seconds of a soft hum with a loud click every quarter second: the kind of sound
// whose peaks would pass the ceiling once its loudness is raised.
Pcm humWithClicks(float level) {
    Pcm pcm;
    pcm.samples.resize(static_cast<std::size_t>(pcm.rate * 2));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = static_cast<double>(i) / pcm.rate;
        pcm.samples[i] = level * static_cast<float>(0.2 * std::sin(2 * M_PI * 220 * t));
        if (i % (pcm.rate / 4) < 20) {
            pcm.samples[i] = level * (i % 2 == 0 ? 1.0f : -1.0f);
        }
    }
    return pcm;
}

TEST(Loudness, QuietAndLoudTakesLandOnTheTargetUnderTheCeiling) {
    for (const float level : {0.02f, 0.3f, 1.0f}) {
        Pcm pcm = humWithClicks(level);
        levelTo(pcm, -18, -1.8);
        const Loudness after = measureLoudness(pcm);
        EXPECT_NEAR(after.lufs, -18, 0.5) << level;
        EXPECT_LE(after.truePeakDb, -1.8) << level;
    }
}

TEST(Loudness, ShortClicksAreMeasuredAndSilenceStaysSilent) {
    Pcm click;
    click.samples.assign(1500, 0.0f);
    for (std::size_t i = 0; i < 200; ++i) {
        click.samples[i] = i % 2 == 0 ? 0.5f : -0.5f;
    }
    EXPECT_GT(measureLoudness(click).lufs, -40);
    Pcm silence;
    silence.samples.assign(22050, 0.0f);
    levelTo(silence, -18);
    EXPECT_EQ(measureLoudness(silence).lufs, -100);
    for (const float s : silence.samples) {
        ASSERT_EQ(s, 0.0f);
    }
}

}  // namespace
}  // namespace assetgen
