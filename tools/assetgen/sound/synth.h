// Building blocks for the synthesised sounds: a seeded noise source, filters, tones
// with pitch glides and envelopes, all writing into mono buffers at one rate.
#pragma once

#include <cstdint>
#include <numbers>

#include "tools/assetgen/sound/pcm.h"

namespace assetgen::synth {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

Pcm silence(double seconds);
std::size_t sampleAt(double seconds);  // the index of a time, at kRate

// White noise from a fixed seed: the same seed gives the same sound every run.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed * 2654435761ULL + 1) {}
    float white();  // uniform in [-1, 1)
    double unit();  // uniform in [0, 1)

  private:
    std::uint64_t state_;
};

// A second-order filter whose corner can move while it runs (a sweep).
class Filter {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    Filter(Kind kind, double hz, double q) : kind_(kind) { tune(hz, q); }
    void tune(double hz, double q);
    float step(float x);

  private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Linear rise over `attack` seconds, then exponential fall with time constant
// `decay` (0: hold at full level).
float envelope(double t, double attack, double decay);

// A tone that glides exponentially from `fromHz` to `toHz` (0: stays at `fromHz`)
// over `seconds`, added at `start`. `harmonic2` and `harmonic3` are the levels of the
// 2nd and 3rd partials.
struct Tone {
    double start = 0;
    double seconds = 0.1;
    double fromHz = 440;
    double toHz = 0;
    float level = 0.5f;
    double attack = 0.005;
    double decay = 0.1;
    float harmonic2 = 0;
    float harmonic3 = 0;
};
void addTone(Pcm& pcm, const Tone& tone);

// Filtered noise added at `start`; the filter corner glides from `fromHz` to `toHz`
// (0: stays at `fromHz`).
struct NoiseBurst {
    double start = 0;
    double seconds = 0.1;
    Filter::Kind filter = Filter::Kind::BandPass;
    double fromHz = 1000;
    double toHz = 0;
    double q = 1.0;
    float level = 0.5f;
    double attack = 0.002;
    double decay = 0.05;
};
void addNoise(Pcm& pcm, Noise& noise, const NoiseBurst& burst);

// Short fades at both ends so that no sound starts or stops with a click.
void fadeEdges(Pcm& pcm, double fadeIn, double fadeOut);

}  // namespace assetgen::synth
