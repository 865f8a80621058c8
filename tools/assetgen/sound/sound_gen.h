// Sounds and particle files: builds one manifest row of kind `sound` or `particles`.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// Writes the file of one `sound` or `particles` row to `out` (the full path of the
// output file in the generated folder). Returns "" on success, else a short message.
// Safe to call from several threads at once; temporary files are named after `out`.
//
// Looks: sounds `voice speaker=rms|slt [pace=F]`, `music`, or an effect recipe name
// ("click", "laser", ...); particle files `RECIPE texture=FILE.png` ("burst", "foam",
// ...); particle textures `texture shape=sparkle|puff|bubble|drop`.
std::string generateSoundRow(const ManifestRow& row, const std::filesystem::path& out);

}  // namespace assetgen
