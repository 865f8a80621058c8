// Small helpers for the rasterizer tests: pictures from pixel lists, seeded noise and
// reading pixels back.
#pragma once

#include <cmath>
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
    for (SimdLevel level :
         {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2, SimdLevel::avx512}) {
        if (static_cast<int>(level) <= static_cast<int>(bestSimdLevel())) {
            setSimdLevel(level);
            body(level);
        }
    }
    setSimdLevel(bestSimdLevel());
}

// Noise pictures from one texel to 64 x 64, thin ones included.
inline std::vector<Texture> randomPictures(std::uint32_t seed) {
    Rng rng(seed);
    std::vector<Texture> pictures;
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {17, 5}, {33, 40}, {64, 64}};
    for (const auto& s : sizes) {
        pictures.push_back(noiseTexture(s[0], s[1], rng()));
    }
    return pictures;
}

// A random quad: any mix of turn, scale, skew and mirror, partly or wholly off the
// target, sometimes tiny or huge, with a random tint, opacity, blend and source part.
inline Quad randomQuad(Rng& rng, const std::vector<Texture>& pictures) {
    std::uniform_real_distribution<float> unit(0, 1);
    const Texture& tex = pictures[rng() % pictures.size()];
    Quad q;
    q.texture = tex;
    const float angle = unit(rng) * 6.3f;
    const float sx =
        (unit(rng) < 0.1f ? 0.01f : 0.2f + 3 * unit(rng)) * (rng() % 5 == 0 ? -1.f : 1.f);
    const float sy = rng() % 7 == 0 ? 40 * unit(rng) : 0.2f + 3 * unit(rng);
    const float skew = rng() % 3 == 0 ? unit(rng) - 0.5f : 0;
    const Affine turn{std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle), 0, 0};
    const Affine shape{sx, 0, skew * sx, sy, 0, 0};
    q.transform = Affine::translation(unit(rng) * 120 - 30, unit(rng) * 100 - 25) * turn * shape;
    const std::uint32_t upright = rng() % 4;
    if (upright == 0) {  // moved by whole pixels
        q.transform =
            Affine::translation(std::round(unit(rng) * 80 - 20), std::round(unit(rng) * 70 - 20));
    } else if (upright == 1) {  // not turned: scaled, mirrored, moved by fractions
        q.transform = Affine::translation(unit(rng) * 80 - 20, unit(rng) * 70 - 20) *
                      Affine{sx, 0, 0, rng() % 2 == 0 ? sy : 1, 0, 0};
    }
    q.flipX = rng() % 3 == 0;
    q.flipY = rng() % 3 == 0;
    if (rng() % 3 == 0) {
        q.source = Rect{{unit(rng) * static_cast<float>(tex.width) - 2,
                         unit(rng) * static_cast<float>(tex.height) - 2},
                        {unit(rng) * static_cast<float>(tex.width) + 1,
                         unit(rng) * static_cast<float>(tex.height) + 1}};
    }
    if (rng() % 3 == 0) {
        q.color = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                   static_cast<std::uint8_t>(rng())};
    }
    if (rng() % 3 == 0) {
        q.opacity = static_cast<std::uint8_t>(rng());
    }
    const int factors[] = {0, 1, 770, 771};
    if (rng() % 2 == 0) {
        q.blend = {factors[rng() % 4], factors[rng() % 4]};
    }
    return q;
}

}  // namespace engine::test
