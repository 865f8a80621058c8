// Helpers for the sound tests: MP3 decoding with the library the desktop plays the files
// with, loudness measures, a temporary folder and whole-file reads.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/sound/pcm.h"

namespace assetgen::testing {

// Mono or stereo (mixed down) to floats; returns "" on success.
std::string decodeMp3(const std::filesystem::path& path, Pcm& pcm);

float rms(const Pcm& pcm);
float peak(const Pcm& pcm);

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);

}  // namespace assetgen::testing
