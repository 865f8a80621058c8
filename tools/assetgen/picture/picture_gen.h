// Pictures: renders one manifest row of kind `picture` to a PNG of the row's size.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// Files besides the row itself whose bytes decide the picture (its SVG templates).
std::vector<std::filesystem::path> pictureInputs(const ManifestRow& row,
                                                 const std::filesystem::path& svgDir);

// Draws the row and writes `out`. `caption` is the text of the voices that the look
// names with voice= (resolved by the caller, which knows the sound rows). Returns ""
// on success, else what went wrong. Safe to call from several threads at once.
std::string generatePicture(const ManifestRow& row, const std::string& caption,
                            const std::filesystem::path& svgDir, const std::filesystem::path& out);

}  // namespace assetgen
