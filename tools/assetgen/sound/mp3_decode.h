// MP3 files back to samples, with libmpg123, the library the desktop's mixer plays
// them with: for the listening sheet and the checks of the generated sounds.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/sound/pcm.h"

namespace assetgen {

// Mono or stereo (mixed down) to floats; returns "" on success.
std::string decodeMp3(const std::filesystem::path& path, Pcm& pcm);

}  // namespace assetgen
