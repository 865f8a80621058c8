// Loudness measures and file helpers for the sound tests.
#include "sound_test_support.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

namespace assetgen::testing {

// Measures the loudness of sample buffers and gives the tests throwaway folders and whole-file
// reads. An empty buffer measures 0 in both loudness functions.
float rms(const Pcm& pcm) {
    double sum = 0;
    for (const float s : pcm.samples) {
        sum += static_cast<double>(s) * s;
    }
    return pcm.samples.empty()
               ? 0.0f
               : static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.samples.size())));
}

float peak(const Pcm& pcm) {
    float loudest = 0;
    for (const float s : pcm.samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    return loudest;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side; the counter separates folders
    // within one program.
    path_ = std::filesystem::temp_directory_path() /
            ("carewynd-sound-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier run with the same process id may have left its folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports failures without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace assetgen::testing
