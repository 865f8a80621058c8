// Turning buffers and WAV files into the game's MP3 files with lame.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/sound/pcm.h"

namespace assetgen {

// Encodes `wav` to `out` as constant-bitrate mono MP3 at 22.05 kHz (`kbps` kilobits
// per second), writing `out` + ".tmp.mp3" first and renaming it, so a failed run never
// leaves half a file under the real name. Returns "" on success.
std::string encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& out, int kbps);

// Writes `pcm` to `out` + ".tmp.wav", encodes it and removes the WAV.
std::string writeMp3(const Pcm& pcm, const std::filesystem::path& out, int kbps);

}  // namespace assetgen
