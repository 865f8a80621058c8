// The per-scanline stages the rasterizer chains (sample, modulate, blend), with one table
// of them per SIMD level. Every level gives exactly the pixels of the scalar reference.
#pragma once

#include <cstdint>

#include "engine/render/draw.h"
#include "engine/render/quad.h"

namespace engine::render {

// A run of pixels along a scanline sampled bilinearly. Coordinates are 16.16 fixed point
// in texels with texel centres on whole numbers (texel i spans i - 0.5 .. i + 0.5); they
// wrap on overflow, and the clamp keeps every fetch inside the shown texels.
struct BilinearRun {
    const std::uint32_t* texels = nullptr;
    int stride = 0;                   // texels per row
    std::int32_t uMin = 0, uMax = 0;  // first and last column << 16
    std::int32_t vMin = 0, vMax = 0;  // first and last row (0 = top) << 16
    std::uint32_t u = 0, v = 0;       // at the run's first pixel
    std::uint32_t du = 0, dv = 0;     // per pixel to the right
};

// Weights have 7 bits: fx = frac(u) in 1/128, taps weighted (128 - fx)(128 - fy) and so on,
// summed and rounded with one shift by 14.
std::uint32_t sampleBilinearAt(const BilinearRun& run, int index);
// Whether the SIMD samplers handle the run: two columns or more, and rows and strides
// short enough for 16-bit index arithmetic.
bool simdCanSample(const BilinearRun& run);

struct SpanKernels {
    void (*sampleBilinear)(const BilinearRun& run, int count, std::uint32_t* out);
    // Each channel times its factor / 255 (factors packed like a pixel).
    void (*modulate)(std::uint32_t* pixels, int count, std::uint32_t factors);
    // (1, 771): dst = src + dst * (255 - src.a) / 255, saturated.
    void (*blendOver)(std::uint32_t* dst, const std::uint32_t* src, int count);
    // (770, 0): dst = (src.r, src.g, src.b, src.a * src.a / 255).
    void (*blendEraser)(std::uint32_t* dst, const std::uint32_t* src, int count);
};

const SpanKernels& scalarKernels();
const SpanKernels* sse2Kernels();  // nullptr where not built (not x86-64)
const SpanKernels* avx2Kernels();
const SpanKernels& activeKernels();

// Any blend function, one pixel at a time (see BlendFunc for what the factors mean).
void blendGeneric(std::uint32_t* dst, const std::uint32_t* src, int count, BlendFunc blend);

}  // namespace engine::render
