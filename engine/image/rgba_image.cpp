// Premultiplying and un-premultiplying RGBA8 pixels with exact rounding.
#include "engine/image/rgba_image.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/image/opaque_interior.h"

namespace engine {
namespace {

// round(c * a / 255), exact for every pair of 8-bit values.
std::uint8_t mulDiv255(unsigned c, unsigned a) {
    const unsigned t = c * a + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// round(c * 255 / a), clamped: a premultiplied colour above its alpha is malformed.
std::uint8_t divAlpha(unsigned c, unsigned a) {
    return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
}

}  // namespace

Texture premultiply(RgbaImage image, std::string name) {
    for (std::uint32_t& pixel : image.pixels) {
        std::uint8_t rgba[4];
        std::memcpy(rgba, &pixel, 4);
        if (rgba[3] == 255) {
            continue;  // opaque pictures, the common case, stay untouched
        }
        for (int i = 0; i < 3; ++i) {
            rgba[i] = mulDiv255(rgba[i], rgba[3]);
        }
        std::memcpy(&pixel, rgba, 4);
    }
    Texture texture;
    texture.width = image.width;
    texture.height = image.height;
    texture.pixels = std::move(image.pixels);
    texture.name = std::move(name);
    texture.opaque = findOpaqueInterior(texture);
    return texture;
}

RgbaImage unpremultiply(const Texture& texture) {
    RgbaImage image;
    image.width = texture.width;
    image.height = texture.height;
    image.pixels = texture.pixels;
    for (std::uint32_t& pixel : image.pixels) {
        std::uint8_t rgba[4];
        std::memcpy(rgba, &pixel, 4);
        if (rgba[3] == 255) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            rgba[i] = rgba[3] == 0 ? 0 : divAlpha(rgba[i], rgba[3]);
        }
        std::memcpy(&pixel, rgba, 4);
    }
    return image;
}

}  // namespace engine
