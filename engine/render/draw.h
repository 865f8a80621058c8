// The CPU rasterizer: textured quads with bilinear filtering and the sprite blend
// functions, and the full-screen fade. Output is bit-identical on every run and for every
// SIMD level.
#pragma once

#include "engine/base/color.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/quad.h"

namespace engine {

// Draws the quad's covered pixels: a pixel belongs to the quad when its centre lies inside
// (top and left edges count, bottom and right ones do not, so neighbours sharing an edge
// neither overlap nor leave gaps). Texels are sampled bilinearly at pixel centres with
// clamp to the edge of the shown part; an integer translation at unit scale copies texels
// exactly. Nothing outside the framebuffer is touched. Pictures wider or taller than 32767
// texels, and quads with corners beyond about 10^8 pixels, draw nothing.
void drawQuad(Framebuffer& target, const Quad& quad);
// The same within the clip only. A pixel gets the same value however the quad is clipped,
// so a frame drawn in pieces (bands, a changed region) equals one drawn whole.
void drawQuad(Framebuffer& target, const Quad& quad, PixelRect clip);

// Blends a premultiplied colour source-over onto every pixel (the scene fade), or onto
// those of the clip.
void fillOver(Framebuffer& target, Color4B premultiplied);
void fillOver(Framebuffer& target, Color4B premultiplied, PixelRect clip);

// Which code path the kernels use. All levels give the same pixels; tests and benchmarks
// switch between them to compare.
enum class SimdLevel { scalar, sse2, avx2, avx512 };

SimdLevel bestSimdLevel();  // the widest this machine runs
SimdLevel simdLevel();      // the one in use; starts as bestSimdLevel()
// Anything above bestSimdLevel() is lowered to it.
void setSimdLevel(SimdLevel level);

}  // namespace engine
