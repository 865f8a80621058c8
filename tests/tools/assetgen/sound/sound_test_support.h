// Helpers for the sound tests: loudness measures, a temporary folder and whole-file
// reads (MP3 decoding comes from the generator's own mp3_decode.h).
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/sound/mp3_decode.h"
#include "tools/assetgen/sound/pcm.h"

namespace assetgen::testing {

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
