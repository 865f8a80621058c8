// Test helpers for the picture tests: reading one pixel and finding the PngSuite files.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine {

// GoogleTest finds this through the argument's namespace, so it must stay in engine. The int casts
// print numbers instead of characters.
inline void PrintTo(Color4B c, std::ostream* out) {
    *out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace engine

namespace test {

// Copies bytes in memory order, so R comes first on any machine. An x past the width reads the
// next row.
inline engine::Color4B pixelAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
    std::uint8_t rgba[4];
    std::memcpy(rgba, &pixels.at(static_cast<std::size_t>(y * width + x)), 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The inverse of pixelAt.
inline std::uint32_t packed(engine::Color4B c) {
    const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t pixel;
    std::memcpy(&pixel, rgba, 4);
    return pixel;
}

inline const std::string kTestData = CAREWYND_TESTDATA;
inline const std::string kSuiteDir = kTestData + "/pngsuite";

inline std::string suiteFile(const std::string& stem) {
    return kSuiteDir + "/" + stem + ".png";
}

}  // namespace test
