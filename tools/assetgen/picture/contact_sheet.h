// The contact sheet: every generated picture on one PNG, scaled into a cell with its
// name and size underneath, so a person can review the art at a glance.
#pragma once

#include <filesystem>

namespace assetgen {

// Reads the manifest's picture rows from `assetDir`; missing pictures show as red cells.
bool writeContactSheet(const std::filesystem::path& manifest, const std::filesystem::path& assetDir,
                       const std::filesystem::path& out);

}  // namespace assetgen
