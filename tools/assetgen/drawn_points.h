// Points the pictures declare about what they show: a held tool's working end (`tip=X,Y`),
// a figure's eyes (`eye=X,Y`) and how low an instruction panel's caption reaches (its
// `drop=N`), written beside the pictures so that a player can aim and read by what is drawn.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// The file the game's players read: "drawn-points" in the asset folder.
inline constexpr const char* kDrawnPointsFile = "drawn-points";

// One line per point: "FILE tip X Y", "FILE eye X Y" or "FILE floor 0 Y", in the picture's
// pixels from its bottom-left corner, after a comment line saying so.
std::string drawnPointsText(const Manifest& manifest);

// Writes the text into folder unless the file already holds it (an unchanged file keeps
// its time, so nothing that depends on it is rebuilt); false when it cannot be written.
bool writeDrawnPoints(const Manifest& manifest, const std::filesystem::path& folder);

}  // namespace assetgen
