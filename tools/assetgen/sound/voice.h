// Voice-overs: a manifest row spoken by festival (the female doctor) or flite (the male
// one), levelled and encoded to MP3.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// A calm pace for a young child, in words a second; sentences of at least
// kWordsForPace words are spoken at it (shorter ones, "Wow!", keep the voice's own).
inline constexpr double kVoicePace = 2.65;
inline constexpr int kWordsForPace = 4;

// The look is `voice speaker=NAME [pace=STRETCH]`: NAME one of flite's built-in voices
// (rms, slt, awb, kal; slt speaks through festival's HTS voice of the same speaker),
// STRETCH a further length factor on top of the child's pace (1 = none).
// Returns "" on success.
std::string generateVoice(const ManifestRow& row, const std::filesystem::path& out);

}  // namespace assetgen
