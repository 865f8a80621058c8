// Straight-alpha RGBA8 pixels as decoded from a file, and the conversions to and from
// the premultiplied Texture that the renderer draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/texture.h"

namespace engine {

// Its own type, not a Texture, so that straight pixels never reach the renderer by mistake.
struct RgbaImage {
    int width = 0;
    int height = 0;
    // Straight (not premultiplied) alpha, top row first, bytes R, G, B, A in memory order.
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Multiplies colour by alpha in place and hands the pixel buffer over without copying.
Texture premultiply(RgbaImage image, std::string name = {});
// The straight-alpha pixels of a texture; fully transparent pixels become 0, 0, 0, 0.
RgbaImage unpremultiply(const Texture& texture);

}  // namespace engine
