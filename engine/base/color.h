// Colours: 8-bit RGB tints and RGBA clear colours.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    friend constexpr bool operator==(Color3B, Color3B) = default;
};

struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Color4B, Color4B) = default;
};

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Color4F, Color4F) = default;
};

}  // namespace engine
