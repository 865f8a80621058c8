// Portable reference versions of the span stages; the SIMD ones must match them bit for bit.
#include <algorithm>

#include "engine/render/pixel.h"
#include "engine/render/span_kernels.h"

namespace engine::render {

using pixel::channel;
using pixel::mul255;

std::uint32_t sampleBilinearAt(const BilinearRun& run, int index) {
    const auto step = static_cast<std::uint32_t>(index);
    const std::int32_t u =
        std::clamp(static_cast<std::int32_t>(run.u + step * run.du), run.uMin, run.uMax);
    const std::int32_t v =
        std::clamp(static_cast<std::int32_t>(run.v + step * run.dv), run.vMin, run.vMax);
    const int i0 = u >> 16;
    const int j0 = v >> 16;
    const int i1 = i0 < (run.uMax >> 16) ? i0 + 1 : i0;
    const int j1 = j0 < (run.vMax >> 16) ? j0 + 1 : j0;
    const std::uint32_t fx = static_cast<std::uint32_t>(u >> 9) & 127;
    const std::uint32_t fy = static_cast<std::uint32_t>(v >> 9) & 127;
    const std::uint32_t* top = run.texels + static_cast<long>(j0) * run.stride;
    const std::uint32_t* bottom = run.texels + static_cast<long>(j1) * run.stride;
    const std::uint32_t taps[4] = {top[i0], top[i1], bottom[i0], bottom[i1]};
    const std::uint32_t weights[4] = {(128 - fx) * (128 - fy), fx * (128 - fy), (128 - fx) * fy,
                                      fx * fy};
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        std::uint32_t sum = 8192;
        for (int t = 0; t < 4; ++t) {
            sum += channel(taps[t], c) * weights[t];
        }
        result |= (sum >> 14) << (8 * c);
    }
    return result;
}

bool simdCanSample(const BilinearRun& run) {
    return run.uMax > run.uMin && run.stride < 32768 && (run.vMax >> 16) < 32768;
}

namespace {

void sampleBilinear(const BilinearRun& run, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        out[i] = sampleBilinearAt(run, i);
    }
}

void modulate(std::uint32_t* pixels, int count, std::uint32_t factors) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        pixels[i] = pixel::pack(
            mul255(channel(p, 0), channel(factors, 0)), mul255(channel(p, 1), channel(factors, 1)),
            mul255(channel(p, 2), channel(factors, 2)), mul255(channel(p, 3), channel(factors, 3)));
    }
}

std::uint32_t over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t keep = 255 - pixel::alpha(s);
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        result |= std::min(255u, channel(s, c) + mul255(channel(d, c), keep)) << (8 * c);
    }
    return result;
}

void blendOver(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        dst[i] = over(dst[i], src[i]);
    }
}

void blendEraser(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t a = pixel::alpha(src[i]);
        dst[i] = (src[i] & 0x00FFFFFFu) | (mul255(a, a) << 24);
    }
}

std::uint32_t sourceTerm(int factor, std::uint32_t s, int c) {
    const std::uint32_t value = channel(s, c);
    switch (factor) {
        case BlendFunc::one:
            return value;
        case BlendFunc::srcAlpha:
            // The colour of a premultiplied pixel already carries its alpha.
            return c == 3 ? mul255(value, value) : value;
        case BlendFunc::oneMinusSrcAlpha:
            return mul255(value, 255 - pixel::alpha(s));
        default:
            return 0;
    }
}

std::uint32_t destinationTerm(int factor, std::uint32_t d, std::uint32_t s, int c) {
    const std::uint32_t value = channel(d, c);
    switch (factor) {
        case BlendFunc::one:
            return value;
        case BlendFunc::srcAlpha:
            return mul255(value, pixel::alpha(s));
        case BlendFunc::oneMinusSrcAlpha:
            return mul255(value, 255 - pixel::alpha(s));
        default:
            return 0;
    }
}

}  // namespace

void blendGeneric(std::uint32_t* dst, const std::uint32_t* src, int count, BlendFunc blend) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t result = 0;
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t sum =
                sourceTerm(blend.src, src[i], c) + destinationTerm(blend.dst, dst[i], src[i], c);
            result |= std::min(255u, sum) << (8 * c);
        }
        dst[i] = result;
    }
}

const SpanKernels& scalarKernels() {
    static const SpanKernels kernels{sampleBilinear, modulate, blendOver, blendEraser};
    return kernels;
}

}  // namespace engine::render
