// A decoded picture ready to draw: premultiplied RGBA8, top row first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
    int width = 0;
    int height = 0;
    // Premultiplied alpha, one std::uint32_t per pixel, bytes R, G, B, A in memory order.
    std::vector<std::uint32_t> pixels;
    std::string name;  // the file name it came from, for diagnostics

    bool empty() const { return width <= 0 || height <= 0; }
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
