// Effects of the laser hair removal: foam can, rubbing, razor, ointment, clock, laser.
#include <cstdint>

#include "tools/assetgen/sound/effect_recipes.h"

namespace assetgen::recipes {

// A spray can shaken four times: each stroke a hiss with the ball rattling inside.
Pcm bottleShake() {
    Noise noise(5);
    Pcm pcm = synth::silence(0.9);
    for (int i = 0; i < 4; ++i) {
        const double at = 0.22 * i;
        addNoise(pcm, noise,
                 {.start = at,
                  .seconds = 0.16,
                  .fromHz = 3500,
                  .toHz = 2800,
                  .q = 2,
                  .level = 0.5f,
                  .attack = 0.01,
                  .decay = 0.04});
        for (int k = 0; k < 3; ++k) {
            const double hz = 2400 + noise.unit() * 900;
            addTone(pcm, {.start = at + 0.02 + 0.035 * k + noise.unit() * 0.01,
                          .seconds = 0.02,
                          .fromHz = hz,
                          .level = 0.5f,
                          .attack = 0.0005,
                          .decay = 0.004});
        }
    }
    return finished(pcm);
}

namespace {

// Two strokes back and forth; lower corners make a softer, duller cloth rub.
Pcm strokes(std::uint64_t seed, double stroke, double lowHz, double highHz) {
    Noise noise(seed);
    Pcm pcm = synth::silence(2 * stroke + 0.05);
    addNoise(pcm, noise,
             {.seconds = stroke,
              .fromHz = lowHz,
              .toHz = highHz,
              .q = 0.7,
              .level = 0.8f,
              .attack = stroke * 0.3,
              .decay = stroke * 0.35});
    addNoise(pcm, noise,
             {.start = stroke,
              .seconds = stroke,
              .fromHz = highHz,
              .toHz = lowHz,
              .q = 0.7,
              .level = 0.7f,
              .attack = stroke * 0.3,
              .decay = stroke * 0.35});
    return finished(pcm, 0.01, 0.05);
}

}  // namespace

Pcm rub() {
    return strokes(6, 0.38, 800, 1500);
}
Pcm towelRub() {
    return strokes(7, 0.55, 450, 900);
}

// An electric razor: a buzzing motor and the crisp hiss of cut hair.
Pcm razor() {
    Noise noise(8);
    Pcm pcm = synth::silence(0.5);
    addBuzz(pcm, 0, 0.5, 130, 12, 0.35f);
    addNoise(pcm, noise,
             {.seconds = 0.5,
              .filter = kHigh,
              .fromHz = 5000,
              .q = 0.7,
              .level = 0.2f,
              .attack = 0.02,
              .decay = 0});
    wobble(pcm, 30, 0.3f);
    return finished(pcm, 0.015, 0.05);
}

// Ointment squeezed from a tube: a wet squelch with two little bubbles.
Pcm squeeze() {
    Noise noise(9);
    Pcm pcm = synth::silence(0.7);
    addNoise(pcm, noise,
             {.seconds = 0.6,
              .fromHz = 380,
              .toHz = 950,
              .q = 3,
              .level = 1.0f,
              .attack = 0.06,
              .decay = 0.2});
    for (const double at : {0.12, 0.36}) {
        addTone(pcm, {.start = at,
                      .seconds = 0.07,
                      .fromHz = 750,
                      .toHz = 320,
                      .level = 0.3f,
                      .attack = 0.003,
                      .decay = 0.03});
    }
    return finished(pcm, 0.005, 0.08);
}

// One second of tick-tock, to be looped: the tick higher, the tock lower.
Pcm clock() {
    Noise noise(10);
    Pcm pcm = synth::silence(1.0);
    const struct { double at, hz; } beats[] = {{0.05, 3300}, {0.55, 2200}};
    for (const auto& beat : beats) {
        addNoise(pcm, noise,
                 {.start = beat.at,
                  .seconds = 0.03,
                  .fromHz = beat.hz,
                  .q = 6,
                  .level = 1.0f,
                  .attack = 0.0003,
                  .decay = 0.006});
        addTone(pcm, {.start = beat.at,
                      .seconds = 0.03,
                      .fromHz = beat.hz * 0.9,
                      .level = 0.3f,
                      .attack = 0.0005,
                      .decay = 0.005});
    }
    normalise(pcm, kPeak);
    return pcm;
}

// A soft "pew": a falling chirp with a lower echo, friendly rather than harsh.
Pcm laser() {
    Noise noise(11);
    Pcm pcm = synth::silence(0.5);
    addTone(pcm, {.seconds = 0.35,
                  .fromHz = 2400,
                  .toHz = 380,
                  .level = 0.6f,
                  .attack = 0.003,
                  .decay = 0.14,
                  .harmonic2 = 0.3f});
    addTone(pcm, {.start = 0.04,
                  .seconds = 0.4,
                  .fromHz = 1200,
                  .toHz = 190,
                  .level = 0.3f,
                  .attack = 0.003,
                  .decay = 0.15});
    addNoise(pcm, noise,
             {.seconds = 0.02,
              .filter = kHigh,
              .fromHz = 6000,
              .q = 0.7,
              .level = 0.3f,
              .attack = 0.0005,
              .decay = 0.006});
    return finished(pcm, 0.001, 0.05);
}

}  // namespace assetgen::recipes
