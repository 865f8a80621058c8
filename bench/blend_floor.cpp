// Straight source-over loops for the floor benchmark.
#include "blend_floor.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace bench {
namespace {

// Premultiplied source-over, one channel at a time: source plus target * (255 - source alpha) /
// 255.
void blendPortable(std::uint32_t* dst, const std::uint32_t* src, long count) {
    for (long i = 0; i < count; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t keep = 255 - (s >> 24);
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t x = ((d >> shift) & 255) * keep + 128;
            // Adding 128, then * 257 >> 16, divides by 255 with rounding: 200 * 127 = 25400 gives
            // 100, where the exact value is 99.6. The min stops a channel from carrying into the
            // next one.
            out |= std::min(255u, ((s >> shift) & 255) + ((x * 257) >> 16)) << shift;
        }
        dst[i] = out;
    }
}

#if defined(__x86_64__)
// dst * (255 - src.a) / 255 in 16-bit lanes.
__attribute__((target("avx2"))) __m256i keptAvx2(__m256i s16, __m256i d16) {
    // Copies each pixel's alpha word over its four channel words. The shuffle works within 128-bit
    // halves, hence the pattern given twice.
    const __m256i alphaWords =
        _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                         6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i keep =
        _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_shuffle_epi8(s16, alphaWords));
    // The largest sum, 255 * 255 + 128 = 65153, still fits 16 unsigned bits; mulhi is the portable
    // loop's * 257 >> 16.
    return _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(d16, keep), _mm256_set1_epi16(128)),
        _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) void blendAvx2(std::uint32_t* dst, const std::uint32_t* src,
                                               long count) {
    const __m256i zero = _mm256_setzero_si256();
    long i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Unpacking and packing both work within 128-bit halves, so the pixels come back in their
        // order.
        const __m256i lo = keptAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = keptAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
    }
    // The last 0 to 7 pixels.
    blendPortable(dst + i, src + i, count - i);
}
#endif

void blendRun(std::uint32_t* dst, const std::uint32_t* src, long count) {
#if defined(__x86_64__)
    // Asked at run time, because only the functions marked for avx2 may use it.
    if (__builtin_cpu_supports("avx2")) {
        blendAvx2(dst, src, count);
        return;
    }
#endif
    blendPortable(dst, src, count);
}

}  // namespace

void blendFloor(std::uint32_t* target, const std::vector<const std::uint32_t*>& sources,
                long screenPixels, long total) {
    // Each pass restarts at target's first pixel; 2.5 screens make three passes, the last one half
    // long. Needs a nonempty sources, each screenPixels long, and screenPixels above zero, or
    // total would never shrink.
    for (std::size_t pass = 0; total > 0; ++pass) {
        const long n = std::min(total, screenPixels);
        blendRun(target, sources[pass % sources.size()], n);
        total -= n;
    }
}

}  // namespace bench
