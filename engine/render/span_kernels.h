// The per-scanline work the rasterizer hands out (sample or take texels, modulate, blend,
// all in one pass), with one table of it per SIMD level. Every level gives exactly the
// pixels of the scalar reference.
#pragma once

#include <cstdint>

#include "engine/render/draw.h"
#include "engine/render/quad.h"

namespace engine::render {

// A picture sampled bilinearly along scanlines. Coordinates are 16.16 fixed point in
// texels with texel centres on whole numbers (texel i spans i - 0.5 .. i + 0.5); they wrap
// on overflow, and the clamp keeps every fetch inside the shown texels.
struct BilinearSource {
    const std::uint32_t* texels = nullptr;
    int stride = 0;                   // texels per row
    std::int32_t uMin = 0, uMax = 0;  // first and last column << 16
    std::int32_t vMin = 0, vMax = 0;  // first and last row (0 = top) << 16
    std::uint32_t du = 0, dv = 0;     // per pixel to the right
};

// Pixels of one scanline: pixel i < count samples at (u + i * du, v + i * dv) and goes to
// dst[i].
struct Run {
    std::uint32_t u = 0, v = 0;
    int count = 0;
    std::uint32_t* dst = nullptr;
};

// The filter at (u, v): weights have 6 bits (fx = frac(u) in 1/64, taps weighted
// (64 - fx)(64 - fy), fx (64 - fy) and so on, a sample on the last column or row all on
// it), and the weighted sum S of the four taps is rounded in two steps,
// (((S + 32) >> 6) + 32) >> 6. The SIMD samplers filter one way exactly and then the
// other, and that second step is where the first rounding falls.
std::uint32_t sampleBilinearAt(const BilinearSource& source, std::uint32_t u, std::uint32_t v);
// Whether the SIMD samplers handle the source: two columns or more, and rows and strides
// short enough for 16-bit index arithmetic.
bool simdCanSample(const BilinearSource& source);

// The blends with a kernel of their own; the other pairs go through blendGeneric.
enum class SpanBlend {
    over,    // (1, 771): dst = src + dst * (255 - src.a) / 255, saturated
    eraser,  // (770, 0): dst = (src.r, src.g, src.b, src.a * src.a / 255)
    copy,    // (1, 0): dst = src
    erase,   // (0, 771): dst = dst * (255 - src.a) / 255, erase by the source alpha
};

// What happens to each source pixel on its way into the target.
struct SpanFinish {
    // Each channel times its factor / 255 (packed like a pixel; all 255 leaves it).
    std::uint32_t factors = 0xFFFFFFFFu;
    SpanBlend blend = SpanBlend::over;
};

struct SpanKernels {
    // For each of the n runs: dst[i] = blend(dst[i], modulate(sample i)). Runs of one
    // call share the setup, so a quad hands over many at once.
    void (*drawBilinear)(const BilinearSource& source, const Run* runs, int n, SpanFinish finish);
    // The same with src[i] taken as it is in place of the sample.
    void (*drawTexels)(const std::uint32_t* src, int count, SpanFinish finish, std::uint32_t* dst);
};

const SpanKernels& scalarKernels();
const SpanKernels* sse2Kernels();  // nullptr where not built (not x86-64)
const SpanKernels* avx2Kernels();
const SpanKernels* avx512Kernels();
const SpanKernels& activeKernels();

// Any blend function, one pixel at a time (see BlendFunc for what the factors mean).
void blendGeneric(std::uint32_t* dst, const std::uint32_t* src, int count, BlendFunc blend);

}  // namespace engine::render
