// The menu music: a gentle, cheerful tune in C major (bells over soft piano chords, a
// round bass and a light shaker) that loops without a seam.
#include <cmath>

#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/synth.h"

namespace assetgen {
namespace {

using synth::addNoise;
using synth::addTone;

constexpr double kBeat = 0.5;  // seconds: 120 beats per minute
constexpr double kEighth = kBeat / 2;
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;
constexpr double kLoop = kBars * kBar;
constexpr double kTail = 3.0;  // rendered past the end and folded back onto the start

struct Note {
    int midi;     // 0 is a rest
    int eighths;  // length
};

// One bar of melody: notes that add up to eight eighths.
struct MelodyBar {
    Note notes[6];
};

constexpr MelodyBar kMelody[kBars] = {
    {{{76, 2}, {79, 2}, {84, 2}, {79, 2}}},
    {{{74, 2}, {79, 2}, {83, 3}, {81, 1}}},
    {{{84, 2}, {81, 2}, {76, 2}, {81, 2}}},
    {{{81, 3}, {79, 1}, {77, 2}, {76, 2}}},
    {{{76, 1}, {77, 1}, {79, 2}, {84, 2}, {83, 1}, {84, 1}}},
    {{{86, 2}, {83, 2}, {79, 2}, {81, 1}, {83, 1}}},
    {{{84, 2}, {81, 2}, {77, 2}, {81, 2}}},
    {{{79, 2}, {76, 2}, {72, 4}}},
    {{{81, 2}, {81, 1}, {79, 1}, {77, 2}, {81, 2}}},
    {{{79, 2}, {79, 1}, {77, 1}, {74, 2}, {79, 2}}},
    {{{76, 2}, {79, 2}, {83, 2}, {79, 2}}},
    {{{81, 2}, {84, 2}, {83, 2}, {81, 2}}},
    {{{77, 2}, {81, 2}, {84, 2}, {81, 2}}},
    {{{79, 2}, {83, 2}, {86, 2}, {83, 2}}},
    {{{84, 3}, {83, 1}, {79, 2}, {76, 2}}},
    {{{74, 2}, {76, 2}, {79, 4}}},
};

struct Chord {
    int bass;      // root, played on beat 1
    int fifth;     // played on beat 3
    int triad[3];  // the piano voicing
};

constexpr Chord kC{48, 55, {60, 64, 67}};
constexpr Chord kG{43, 50, {59, 62, 67}};
constexpr Chord kAm{45, 52, {60, 64, 69}};
constexpr Chord kF{41, 48, {60, 65, 69}};
constexpr Chord kEm{40, 47, {59, 64, 67}};

constexpr Chord kChords[kBars] = {kC, kG, kAm, kF,  kC, kG, kF, kC,
                                  kF, kG, kEm, kAm, kF, kG, kC, kC};

double hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A voice of the band: how loud, how it starts and fades, its overtones, and how long
// it rings on past the note's written length.
struct Instrument {
    float level;
    double attack, decay;
    float harmonic2, harmonic3;
    double ringOn;
};

constexpr Instrument kBell{0.3f, 0.004, 0.4, 0.2f, 0.05f, 0.6};
constexpr Instrument kPiano{0.09f, 0.02, 0.9, 0.3f, 0.0f, 0.5};
constexpr Instrument kBass{0.3f, 0.01, 0.5, 0.25f, 0.0f, 0.0};

void play(Pcm& pcm, const Instrument& instrument, double start, double seconds, int midi) {
    addTone(pcm, {.start = start,
                  .seconds = seconds + instrument.ringOn,
                  .fromHz = hz(midi),
                  .level = instrument.level,
                  .attack = instrument.attack,
                  .decay = instrument.decay,
                  .harmonic2 = instrument.harmonic2,
                  .harmonic3 = instrument.harmonic3});
}

void percussion(Pcm& pcm, synth::Noise& noise, double barStart) {
    for (int beat = 0; beat < 4; beat += 2) {
        addTone(pcm, {.start = barStart + beat * kBeat,
                      .seconds = 0.15,
                      .fromHz = 110,
                      .toHz = 45,
                      .level = 0.25f,
                      .attack = 0.002,
                      .decay = 0.05});
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
        const bool offbeat = eighth % 2 == 1;
        addNoise(pcm, noise,
                 {.start = barStart + eighth * kEighth,
                  .seconds = 0.06,
                  .filter = synth::Filter::Kind::HighPass,
                  .fromHz = 6000,
                  .q = 0.7,
                  .level = offbeat ? 0.1f : 0.06f,
                  .attack = 0.004,
                  .decay = 0.015});
    }
}

// A soft dotted-eighth echo, read round the ring so the loop point carries it too.
Pcm withEcho(const Pcm& dry) {
    Pcm wet = dry;
    const std::size_t n = dry.samples.size();
    const std::size_t delay = synth::sampleAt(1.5 * kEighth);
    for (std::size_t i = 0; i < n; ++i) {
        wet.samples[i] += 0.22f * dry.samples[(i + n - delay) % n] +
                          0.07f * dry.samples[(i + 2 * n - 2 * delay) % n];
    }
    return wet;
}

}  // namespace

Pcm backgroundMusic() {
    synth::Noise noise(100);
    Pcm rendered = synth::silence(kLoop + kTail);
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kBar;
        double t = barStart;
        for (const Note& note : kMelody[bar].notes) {
            if (note.eighths == 0) {
                break;
            }
            if (note.midi > 0) {
                play(rendered, kBell, t, note.eighths * kEighth, note.midi);
            }
            t += note.eighths * kEighth;
        }
        const Chord& chord = kChords[bar];
        for (int half = 0; half < 2; ++half) {
            for (const int midi : chord.triad) {
                play(rendered, kPiano, barStart + half * 2 * kBeat, 2 * kBeat, midi);
            }
        }
        play(rendered, kBass, barStart, 2 * kBeat, chord.bass);
        play(rendered, kBass, barStart + 2 * kBeat, 2 * kBeat, chord.fifth);
        percussion(rendered, noise, barStart);
    }
    Pcm ring = synth::silence(kLoop);
    for (std::size_t i = 0; i < rendered.samples.size(); ++i) {
        ring.samples[i % ring.samples.size()] += rendered.samples[i];
    }
    Pcm music = withEcho(ring);
    normalise(music, 0.7f);
    return music;
}

}  // namespace assetgen
