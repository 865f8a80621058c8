// libmpg123 decoding to 16-bit samples, mixed to mono floats.
#include "tools/assetgen/sound/mp3_decode.h"

#include <mpg123.h>

#include <memory>

namespace assetgen {

// Restricts libmpg123 to 16-bit output, then reads blocks until the end of the stream, averaging
// the channels of each frame into one float. Failures come back as text, and the unique_ptr frees
// the handle on every return. `pcm` is untouched until the format is known, but an error during
// decoding leaves the samples read so far in it.
std::string decodeMp3(const std::filesystem::path& path, Pcm& pcm) {
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &error),
                                                                    mpg123_delete);
    if (!handle) {
        return "mpg123_new failed";
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(handle.get());
    // With the formats cleared first, these are the only ones accepted, so reading the output as
    // shorts is valid.
    for (const long rate : {16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) {
        return "cannot open " + path.filename().string();
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) {
        return "no MPEG audio in " + path.filename().string();
    }
    pcm.rate = static_cast<int>(rate);
    pcm.samples.clear();
    short buffer[4096];
    while (true) {
        std::size_t done = 0;
        const int status = mpg123_read(handle.get(), buffer, sizeof buffer, &done);
        // `done` counts bytes and is used before the status is checked, because the last read may
        // still deliver samples.
        const std::size_t values = done / sizeof(short);
        for (std::size_t i = 0; i + static_cast<std::size_t>(channels) <= values;
             i += static_cast<std::size_t>(channels)) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) {
                sum += static_cast<float>(buffer[i + static_cast<std::size_t>(c)]);
            }
            // One division both averages and scales: stereo values 16384 and 0 give 16384 / 65536
            // = 0.25.
            pcm.samples.push_back(sum / (32768.0f * static_cast<float>(channels)));
        }
        if (status == MPG123_DONE) {
            break;
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            return "decoding " + path.filename().string() +
                   " failed: " + mpg123_strerror(handle.get());
        }
    }
    mpg123_close(handle.get());
    return "";
}

}  // namespace assetgen
