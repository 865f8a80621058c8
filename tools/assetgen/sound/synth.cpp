// Oscillators, noise and filters for the sound generator.
#include "tools/assetgen/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

// Builds sounds by mixing tones and filtered noise into a zeroed buffer of fixed length. Times in
// seconds become indexes through sampleAt, and whatever runs past the end of the buffer is
// dropped, so the length chosen here is final for the mixing calls. These add to what is there,
// whereas fadeEdges scales it and so belongs after them. A Noise passed to several bursts carries
// its state on, so their order affects the result.
Pcm silence(double seconds) {
    Pcm pcm;
    pcm.rate = kRate;
    pcm.samples.assign(sampleAt(seconds), 0.0f);
    return pcm;
}

// Negative times count as 0, and others round to the nearest sample: 0.005 s is 110.25, so 110.
std::size_t sampleAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kRate));
}

double Noise::unit() {
    // xorshift64*: small, fast and the same on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
    // result stays below 1.
    return static_cast<double>((state_ * 2685821657736338717ULL) >> 11) * 0x1.0p-53;
}

float Noise::white() {
    return static_cast<float>(unit() * 2.0 - 1.0);
}

// Replaces the coefficients but leaves the past samples alone, so a sweep goes on without a
// restart. `q` must not be 0, as it divides below.
void Filter::tune(double hz, double q) {
    // The usual bilinear-transform biquad; the corner is kept below the Nyquist rate.
    const double w = kTwoPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1.0 - c) / 2.0;
            b1_ = 1.0 - c;
            b2_ = b0_;
            break;
        case Kind::HighPass:
            b0_ = (1.0 + c) / 2.0;
            b1_ = -(1.0 + c);
            b2_ = b0_;
            break;
        case Kind::BandPass:
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    // Dividing by a0 here spares step() a division for each sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Filter::step(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

float envelope(double t, double attack, double decay) {
    if (t < 0) {
        return 0.0f;
    }
    // With an attack of 0 this branch is never taken, so there is no division by zero.
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    // With attack 0.005 and decay 0.1, the level at t = 0.105 is exp(-1), about 0.37.
    return decay <= 0 ? 1.0f : static_cast<float>(std::exp(-(t - attack) / decay));
}

namespace {

// Exponential glide: equal musical steps per second. A target of 0 holds the start.
double glide(double from, double to, double fraction) {
    // Halfway from 440 to 880 gives 440 * sqrt(2), about 622, not the arithmetic middle of 660.
    // `from` must be above 0 for a glide.
    return to <= 0 ? from : from * std::pow(to / from, fraction);
}

void addAt(Pcm& pcm, std::size_t index, float value) {
    if (index < pcm.samples.size()) {
        pcm.samples[index] += value;
    }
}

}  // namespace

void addTone(Pcm& pcm, const Tone& tone) {
    const std::size_t first = sampleAt(tone.start);
    const std::size_t count = sampleAt(tone.seconds);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = glide(tone.fromHz, tone.toHz, t / tone.seconds);
        // Summing the phase step by step keeps the wave continuous while the pitch moves; sin(2 pi
        // hz t) with a changing hz would give the wrong pitch.
        phase += kTwoPi * hz / kRate;
        const double wave = std::sin(phase) + tone.harmonic2 * std::sin(2 * phase) +
                            tone.harmonic3 * std::sin(3 * phase);
        // The last 5 ms fade out, so a tone cut by its length does not click.
        const double tail = std::min(1.0, (tone.seconds - t) / 0.005);
        addAt(pcm, first + i,
              static_cast<float>(wave * tail) * tone.level * envelope(t, tone.attack, tone.decay));
    }
}

void addNoise(Pcm& pcm, Noise& noise, const NoiseBurst& burst) {
    Filter filter(burst.filter, burst.fromHz, burst.q);
    const std::size_t first = sampleAt(burst.start);
    const std::size_t count = sampleAt(burst.seconds);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Retunes every 32 samples, about 1.5 ms, which saves a sine, a cosine and a power on the
        // samples between.
        if (i % 32 == 0 && burst.toHz > 0) {
            filter.tune(glide(burst.fromHz, burst.toHz, t / burst.seconds), burst.q);
        }
        const double tail = std::min(1.0, (burst.seconds - t) / 0.005);
        // Draws noise even for samples that addAt drops, so the state left for the next burst does
        // not depend on the buffer's length.
        const float value = filter.step(noise.white());
        addAt(pcm, first + i,
              value * static_cast<float>(tail) * burst.level *
                  envelope(t, burst.attack, burst.decay));
    }
}

void fadeEdges(Pcm& pcm, double fadeIn, double fadeOut) {
    const std::size_t n = pcm.samples.size();
    // Limits the fade to the buffer. A length of 0 skips the loop and with it the division.
    const std::size_t in = std::min(n, sampleAt(fadeIn));
    const std::size_t out = std::min(n, sampleAt(fadeOut));
    for (std::size_t i = 0; i < in; ++i) {
        pcm.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the end, so the very last sample becomes 0. With `out` at 4 the last
        // four are scaled by 0.75, 0.5, 0.25 and 0. Where the two fades overlap, both factors
        // apply.
        pcm.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

}  // namespace assetgen::synth
