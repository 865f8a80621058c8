// AVX2 span kernels (8 pixels per step), used where the processor has AVX2. The target is
// switched on only for the code below the includes, so nothing shared is built for AVX2.
#include "engine/render/span_kernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace engine::render {
namespace {

struct V256;

#include "engine/render/kernels_byte_filters.inl"

struct V256 : ByteFilters<V256> {
    using R = __m256i;
    static constexpr int N = 8;

    static R set1(std::int32_t x) { return _mm256_set1_epi32(x); }
    static R set16(std::int16_t x) { return _mm256_set1_epi16(x); }
    static R load(const void* p) { return _mm256_loadu_si256(static_cast<const R*>(p)); }
    static void store(void* p, R x) { _mm256_storeu_si256(static_cast<R*>(p), x); }
    // The first n pixels (n < 8); the rest of the register is zero and never touches memory.
    static R firstLanes(int n) {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static R loadPartial(const std::uint32_t* p, int n) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), firstLanes(n));
    }
    // Masked stores are slow here; a copy of the first n lanes is not.
    static void storePartial(std::uint32_t* p, R x, int n) {
        alignas(32) std::uint32_t lanes[8];
        store(lanes, x);
        std::copy(lanes, lanes + n, p);
    }

    // Lane k holds k * step.
    static R laneMultiples(std::uint32_t step) {
        return _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(step)),
                                  _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static R add32(R a, R b) { return _mm256_add_epi32(a, b); }
    static R sub32(R a, R b) { return _mm256_sub_epi32(a, b); }
    static R and_(R a, R b) { return _mm256_and_si256(a, b); }
    static R or_(R a, R b) { return _mm256_or_si256(a, b); }
    static R min32(R a, R b) { return _mm256_min_epi32(a, b); }
    static R max32(R a, R b) { return _mm256_max_epi32(a, b); }
    static R srai32(R a, int n) { return _mm256_srai_epi32(a, n); }
    static R srli32(R a, int n) { return _mm256_srli_epi32(a, n); }
    static R slli32(R a, int n) { return _mm256_slli_epi32(a, n); }

    static R madd16(R a, R b) { return _mm256_madd_epi16(a, b); }
    static R mullo16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static R add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R mulhi16u(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    static R srli16(R a, int n) { return _mm256_srli_epi16(a, n); }
    static R slli16(R a, int n) { return _mm256_slli_epi16(a, n); }
    static R average(R a, R b) { return _mm256_avg_epu8(a, b); }  // (a + b + 1) >> 1 per byte
    static R adds8u(R a, R b) { return _mm256_adds_epu8(a, b); }
    static R unpacklo8(R a, R b) { return _mm256_unpacklo_epi8(a, b); }
    static R unpackhi8(R a, R b) { return _mm256_unpackhi_epi8(a, b); }
    static R maddubs(R a, R b) { return _mm256_maddubs_epi16(a, b); }
    static R mulhrs(R a, R b) { return _mm256_mulhrs_epi16(a, b); }
    static R packus(R a, R b) { return _mm256_packus_epi16(a, b); }
    static R permute32(R x, R lanes) { return _mm256_permutevar8x32_epi32(x, lanes); }
    static bool allOpaque(R a) {
        return _mm256_testc_si256(a, _mm256_set1_epi32(static_cast<std::int32_t>(0xFF000000u))) !=
               0;
    }
    // Each pixel's alpha in both 16-bit words of its lane.
    static R alphaWords(R p) {
        return _mm256_shuffle_epi8(
            p, _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1,
                                3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1));
    }

    // The 16-bit word of 32-bit lane k (0..3) in every word of each 128-bit half.
    template <int k>
    static R spread(R x) {
        constexpr char lo = 4 * k, hi = 4 * k + 1;
        return _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo,
                                hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi, lo, hi));
    }
    // The words of lanes k and k + 1, four times each, in each 128-bit half.
    template <int k>
    static R spreadPair(R x) {
        constexpr char a = 4 * k, b = 4 * k + 1, c = 4 * k + 4, d = 4 * k + 5;
        return _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, a, b, a, b, a, b, a,
                                b, c, d, c, d, c, d, c, d));
    }

    // The texel pairs at first and second in the low 64 bits of the two halves. Loads that
    // broadcast and a blend put them there without the shuffle units, which the rest of
    // the filter keeps busy.
    static R twoPairs(const std::uint32_t* first, const std::uint32_t* second) {
        long long a, b;
        std::memcpy(&a, first, sizeof a);
        std::memcpy(&b, second, sizeof b);
        return _mm256_blend_epi32(_mm256_set1_epi64x(a), _mm256_set1_epi64x(b), 0xF0);
    }

    // Eight pixels from the taps at `index` (top-left texel) and one row further, weights
    // fx and fy in 0..64, filtered across first (see ScaledRows). Each pixel's texel pairs
    // are loaded as 64-bit halves, four pixels' to a register by broadcasting loads and
    // blends, which leave the shuffle units to the rest; separate loads beat the gather
    // instructions here.
    [[gnu::always_inline]] static R filter(const std::uint32_t* texels, int rowStep,
                                           const std::int32_t* at, R fx, R fy) {
        const std::uint32_t* below = texels + rowStep;
        // The pairs of pixels p, q | r, s with each pair's bytes side by side.
        const R sideBySide = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                              0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
        const auto four = [&](const std::uint32_t* row, int p, int q, int r, int s) {
            const auto pair = [&](int k) {
                long long bits;
                std::memcpy(&bits, row + at[k], sizeof bits);
                return _mm256_set1_epi64x(bits);
            };
            const R pq = _mm256_blend_epi32(pair(p), pair(q), 0x0C);
            const R rs = _mm256_blend_epi32(pair(r), pair(s), 0xC0);
            return _mm256_shuffle_epi8(_mm256_blend_epi32(pq, rs, 0xF0), sideBySide);
        };
        // Across: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, four words each.
        const R wx = downWeights(fx);
        const R w01 = spreadPair<0>(wx), w23 = spreadPair<2>(wx);
        const R top01 = _mm256_maddubs_epi16(four(texels, 0, 1, 4, 5), w01);
        const R top23 = _mm256_maddubs_epi16(four(texels, 2, 3, 6, 7), w23);
        const R bottom01 = _mm256_maddubs_epi16(four(below, 0, 1, 4, 5), w01);
        const R bottom23 = _mm256_maddubs_epi16(four(below, 2, 3, 6, 7), w23);
        // Down; the byte pack puts the pixels in order.
        const R wy = acrossWeights(fy);
        return _mm256_packus_epi16(across(top01, bottom01, spreadPair<0>(wy)),
                                   across(top23, bottom23, spreadPair<2>(wy)));
    }

    // The row filter, for runs along a row of the picture: the down pass of texels
    // top[0..7] over bottom[0..7] with the weights rowWeights(fy), as four words each in
    // texel order at out[0..31].
    [[gnu::always_inline]] static void down(R top, R bottom, R weights, std::int16_t* out) {
        const R lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(top, bottom), weights);  // 0 1 | 4 5
        const R hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(top, bottom), weights);  // 2 3 | 6 7
        store(out, _mm256_permute2x128_si256(lo, hi, 0x20));
        store(out + 16, _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    // Across from the column values: pixel k between the columns at[k] and at[k] + 1, with
    // fx in 0..63.
    [[gnu::always_inline]] static R acrossAt(const std::int16_t* columns, const std::int32_t* at,
                                             R fx) {
        // A column's four words make 64 bits: indexing them as such lets the loads scale
        // the index themselves.
        const auto* values = reinterpret_cast<const std::uint64_t*>(columns);
        const auto pairs = [&](int k) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + at[k]));
            return _mm256_inserti128_si256(
                _mm256_castsi128_si256(first),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + at[k + 4])), 1);
        };
        const R d0 = pairs(0), d1 = pairs(1), d2 = pairs(2), d3 = pairs(3);
        const R wx = _mm256_slli_epi32(fx, 9);
        const R p01 =
            across(_mm256_unpacklo_epi64(d0, d1), _mm256_unpackhi_epi64(d0, d1), spreadPair<0>(wx));
        const R p23 =
            across(_mm256_unpacklo_epi64(d2, d3), _mm256_unpackhi_epi64(d2, d3), spreadPair<2>(wx));
        return _mm256_packus_epi16(p01, p23);
    }
    // Eight pixels' values across one picture row, from the texel pairs at row + at[k]:
    // exact, four words each, in the layout of the weights.
    static void acrossRow(const std::uint32_t* row, const std::int32_t* at,
                          const std::int16_t* weights, std::int16_t* out) {
        // Each pair's bytes side by side: [r0 r1 g0 g1 b0 b1 a0 a1].
        const R sideBySide = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                              0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
        const auto four = [&](int k) {
            return _mm256_shuffle_epi8(
                _mm256_unpacklo_epi64(twoPairs(row + at[k], row + at[k + 4]),
                                      twoPairs(row + at[k + 1], row + at[k + 5])),
                sideBySide);
        };
        store(out, _mm256_maddubs_epi16(four(0), load(weights)));
        store(out + 16, _mm256_maddubs_epi16(four(2), load(weights + 16)));
    }

    // Runs moving one texel per pixel: the weights of all pixels (see shiftWeights).
    struct ShiftWeights {
        R down, across, acrossPairs;
    };
};

#include "engine/render/kernels_simd.inl"

}  // namespace
}  // namespace engine::render

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const engine::render::SpanKernels* engine::render::avx2Kernels() {
    static const SpanKernels kernels{drawBilinearSimd<V256>, drawTexelsSimd<V256>};
    return &kernels;
}

#else

const engine::render::SpanKernels* engine::render::avx2Kernels() {
    return nullptr;
}

#endif
