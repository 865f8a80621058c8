// WAV reading and writing for the sound generator (16-bit PCM only).
#include "tools/assetgen/sound/pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

// Converts mono float buffers to and from 16-bit WAV bytes, and changes their level and length in
// place. Both directions hold the whole file in one string: the put helpers append to it and the
// get helpers index into it, low byte first whatever the host's byte order. The functions share no
// state; the caller's Pcm carries samples and rate from one to the next, as when a voice is read,
// trimmed and then levelled.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Starts at the last byte, the most significant one, so the bytes 24 01 00 00 (hex) give 0x124.
// The unsigned cast keeps a byte such as 0xff from spreading its sign bit. The caller must make
// sure that four bytes exist at `at`.
std::uint32_t get32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

std::uint16_t get16(const std::string& in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

std::string writeWav(const Pcm& pcm, const std::filesystem::path& path) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: the other 36 header bytes and the data. One second at 22050
    // gives 44100 data bytes, so 44136 here.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(pcm.rate));
    put32(out, static_cast<std::uint32_t>(pcm.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (const float s : pcm.samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // 32767 keeps full scale inside the 16-bit range: 1.0 gives 32767, -1.0 gives -32767, and
        // 0.5 gives 16383.5, rounded to 16384.
        const auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return file ? "" : "cannot write " + path.filename().string();
}

std::string readWav(const std::filesystem::path& path, Pcm& pcm) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which the size check below turns
    // away.
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
        return path.filename().string() + " is not a WAV file";
    }
    int channels = 0;
    std::size_t at = 12;
    // Walks the chunks by their stated sizes, so unknown ones before the samples are stepped over.
    // Each has a four-byte name and a four-byte size ahead of its body.
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        const std::size_t size = get32(in, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds ends the walk, so the reads below
        // stay inside the string.
        if (body + size > in.size()) {
            break;
        }
        if (id == "fmt " && size >= 16) {
            if (get16(in, body) != 1 || get16(in, body + 14) != 16) {
                return path.filename().string() + " is not 16-bit PCM";
            }
            channels = get16(in, body + 2);
            pcm.rate = static_cast<int>(get32(in, body + 4));
        } else if (id == "data" && (channels == 1 || channels == 2)) {
            // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames.
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            pcm.samples.assign(frames, 0.0f);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const auto offset =
                        body +
                        (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * 2;
                    sum += static_cast<float>(static_cast<std::int16_t>(get16(in, offset)));
                }
                // Averages the channels and scales -32768 to exactly -1. A stereo pair of 16384
                // and 0 gives 16384 / 65536 = 0.25.
                pcm.samples[f] = sum / (32768.0f * static_cast<float>(channels));
            }
            return "";
        }
        // Chunks start at even offsets, and the padding byte is not part of the size: a 5-byte
        // body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return path.filename().string() + " has no 16-bit mono or stereo data";
}

void normalise(Pcm& pcm, float peak) {
    float loudest = 0;
    for (const float s : pcm.samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence would otherwise divide by zero below.
    if (loudest <= 0) {
        return;
    }
    const float gain = peak / loudest;
    for (float& s : pcm.samples) {
        s *= gain;
    }
}

void trimSilence(Pcm& pcm, float threshold, double before, double after) {
    const auto loud = [threshold](float s) { return std::abs(s) >= threshold; };
    const auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(), loud);
    if (first == pcm.samples.end()) {
        return;
    }
    const auto last = std::find_if(pcm.samples.rbegin(), pcm.samples.rend(), loud);
    const auto keepBefore = static_cast<std::ptrdiff_t>(before * pcm.rate);
    const auto keepAfter = static_cast<std::ptrdiff_t>(after * pcm.rate);
    const std::ptrdiff_t size = std::ssize(pcm.samples);
    const std::ptrdiff_t start =
        std::max<std::ptrdiff_t>(0, (first - pcm.samples.begin()) - keepBefore);
    // The reverse distance is the number of quiet samples at the tail. With 1000 samples, 200 of
    // them quiet at the end, and 50 to keep, the cut falls at 1000 - 200 + 50 = 850.
    const std::ptrdiff_t end = std::min(size, size - (last - pcm.samples.rbegin()) + keepAfter);
    pcm.samples = std::vector<float>(pcm.samples.begin() + start, pcm.samples.begin() + end);
}

}  // namespace assetgen
