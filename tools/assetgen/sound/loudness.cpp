// EBU R128 loudness and a simple look-ahead peak limiter.
#include "tools/assetgen/sound/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

constexpr double kGatedBlockSeconds = 0.4;
constexpr double kLimiterHoldSeconds = 0.005;
constexpr double kLimiterReleaseSeconds = 0.05;
// The sample limit starts this far under the true-peak ceiling.
constexpr double kLimiterMarginDb = 0.7;
constexpr int kLevellingRounds = 4;

double toDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -100;
}

}  // namespace

Loudness measureLoudness(const Pcm& pcm) {
    Loudness result;
    if (pcm.samples.empty()) {
        return result;
    }
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(1, static_cast<unsigned long>(pcm.rate),
                     EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!state) {
        return result;
    }
    ebur128_add_frames_float(state.get(), pcm.samples.data(), pcm.samples.size());
    double lufs = -HUGE_VAL;
    if (pcm.seconds() >= kGatedBlockSeconds) {
        ebur128_loudness_global(state.get(), &lufs);
    } else {
        // Too short for a gated block: a click or pop counts as its energy over one
        // block, the silence after it included.
        const std::vector<float> silence(
            static_cast<std::size_t>(kGatedBlockSeconds * pcm.rate) - pcm.samples.size() + 1, 0);
        ebur128_add_frames_float(state.get(), silence.data(), silence.size());
        ebur128_loudness_momentary(state.get(), &lufs);
    }
    result.lufs = std::isfinite(lufs) ? lufs : -100;
    double peak = 0;
    ebur128_true_peak(state.get(), 0, &peak);
    result.truePeakDb = toDb(peak);
    return result;
}

namespace {

// Holds the samples under `ceilingDb`: the gain falls just ahead of a peak and
// recovers slowly, so nothing clicks.
void limit(Pcm& pcm, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    const std::size_t n = pcm.samples.size();
    std::vector<float> wanted(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::abs(pcm.samples[i]);
        if (a > ceiling) {
            wanted[i] = static_cast<float>(ceiling / a);
        }
    }
    const auto hold = static_cast<std::size_t>(kLimiterHoldSeconds * pcm.rate);
    std::vector<float> envelope(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (wanted[i] < 1.0f) {
            const std::size_t from = i > hold ? i - hold : 0;
            for (std::size_t j = from; j <= std::min(n - 1, i + hold); ++j) {
                envelope[j] = std::min(envelope[j], wanted[i]);
            }
        }
    }
    const auto release = static_cast<float>(1.0 / (kLimiterReleaseSeconds * pcm.rate));
    float current = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        current = std::min(envelope[i], current + release);
        pcm.samples[i] *= current;
    }
}

}  // namespace

void levelTo(Pcm& pcm, double lufs, double ceilingDb) {
    // Limiting takes a little loudness away, which the next round makes up; where
    // peaks between the samples still pass the ceiling, the limit comes down further.
    double margin = kLimiterMarginDb;
    for (int round = 0; round < kLevellingRounds; ++round) {
        const Loudness now = measureLoudness(pcm);
        if (now.lufs <= -100) {
            return;
        }
        const auto gain = static_cast<float>(std::pow(10.0, (lufs - now.lufs) / 20));
        for (float& s : pcm.samples) {
            s *= gain;
        }
        limit(pcm, ceilingDb - margin);
        const double peak = measureLoudness(pcm).truePeakDb;
        if (peak <= ceilingDb && round > 0) {
            return;
        }
        margin += std::max(0.0, peak - ceilingDb + 0.1);
    }
}

}  // namespace assetgen
