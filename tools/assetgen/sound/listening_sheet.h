// The listening sheet: one HTML page with every generated sound, its words, length,
// loudness, true peak and pace, and a player for each, so a person can review the
// voices and effects the way the contact sheet reviews the pictures.
#pragma once

#include <filesystem>

namespace assetgen {

// Reads the manifest's sound rows from `assetDir`; a file that is missing or does not
// decode is listed in red. Returns false when the page cannot be written.
bool writeListeningSheet(const std::filesystem::path& manifest,
                         const std::filesystem::path& assetDir, const std::filesystem::path& out);

}  // namespace assetgen
