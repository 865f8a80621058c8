// Small helpers for the rasterizer tests: pictures from pixel lists, seeded noise and
// reading pixels back.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "engine/base/color.h"
#include "engine/image/texture.h"
#include "engine/render/draw.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel.h"

namespace engine {
inline void PrintTo(Color4B c, std::ostream* os) {
    *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
}  // namespace engine

namespace engine::test {

// Seeded 32-bit random numbers (std::mt19937 hands out unsigned long here).
class Rng {
  public:
    using result_type = std::uint32_t;
    explicit Rng(std::uint32_t seed) : engine_(seed) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() { return static_cast<result_type>(engine_()); }

  private:
    std::mt19937 engine_;
};

// A picture from premultiplied colours, top row first.
inline Texture makeTexture(int width, int height, const std::vector<Color4B>& colours) {
    Texture t;
    t.width = width;
    t.height = height;
    for (Color4B c : colours) {
        t.pixels.push_back(pixel::pack(c));
    }
    return t;
}

inline Texture solidTexture(int width, int height, Color4B colour) {
    return makeTexture(width, height,
                       std::vector<Color4B>(static_cast<std::size_t>(width) * height, colour));
}

// Valid premultiplied noise (colour never above alpha), some texels clear, some opaque.
inline std::uint32_t noisePixel(Rng& rng) {
    const std::uint32_t pick = rng() % 8;
    const std::uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
    return pixel::pack(rng() % (a + 1), rng() % (a + 1), rng() % (a + 1), a);
}

inline Texture noiseTexture(int width, int height, std::uint32_t seed) {
    Rng rng(seed);
    Texture t;
    t.width = width;
    t.height = height;
    t.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t& p : t.pixels) {
        p = noisePixel(rng);
    }
    return t;
}

inline Framebuffer noiseFramebuffer(int width, int height, std::uint32_t seed) {
    Framebuffer fb(width, height);
    Rng rng(seed);
    for (int i = 0; i < width * height; ++i) {
        fb.pixels()[i] = noisePixel(rng);
    }
    return fb;
}

inline std::vector<std::uint32_t> pixelsOf(const Framebuffer& fb) {
    return {fb.pixels(), fb.pixels() + static_cast<std::size_t>(fb.width()) * fb.height()};
}

// Runs `body` once for every SIMD level this machine has, restoring the best one after.
template <class Body>
void forEachSimdLevel(Body body) {
    for (SimdLevel level : {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
        if (static_cast<int>(level) <= static_cast<int>(bestSimdLevel())) {
            setSimdLevel(level);
            body(level);
        }
    }
    setSimdLevel(bestSimdLevel());
}

}  // namespace engine::test
