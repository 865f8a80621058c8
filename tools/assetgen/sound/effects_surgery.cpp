// Effects of the operations: clips, stapler, gas, scissors, cautery, syringe, bandage.
#include "tools/assetgen/sound/effect_recipes.h"

namespace assetgen::recipes {

// A rubber band: a snap, then a short twang.
Pcm elasticBand() {
    // The noise source feeds only the snap; the twang is a pure tone with harmonics.
    Noise noise(12);
    Pcm pcm = synth::silence(0.35);
    addNoise(
        pcm, noise,
        {.seconds = 0.02, .fromHz = 2500, .q = 1, .level = 1.0f, .attack = 0.0003, .decay = 0.004});
    // The twang starts 5 ms after the snap, so the snap's edge is heard first. Its pitch sags from
    // 240 to 180 Hz, and it ends at 0.335 s, inside the 0.35 s buffer.
    addTone(pcm, {.start = 0.005,
                  .seconds = 0.33,
                  .fromHz = 240,
                  .toHz = 180,
                  .level = 0.55f,
                  .attack = 0.002,
                  .decay = 0.08,
                  .harmonic2 = 0.35f,
                  .harmonic3 = 0.15f});
    // The opening fade is only 0.5 ms because the snap sits at the very start and a longer one
    // would blunt it.
    return finished(pcm, 0.0005, 0.04);
}

// A surgical stapler: the press, a metallic click and the "chunk" of the staple.
Pcm stapler() {
    Noise noise(13);
    Pcm pcm = synth::silence(0.45);
    // The press falls in pitch and ends at 0.12 s, the moment the click begins.
    addTone(pcm, {.seconds = 0.12,
                  .fromHz = 160,
                  .toHz = 70,
                  .level = 0.7f,
                  .attack = 0.003,
                  .decay = 0.04});
    addNoise(pcm, noise,
             {.start = 0.12,
              .seconds = 0.05,
              .fromHz = 5000,
              .q = 4,
              .level = 1.0f,
              .attack = 0.0003,
              .decay = 0.01});
    // This tone and the next start with the click noise, so all three are heard as one hit. Their
    // frequencies, 3100 and 4700 Hz, are not whole multiples of a common audible note, which makes
    // the ring metallic instead of musical.
    addTone(pcm, {.start = 0.12,
                  .seconds = 0.1,
                  .fromHz = 3100,
                  .level = 0.25f,
                  .attack = 0.0005,
                  .decay = 0.02});
    addTone(pcm, {.start = 0.12,
                  .seconds = 0.1,
                  .fromHz = 4700,
                  .level = 0.15f,
                  .attack = 0.0005,
                  .decay = 0.015});
    // The chunk follows the click by 10 ms and is over at 0.29 s, well before the closing fade
    // starts at 0.4 s.
    addTone(pcm, {.start = 0.13,
                  .seconds = 0.16,
                  .fromHz = 120,
                  .toHz = 60,
                  .level = 0.6f,
                  .attack = 0.002,
                  .decay = 0.05});
    return finished(pcm, 0.001, 0.05);
}

// Gas flowing into a balloon: a steady hiss whose pitch climbs as it fills.
Pcm inflate() {
    Noise noise(14);
    Pcm pcm = synth::silence(2.0);
    // The hiss fills the whole buffer with no decay of its own, so its ending comes from the 0.3 s
    // fade in finished.
    addNoise(pcm, noise,
             {.seconds = 2.0,
              .fromHz = 500,
              .toHz = 1800,
              .q = 1.5,
              .level = 1.0f,
              .attack = 0.3,
              .decay = 0});
    // A very faint tone, at 0.04 against the hiss's 1.0, climbs almost an octave along with it and
    // makes the rise easier to hear as pitch.
    addTone(pcm, {.seconds = 2.0,
                  .fromHz = 170,
                  .toHz = 330,
                  .level = 0.04f,
                  .attack = 0.4,
                  .decay = 0,
                  .harmonic2 = 0.3f});
    return finished(pcm, 0.05, 0.3);
}

// Scissors: two crisp metallic snips.
Pcm snip() {
    Noise noise(15);
    Pcm pcm = synth::silence(0.45);
    // Each snip lasts 0.11 s from its start, so the first is over before the second begins at 0.2
    // s, and the second ends at 0.31 s.
    for (const double at : {0.0, 0.2}) {
        addNoise(pcm, noise,
                 {.start = at,
                  .seconds = 0.04,
                  .filter = kHigh,
                  .fromHz = 3000,
                  .q = 0.7,
                  .level = 0.3f,
                  .attack = 0.01,
                  .decay = 0.01});
        // The blades meet 30 ms into the snip, overlapping the last 10 ms of the softer sliding
        // noise above.
        addNoise(pcm, noise,
                 {.start = at + 0.03,
                  .seconds = 0.06,
                  .fromHz = 6000,
                  .q = 3,
                  .level = 1.0f,
                  .attack = 0.0003,
                  .decay = 0.015});
        // Shares its start with the noise burst so that the ring and the clack read as one impact;
        // moving one means moving both.
        addTone(pcm, {.start = at + 0.03,
                      .seconds = 0.08,
                      .fromHz = 4200,
                      .toHz = 3800,
                      .level = 0.25f,
                      .attack = 0.0005,
                      .decay = 0.015});
    }
    return finished(pcm, 0.002, 0.05);
}

// An electrocautery pen: a mains buzz with the sizzle and crackle of sealing.
Pcm cautery() {
    Noise noise(16);
    Pcm pcm = synth::silence(1.0);
    // Ten partials of 100 Hz reach up to 1000 Hz, at levels from 0.3 down to 0.03, which leaves
    // the range above 2500 Hz to the crackle.
    addBuzz(pcm, 0, 1.0, 100, 10, 0.3f);
    addNoise(pcm, noise,
             {.seconds = 1.0,
              .filter = kHigh,
              .fromHz = 4000,
              .q = 0.7,
              .level = 0.15f,
              .attack = 0.05,
              .decay = 0});
    // The clicks start between 0.05 and 0.9 s. The closing fade begins at 0.85 s, so the latest
    // ones die away with the buzz.
    addCrackle(pcm, noise, 0.05, 0.85, 40, 2500, 6000, 0.9f);
    return finished(pcm, 0.03, 0.15);
}

// A soft smear of gel or cream across skin.
Pcm smear() {
    Noise noise(17);
    Pcm pcm = synth::silence(0.35);
    addNoise(pcm, noise,
             {.seconds = 0.35,
              .fromHz = 1200,
              .toHz = 700,
              .q = 0.8,
              .level = 0.8f,
              .attack = 0.08,
              .decay = 0.12});
    // The low layer gives the smear body and stops 0.05 s before the brighter one, just as the
    // closing fade begins.
    addNoise(pcm, noise,
             {.seconds = 0.3,
              .filter = kLow,
              .fromHz = 500,
              .q = 0.7,
              .level = 0.3f,
              .attack = 0.06,
              .decay = 0.1});
    return finished(pcm, 0.01, 0.05);
}

// A syringe: the click of the plunger and the gentle hiss of the press.
Pcm injection() {
    Noise noise(18);
    Pcm pcm = synth::silence(0.7);
    addTone(pcm,
            {.seconds = 0.02, .fromHz = 1800, .level = 0.4f, .attack = 0.0005, .decay = 0.005});
    // A low thump under the click, both from time 0, gives the plunger some weight.
    addTone(pcm, {.seconds = 0.09,
                  .fromHz = 200,
                  .toHz = 120,
                  .level = 0.3f,
                  .attack = 0.002,
                  .decay = 0.03});
    // The hiss enters at 0.05 s under the tail of the thump and runs to 0.65 s; its slow decay
    // lets the press ease off.
    addNoise(pcm, noise,
             {.start = 0.05,
              .seconds = 0.6,
              .fromHz = 2500,
              .toHz = 1500,
              .q = 2,
              .level = 0.6f,
              .attack = 0.05,
              .decay = 0.3});
    return finished(pcm, 0.001, 0.08);
}

// A sticky strip unrolled and pressed on: crackle, a swish and a pat.
Pcm bandage() {
    Noise noise(19);
    Pcm pcm = synth::silence(0.7);
    // 45 clicks in half a second is about twice the density of the cautery crackle, and they are
    // lower and quieter.
    addCrackle(pcm, noise, 0.0, 0.5, 45, 2000, 5000, 0.6f);
    addNoise(pcm, noise,
             {.seconds = 0.5,
              .fromHz = 900,
              .toHz = 1600,
              .q = 0.8,
              .level = 0.3f,
              .attack = 0.1,
              .decay = 0.2});
    // The pat waits until 0.55 s, after the swish has ended at 0.5 s, so a brief gap sets it
    // apart. It ends at 0.63 s, before the closing fade starts at 0.65 s, and so keeps its full
    // strength.
    addNoise(pcm, noise,
             {.start = 0.55,
              .seconds = 0.08,
              .filter = kLow,
              .fromHz = 500,
              .q = 0.7,
              .level = 0.8f,
              .attack = 0.002,
              .decay = 0.02});
    return finished(pcm, 0.002, 0.05);
}

}  // namespace assetgen::recipes
