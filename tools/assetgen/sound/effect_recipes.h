// The effect recipes, shared by the effects_*.cpp files that build them and the table
// in effects.cpp that finds them by name. Private to the sound generator.
#pragma once

#include "tools/assetgen/sound/pcm.h"
#include "tools/assetgen/sound/synth.h"

namespace assetgen::recipes {

using synth::addNoise;
using synth::addTone;
using synth::Filter;
using synth::Noise;

constexpr auto kBand = Filter::Kind::BandPass;
constexpr auto kLow = Filter::Kind::LowPass;
constexpr auto kHigh = Filter::Kind::HighPass;
constexpr float kPeak = 0.8f;  // every effect is levelled to this

// Fades the ends so nothing clicks, then levels the sound to kPeak.
Pcm finished(Pcm pcm, double fadeIn = 0.002, double fadeOut = 0.02);
// A buzzing tone: the first `partials` harmonics at falling levels, like a sawtooth.
void addBuzz(Pcm& pcm, double start, double seconds, double hz, int partials, float level);
// Slow loudness wobble of `depth` at `hz`; whole cycles keep a loop seamless.
void wobble(Pcm& pcm, double hz, float depth);
// Many tiny clicks scattered over [start, start + seconds): crackle, rattle, bubbles.
void addCrackle(Pcm& pcm, Noise& noise, double start, double seconds, int count, double lowHz,
                double highHz, float level);

// Menus and every scene.
Pcm click();
Pcm pop();
Pcm completion();
Pcm whoosh();
// The laser hair removal.
Pcm bottleShake();
Pcm rub();
Pcm towelRub();
Pcm razor();
Pcm squeeze();
Pcm clock();
Pcm laser();
// The operations.
Pcm elasticBand();
Pcm stapler();
Pcm inflate();
Pcm snip();
Pcm cautery();
Pcm smear();
Pcm injection();
Pcm bandage();
// The dental braces.
Pcm polisher();
Pcm bracketClick();
Pcm shower();
Pcm suction();
Pcm dryer();
Pcm curingLight();
Pcm wireClip();

}  // namespace assetgen::recipes
