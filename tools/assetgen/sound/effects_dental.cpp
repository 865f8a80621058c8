// Effects of the dental braces: polisher, brackets, water jet, suction, blower, lamp.
#include "tools/assetgen/sound/effect_recipes.h"

namespace assetgen::recipes {

// One second of a dental polisher's whirr, to be looped: the whine and the noise run
// in whole cycles, so the end meets the start.
Pcm polisher() {
    Noise noise(20);
    Pcm pcm = synth::silence(1.0);
    addTone(pcm, {.seconds = 1.0,
                  .fromHz = 600,
                  .level = 0.3f,
                  .attack = 0,
                  .decay = 0,
                  .harmonic2 = 0.3f,
                  .harmonic3 = 0.2f});
    addNoise(pcm, noise,
             {.seconds = 1.0, .fromHz = 2500, .q = 0.7, .level = 0.35f, .attack = 0, .decay = 0});
    wobble(pcm, 8, 0.25f);
    normalise(pcm, kPeak);
    return pcm;
}

// A bracket pressed onto a tooth: a small plastic click-clack.
Pcm bracketClick() {
    Noise noise(21);
    Pcm pcm = synth::silence(0.15);
    for (const double at : {0.0, 0.05}) {
        addNoise(pcm, noise,
                 {.start = at,
                  .seconds = 0.03,
                  .fromHz = 3000,
                  .q = 3,
                  .level = at == 0 ? 1.0f : 0.6f,
                  .attack = 0.0003,
                  .decay = 0.006});
        addTone(pcm, {.start = at,
                      .seconds = 0.04,
                      .fromHz = 1500,
                      .level = 0.35f,
                      .attack = 0.0005,
                      .decay = 0.01});
    }
    return finished(pcm, 0.0005, 0.02);
}

// A water jet: a bright hiss with droplets spattering, as long as the game's 4.2 s
// gap between two plays while rinsing.
Pcm shower() {
    Noise noise(22);
    constexpr double kSeconds = 4.2;
    Pcm pcm = synth::silence(kSeconds);
    addNoise(pcm, noise,
             {.seconds = kSeconds,
              .filter = kHigh,
              .fromHz = 1500,
              .q = 0.7,
              .level = 0.5f,
              .attack = 0.1,
              .decay = 0});
    addNoise(
        pcm, noise,
        {.seconds = kSeconds, .fromHz = 4000, .q = 0.5, .level = 0.35f, .attack = 0.1, .decay = 0});
    for (int i = 0; i < 120; ++i) {
        const double hz = 1500 + noise.unit() * 2000;
        addTone(pcm, {.start = 0.05 + noise.unit() * (kSeconds - 0.2),
                      .seconds = 0.02,
                      .fromHz = hz,
                      .toHz = hz * 1.3,
                      .level = 0.12f,
                      .attack = 0.001,
                      .decay = 0.006});
    }
    return finished(pcm, 0.1, 0.3);
}

// A dental suction tube slurping water, looped: a low gurgle with rising bubbles.
Pcm suction() {
    Noise noise(23);
    Pcm pcm = synth::silence(1.5);
    addNoise(pcm, noise,
             {.seconds = 1.5,
              .filter = kLow,
              .fromHz = 900,
              .q = 1,
              .level = 0.7f,
              .attack = 0,
              .decay = 0});
    addNoise(pcm, noise,
             {.seconds = 1.5, .fromHz = 1800, .q = 4, .level = 0.25f, .attack = 0, .decay = 0});
    for (int i = 0; i < 24; ++i) {
        const double hz = 300 + noise.unit() * 400;
        addTone(pcm, {.start = 0.02 + noise.unit() * 1.4,
                      .seconds = 0.04,
                      .fromHz = hz,
                      .toHz = hz * 1.8,
                      .level = 0.3f,
                      .attack = 0.002,
                      .decay = 0.015});
    }
    wobble(pcm, 4, 0.3f);
    normalise(pcm, kPeak);
    return pcm;
}

// A dental air blower: a steady rush of air over a faint motor hum, as long as the
// game's 5 s gap between two plays while drying.
Pcm dryer() {
    Noise noise(24);
    constexpr double kSeconds = 5.0;
    Pcm pcm = synth::silence(kSeconds);
    addNoise(
        pcm, noise,
        {.seconds = kSeconds, .fromHz = 1800, .q = 0.6, .level = 0.8f, .attack = 0.15, .decay = 0});
    addNoise(pcm, noise,
             {.seconds = kSeconds,
              .filter = kHigh,
              .fromHz = 5000,
              .q = 0.7,
              .level = 0.2f,
              .attack = 0.15,
              .decay = 0});
    addTone(pcm, {.seconds = kSeconds,
                  .fromHz = 150,
                  .level = 0.08f,
                  .attack = 0.15,
                  .decay = 0,
                  .harmonic2 = 0.4f});
    return finished(pcm, 0.15, 0.4);
}

// A curing lamp switching on: two soft electronic beeps over a low hum.
Pcm curingLight() {
    Pcm pcm = synth::silence(0.7);
    addTone(pcm, {.seconds = 0.15, .fromHz = 1760, .level = 0.45f, .attack = 0.005, .decay = 0});
    addTone(pcm, {.start = 0.25,
                  .seconds = 0.2,
                  .fromHz = 2093,
                  .level = 0.45f,
                  .attack = 0.005,
                  .decay = 0});
    addTone(pcm, {.seconds = 0.7,
                  .fromHz = 100,
                  .level = 0.08f,
                  .attack = 0.02,
                  .decay = 0,
                  .harmonic2 = 0.3f});
    return finished(pcm, 0.005, 0.1);
}

// An archwire clipped into a bracket: a click and a small metallic ping.
Pcm wireClip() {
    Noise noise(25);
    Pcm pcm = synth::silence(0.4);
    for (const double at : {0.0, 0.08}) {
        addNoise(pcm, noise,
                 {.start = at,
                  .seconds = 0.02,
                  .fromHz = 4000,
                  .q = 3,
                  .level = 0.8f,
                  .attack = 0.0003,
                  .decay = 0.004});
    }
    addTone(pcm, {.start = 0.08,
                  .seconds = 0.3,
                  .fromHz = 2600,
                  .level = 0.4f,
                  .attack = 0.001,
                  .decay = 0.12,
                  .harmonic2 = 0.1f});
    addTone(pcm, {.start = 0.08,
                  .seconds = 0.2,
                  .fromHz = 3900,
                  .level = 0.2f,
                  .attack = 0.001,
                  .decay = 0.07});
    return finished(pcm, 0.0005, 0.05);
}

}  // namespace assetgen::recipes
