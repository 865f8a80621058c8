// Portable reference versions of the span kernels; the SIMD ones must match them bit for bit.
#include <algorithm>
#include <span>

#include "engine/render/pixel.h"
#include "engine/render/span_kernels.h"

namespace engine::render {

using pixel::channel;
using pixel::mul255;

// The coordinates are 16.16 fixed point and arrive unsigned, so stepping may wrap; the cast back
// to signed lets a position left of zero clamp to uMin. For 0x00028000 (2.5), i0 is 2 and fx is
// 32.
std::uint32_t sampleBilinearAt(const BilinearSource& source, std::uint32_t uAt, std::uint32_t vAt) {
    const std::int32_t u = std::clamp(static_cast<std::int32_t>(uAt), source.uMin, source.uMax);
    const std::int32_t v = std::clamp(static_cast<std::int32_t>(vAt), source.vMin, source.vMax);
    const int i0 = u >> 16;
    const int j0 = v >> 16;
    // At the last column or row the second tap repeats the first, so nothing past uMax or vMax is
    // read.
    const int i1 = i0 < (source.uMax >> 16) ? i0 + 1 : i0;
    const int j1 = j0 < (source.vMax >> 16) ? j0 + 1 : j0;
    const std::uint32_t fx = static_cast<std::uint32_t>(u >> 10) & 63;
    const std::uint32_t fy = static_cast<std::uint32_t>(v >> 10) & 63;
    const std::uint32_t* top = source.texels + static_cast<long>(j0) * source.stride;
    const std::uint32_t* bottom = source.texels + static_cast<long>(j1) * source.stride;
    const std::uint32_t taps[4] = {top[i0], top[i1], bottom[i0], bottom[i1]};
    // The four weights add up to 64 * 64 = 4096 for any fx and fy.
    const std::uint32_t weights[4] = {(64 - fx) * (64 - fy), fx * (64 - fy), (64 - fx) * fy,
                                      fx * fy};
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        std::uint32_t sum = 0;
        for (int t = 0; t < 4; ++t) {
            sum += channel(taps[t], c) * weights[t];
        }
        // The sum is rounded twice, as in the SIMD kernels; one rounding by 12 bits would not
        // match. A sum of 2016 becomes 32, then 1, whereas (2016 + 2048) >> 12 is 0.
        result |= ((((sum + 32) >> 6) + 32) >> 6) << (8 * c);
    }
    return result;
}

// The stride and the last row must each fit a signed 16-bit word, and u must have more than one
// possible position.
bool simdCanSample(const BilinearSource& source) {
    return source.uMax > source.uMin && source.stride < 32768 && (source.vMax >> 16) < 32768;
}

namespace {

std::uint32_t modulated(std::uint32_t p, std::uint32_t factors) {
    return pixel::pack(
        mul255(channel(p, 0), channel(factors, 0)), mul255(channel(p, 1), channel(factors, 1)),
        mul255(channel(p, 2), channel(factors, 2)), mul255(channel(p, 3), channel(factors, 3)));
}

// Source over destination for premultiplied pixels: the source is added unscaled, and only the
// destination is weighted.
std::uint32_t over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t keep = 255 - pixel::alpha(s);
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        // The cap stops a channel from carrying into the next one: source 200 with alpha 100 over
        // 255 gives 200 + 155 = 355, stored as 255.
        result |= std::min(255u, channel(s, c) + mul255(channel(d, c), keep)) << (8 * c);
    }
    return result;
}

// Only the source's alpha counts here: 255 clears the destination, 0 leaves it alone.
std::uint32_t kept(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t keep = 255 - pixel::alpha(s);
    std::uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        result |= mul255(channel(d, c), keep) << (8 * c);
    }
    return result;
}

// Squares the alpha and keeps the colour, so alpha 128 becomes 64. This matches sourceTerm for
// srcAlpha.
std::uint32_t erased(std::uint32_t s) {
    const std::uint32_t a = pixel::alpha(s);
    return (s & 0x00FFFFFFu) | (mul255(a, a) << 24);
}

// A factor of 255 leaves a channel as it is, so modulating by all 255 needs no test.
std::uint32_t finished(std::uint32_t s, std::uint32_t d, SpanFinish finish) {
    // Modulation comes first because the blends below must see the already scaled alpha.
    s = modulated(s, finish.factors);
    switch (finish.blend) {
        case SpanBlend::over:
            return over(d, s);
        case SpanBlend::eraser:
            return erased(s);
        case SpanBlend::erase:
            return kept(d, s);
        case SpanBlend::copy:
            break;
    }
    return s;
}

void drawBilinear(const BilinearSource& source, const Run* runs, int n, SpanFinish finish) {
    for (const Run& run : std::span(runs, static_cast<std::size_t>(n))) {
        for (int i = 0; i < run.count; ++i) {
            const auto step = static_cast<std::uint32_t>(i);
            // Unsigned multiplication wraps, so a du of 0xFFFF0000 moves one texel left per pixel.
            const std::uint32_t s =
                sampleBilinearAt(source, run.u + step * source.du, run.v + step * source.dv);
            run.dst[i] = finished(s, run.dst[i], finish);
        }
    }
}

void drawTexels(const std::uint32_t* src, int count, SpanFinish finish, std::uint32_t* dst) {
    for (int i = 0; i < count; ++i) {
        dst[i] = finished(src[i], dst[i], finish);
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

// Both alpha factors come from the source pixel, and they scale the destination's alpha along with
// its colour.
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
        // Written only after all four channels, since each destination term reads the old pixel.
        dst[i] = result;
    }
}

// Returns a reference, not a pointer that may be null like the SIMD getters, so there is always a
// set to fall back on.
const SpanKernels& scalarKernels() {
    static const SpanKernels kernels{drawBilinear, drawTexels};
    return kernels;
}

}  // namespace engine::render
