// A decoded picture ready to draw: premultiplied RGBA8, top row first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Whole texels of a picture, rows from the top; right and bottom one past the last.
struct TexelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(TexelRect, TexelRect) = default;
};

struct Texture {
    int width = 0;
    int height = 0;
    // Premultiplied alpha, one std::uint32_t per pixel, bytes R, G, B, A in memory order.
    std::vector<std::uint32_t> pixels;
    std::string name;  // the file name it came from, for diagnostics
    // Given by the texture cache, new for every picture it stores (0 for others): a picture
    // decoded again after it was dropped may land where the old one was, so a frame that
    // compares pictures by address also compares this.
    std::uint64_t serial = 0;
    // A rectangle of texels that are all fully opaque (the largest there is), found when the
    // picture is made: what the picture hides of whatever lies below it. Empty if unknown.
    TexelRect opaque;

    bool empty() const { return width <= 0 || height <= 0; }
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
