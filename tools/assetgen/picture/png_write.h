// Writes a cairo image surface as an RGBA PNG with straight (not premultiplied) alpha.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

// Returns "" on success, else what failed. Same surface, same bytes.
std::string writePng(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace assetgen
