// Effects of the menus and of every scene: taps, the panel whoosh and the completion.
#include "tools/assetgen/sound/effect_recipes.h"

namespace assetgen::recipes {

// Builds four short sounds by the same path: allocate silence of a fixed length, mix in enveloped
// tones and filtered noise at chosen start times, then return the result of finished, which fades
// and levels it. Each function seeds its own noise source, so the order of draws from it is part
// of the sound. Layer levels set only the balance, since the final levelling fixes the loudness.
Pcm click() {
    Noise noise(1);
    Pcm pcm = synth::silence(0.07);
    addTone(pcm, {.seconds = 0.04,
                  .fromHz = 2200,
                  .toHz = 1700,
                  .level = 0.6f,
                  .attack = 0.0005,
                  .decay = 0.008});
    addNoise(pcm, noise,
             {.seconds = 0.02,
              .fromHz = 4000,
              .q = 1.2,
              .level = 0.9f,
              .attack = 0.0003,
              .decay = 0.004});
    return finished(pcm, 0.0005, 0.01);
}

// A round, bouncy button press: a pop and a rising blip.
Pcm pop() {
    Noise noise(2);
    Pcm pcm = synth::silence(0.28);
    addTone(pcm, {.seconds = 0.12,
                  .fromHz = 450,
                  .toHz = 1300,
                  .level = 0.7f,
                  .attack = 0.002,
                  .decay = 0.05,
                  .harmonic2 = 0.2f});
    // The blip enters at 0.07 s, while the first tone still runs to 0.12 s, so the two merge into
    // one bounce. It ends at 0.27 s, just inside the 0.28 s buffer.
    addTone(pcm, {.start = 0.07,
                  .seconds = 0.2,
                  .fromHz = 900,
                  .toHz = 1800,
                  .level = 0.45f,
                  .attack = 0.002,
                  .decay = 0.06,
                  .harmonic2 = 0.15f});
    addNoise(pcm, noise,
             {.seconds = 0.012,
              .fromHz = 2500,
              .q = 1,
              .level = 0.5f,
              .attack = 0.0003,
              .decay = 0.003});
    return finished(pcm, 0.0005);
}

// A bright rising arpeggio (C E G C) of bell tones with a sparkle on top.
Pcm completion() {
    Noise noise(3);
    Pcm pcm = synth::silence(1.2);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start 0.09 s apart and overlap. The last starts at 0.27 s and lasts 0.83 s, ending
        // at 1.1 s, exactly where the 0.1 s closing fade of the 1.2 s buffer begins.
        addTone(pcm, {.start = 0.09 * i,
                      .seconds = last ? 1.1 - 0.27 : 0.6,
                      .fromHz = notes[i],
                      .level = 0.5f,
                      .attack = 0.003,
                      .decay = last ? 0.4 : 0.18,
                      .harmonic2 = 0.25f,
                      .harmonic3 = 0.08f});
    }
    for (int i = 0; i < 10; ++i) {
        const double hz = 3000 + noise.unit() * 2500;
        // The latest sparkle starts before 0.85 s and is over by 0.97 s, clear of the closing
        // fade.
        addTone(pcm, {.start = 0.25 + noise.unit() * 0.6,
                      .seconds = 0.12,
                      .fromHz = hz,
                      .level = 0.08f,
                      .attack = 0.002,
                      .decay = 0.03});
    }
    return finished(pcm, 0.001, 0.1);
}

// Air rushing past: band-passed noise that swells and sweeps up.
Pcm whoosh() {
    Noise noise(4);
    Pcm pcm = synth::silence(0.6);
    // The attack takes half of the 0.6 s, which makes the swell.
    addNoise(pcm, noise,
             {.seconds = 0.6,
              .fromHz = 300,
              .toHz = 2200,
              .q = 0.9,
              .level = 1.0f,
              .attack = 0.3,
              .decay = 0.12});
    addNoise(pcm, noise,
             {.start = 0.15,
              .seconds = 0.4,
              .filter = kHigh,
              .fromHz = 3000,
              .toHz = 5000,
              .q = 0.7,
              .level = 0.25f,
              .attack = 0.2,
              .decay = 0.08});
    return finished(pcm, 0.01, 0.08);
}

}  // namespace assetgen::recipes
