// Voice-overs: a manifest row spoken by flite and encoded to MP3.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// The look is `voice speaker=NAME [pace=STRETCH]`: NAME one of flite's built-in voices
// (rms, slt, awb, kal), STRETCH the speech length factor (1 = flite's own pace).
// Returns "" on success.
std::string generateVoice(const ManifestRow& row, const std::filesystem::path& out);

}  // namespace assetgen
