// Mono sample buffers and the 16-bit PCM WAV files that pass them to the encoder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Pcm {
    int rate = 22050;            // samples per second
    std::vector<float> samples;  // mono, full scale at -1..1

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// Returns "" on success. Samples are clipped to -1..1 and rounded, never dithered,
// so the same buffer always gives the same bytes.
std::string writeWav(const Pcm& pcm, const std::filesystem::path& path);

// Reads a mono or stereo 16-bit PCM WAV (stereo is mixed down). Returns "" on success.
std::string readWav(const std::filesystem::path& path, Pcm& pcm);

// Scales so that the loudest sample reaches `peak` (a silent buffer stays silent).
void normalise(Pcm& pcm, float peak);

// Cuts the quiet lead-in and tail (samples below `threshold`), keeping `before` and
// `after` seconds around the sound. A buffer with nothing above it is left alone.
void trimSilence(Pcm& pcm, float threshold, double before, double after);

}  // namespace assetgen
