// What drawQuad draws: a picture (or part of it) under an affine transform, tinted,
// faded and blended into a framebuffer.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/image/texture.h"

namespace engine {

// Non-owning view of premultiplied RGBA8 pixels, top row first, rows width() long.
// A Texture and a Framebuffer's texture() convert to it; it must not outlive them.
struct TextureView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t serial = 0;  // the Texture's
    TexelRect opaque;          // the Texture's; empty for a view of other pixels

    TextureView() = default;
    TextureView(const std::uint32_t* p, int w, int h) : pixels(p), width(w), height(h) {}
    TextureView(const Texture& t)  // NOLINT(google-explicit-constructor): a view of it
        : pixels(t.pixels.data()),
          width(t.width),
          height(t.height),
          serial(t.serial),
          opaque(t.opaque) {}

    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

// The two graphics constants of a blend function: result = source term + destination term.
// Our pixels are premultiplied, so each factor means the following (S source after tint
// and opacity, D destination, Sa the source alpha as 0..1, all channels clamped to 255):
//   source factor  zero (0)                  nothing of the source
//                  one (1)                   S as it is (premultiplied)
//                  srcAlpha (770)            the straight-alpha picture times its alpha:
//                                            colour S.rgb (already weighted), alpha Sa * S.a
//                  oneMinusSrcAlpha (771)    S * (1 - Sa), all channels
//   dest factor    zero (0)                  nothing of the target
//                  one (1)                   D
//                  srcAlpha (770)            D * Sa
//                  oneMinusSrcAlpha (771)    D * (1 - Sa)
// The useful pairs:
//   (1, 771)   source-over, the sprite default
//   (770, 771) source-over in colour; alpha becomes Sa*Sa + Da*(1 - Sa)
//   (770, 0)   the eraser: under the quad the target becomes (S.r, S.g, S.b, Sa * S.a),
//              transparent texels included (they clear it)
//   (1, 0)     plain copy; (1, 1) and (770, 1) additive; (0, 771) erase by source alpha
// An unknown constant counts as the default pair.
struct BlendFunc {
    static constexpr int zero = 0;
    static constexpr int one = 1;
    static constexpr int srcAlpha = 770;
    static constexpr int oneMinusSrcAlpha = 771;

    int src = one;
    int dst = oneMinusSrcAlpha;

    friend constexpr bool operator==(BlendFunc, BlendFunc) = default;
};

struct Quad {
    TextureView texture;
    // Part of the picture to show, in the picture's own space: texels, origin at its
    // bottom-left, y up. Unset: the whole picture.
    std::optional<Rect> source;
    // From the quad's local space ((0, 0) bottom-left of the shown part, (w, h) its top
    // right, y up, one unit per texel) to target pixels (origin bottom-left, y up).
    Affine transform;
    bool flipX = false;  // mirror within the quad's own rectangle
    bool flipY = false;
    Color3B color;               // multiplies red, green and blue
    std::uint8_t opacity = 255;  // multiplies all four channels
    BlendFunc blend;
};

}  // namespace engine
