// Premultiplied RGBA8 pixels as std::uint32_t (bytes R, G, B, A in memory order):
// packing, channel access and the exactly rounded x / 255 product every blend uses.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/base/color.h"

namespace engine::pixel {

static_assert(std::endian::native == std::endian::little,
              "pixels are packed for little-endian machines");

constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr std::uint32_t pack(Color4B c) {
    return pack(c.r, c.g, c.b, c.a);
}

// Channel 0 is red, 3 is alpha.
constexpr std::uint32_t channel(std::uint32_t p, int index) {
    return (p >> (8 * index)) & 0xFF;
}
constexpr std::uint32_t alpha(std::uint32_t p) {
    return p >> 24;
}

// round(a * b / 255) for a, b in 0..255; the SIMD kernels use the same steps in 16-bit lanes.
constexpr std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

constexpr Color4B toColor(std::uint32_t p) {
    return {static_cast<std::uint8_t>(channel(p, 0)), static_cast<std::uint8_t>(channel(p, 1)),
            static_cast<std::uint8_t>(channel(p, 2)), static_cast<std::uint8_t>(channel(p, 3))};
}

// A straight-alpha colour in premultiplied form.
constexpr std::uint32_t premultiplied(Color4B c) {
    return pack(mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a);
}

}  // namespace engine::pixel
