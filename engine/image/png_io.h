// Reading and writing PNG files: any colour type, depth, palette, transparency or
// interlacing in; straight RGBA8 out. Corrupt input gives an error, never a crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/image/rgba_image.h"

namespace engine {

struct DecodedPng {
    RgbaImage image;    // empty when decoding failed
    std::string error;  // what went wrong; empty on success

    bool ok() const { return error.empty(); }
};

// Pictures above this many pixels (256 MB of RGBA) are refused rather than allocated.
inline constexpr std::uint64_t kMaxPngPixels = 64ull * 1024 * 1024;

// Files above this size are refused before anything is read (the game's pictures are a few
// megabytes at most).
inline constexpr std::uint64_t kMaxPngFileBytes = 64ull * 1024 * 1024;

// Colour samples are taken as stored: the file's gamma is ignored.
DecodedPng decodePng(std::span<const std::uint8_t> bytes);
DecodedPng decodePngFile(const std::string& path);

// Writes an RGBA8 PNG, replacing the file. On failure returns false, fills *error when
// given and leaves no partial file behind. A texture is un-premultiplied first.
[[nodiscard]] bool savePng(const std::string& path, const RgbaImage& image,
                           std::string* error = nullptr);
[[nodiscard]] bool savePng(const std::string& path, const Texture& texture,
                           std::string* error = nullptr);

}  // namespace engine
