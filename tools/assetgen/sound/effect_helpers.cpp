// The building steps the effect recipes share: levelling, buzz, wobble and crackle.
#include <cmath>

#include "tools/assetgen/sound/effect_recipes.h"

namespace assetgen::recipes {

// Adds layered voices to a sample buffer, modulates the loudness of what it holds, and finishes it
// with fades and levelling. Voices mix into the same buffer, so their levels matter relative to
// one another until finished sets the peak. Order counts: wobble scales only samples already
// present, and levelling follows the fades so that the peak is set on the faded sound.
Pcm finished(Pcm pcm, double fadeIn, double fadeOut) {
    synth::fadeEdges(pcm, fadeIn, fadeOut);
    normalise(pcm, kPeak);
    return pcm;
}

void addBuzz(Pcm& pcm, double start, double seconds, double hz, int partials, float level) {
    for (int n = 1; n <= partials; ++n) {
        // Level 0.6 gives partials of 0.6, 0.3, 0.2 and so on.
        addTone(pcm, {.start = start,
                      .seconds = seconds,
                      .fromHz = hz * n,
                      .level = level / static_cast<float>(n),
                      .attack = 0.01,
                      .decay = 0});
    }
}

void wobble(Pcm& pcm, double hz, float depth) {
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        // The gain starts each cycle at 1 and dips to 1 - depth halfway: depth 0.3 swings between
        // 1 and 0.7.
        pcm.samples[i] *=
            1.0f - depth * 0.5f * static_cast<float>(1.0 - std::cos(synth::kTwoPi * hz * t));
    }
}

void addCrackle(Pcm& pcm, Noise& noise, double start, double seconds, int count, double lowHz,
                double highHz, float level) {
    for (int i = 0; i < count; ++i) {
        const double at = start + noise.unit() * seconds;
        const double hz = lowHz + noise.unit() * (highHz - lowHz);
        addNoise(pcm, noise,
                 {.start = at,
                  .seconds = 0.006,
                  .filter = kBand,
                  .fromHz = hz,
                  .q = 3,
                  .level = level * static_cast<float>(0.5 + 0.5 * noise.unit()),
                  .attack = 0.0003,
                  .decay = 0.0015});
    }
}

}  // namespace assetgen::recipes
