// AVX-512 span kernels (16 pixels per step), used where the processor has AVX-512 with
// byte and word operations. The target is switched on only for the code below the
// includes, so nothing shared is built for AVX-512.
#include "engine/render/span_kernels.h"

#if defined(__x86_64__)
// GCC 12's AVX-512 intrinsics start their results from a deliberately undefined register,
// which its uninitialised-use warnings take for a fault.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif

namespace engine::render {
namespace {

struct V512;

#include "engine/render/kernels_byte_filters.inl"

struct V512 : ByteFilters<V512> {
    using R = __m512i;
    static constexpr int N = 16;

    static R set1(std::int32_t x) { return _mm512_set1_epi32(x); }
    static R set16(std::int16_t x) { return _mm512_set1_epi16(x); }
    static R load(const void* p) { return _mm512_loadu_si512(p); }
    static void store(void* p, R x) { _mm512_storeu_si512(p, x); }
    // The first n pixels (n < 16); the rest of the register is zero and never touches memory.
    static __mmask16 firstLanes(int n) { return static_cast<__mmask16>((1u << n) - 1u); }
    static R loadPartial(const std::uint32_t* p, int n) {
        return _mm512_maskz_loadu_epi32(firstLanes(n), p);
    }
    static void storePartial(std::uint32_t* p, R x, int n) {
        _mm512_mask_storeu_epi32(p, firstLanes(n), x);
    }

    // Lane k holds k * step.
    static R laneMultiples(std::uint32_t step) {
        return _mm512_mullo_epi32(
            _mm512_set1_epi32(static_cast<std::int32_t>(step)),
            _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    }
    static R add32(R a, R b) { return _mm512_add_epi32(a, b); }
    static R sub32(R a, R b) { return _mm512_sub_epi32(a, b); }
    static R and_(R a, R b) { return _mm512_and_si512(a, b); }
    static R or_(R a, R b) { return _mm512_or_si512(a, b); }
    static R min32(R a, R b) { return _mm512_min_epi32(a, b); }
    static R max32(R a, R b) { return _mm512_max_epi32(a, b); }
    static R srai32(R a, int n) { return _mm512_srai_epi32(a, static_cast<unsigned>(n)); }
    static R srli32(R a, int n) { return _mm512_srli_epi32(a, static_cast<unsigned>(n)); }
    static R slli32(R a, int n) { return _mm512_slli_epi32(a, static_cast<unsigned>(n)); }

    static R madd16(R a, R b) { return _mm512_madd_epi16(a, b); }
    static R mullo16(R a, R b) { return _mm512_mullo_epi16(a, b); }
    static R add16(R a, R b) { return _mm512_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm512_sub_epi16(a, b); }
    static R mulhi16u(R a, R b) { return _mm512_mulhi_epu16(a, b); }
    static R srli16(R a, int n) { return _mm512_srli_epi16(a, static_cast<unsigned>(n)); }
    static R slli16(R a, int n) { return _mm512_slli_epi16(a, static_cast<unsigned>(n)); }
    static R average(R a, R b) { return _mm512_avg_epu8(a, b); }  // (a + b + 1) >> 1 per byte
    static R adds8u(R a, R b) { return _mm512_adds_epu8(a, b); }
    static R unpacklo8(R a, R b) { return _mm512_unpacklo_epi8(a, b); }
    static R unpackhi8(R a, R b) { return _mm512_unpackhi_epi8(a, b); }
    static R maddubs(R a, R b) { return _mm512_maddubs_epi16(a, b); }
    static R mulhrs(R a, R b) { return _mm512_mulhrs_epi16(a, b); }
    static R packus(R a, R b) { return _mm512_packus_epi16(a, b); }
    static R permute32(R x, R lanes) { return _mm512_permutexvar_epi32(lanes, x); }
    static bool allOpaque(R a) {
        const R alpha = _mm512_set1_epi32(static_cast<std::int32_t>(0xFF000000u));
        return _mm512_cmpneq_epi32_mask(_mm512_and_si512(a, alpha), alpha) == 0;
    }
    // The same byte shuffle in each 128-bit quarter.
    static R inQuarters(R x, __m128i pattern) {
        return _mm512_shuffle_epi8(x, _mm512_broadcast_i32x4(pattern));
    }
    // Each pixel's alpha in both 16-bit words of its lane.
    static R alphaWords(R p) {
        return inQuarters(
            p, _mm_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1));
    }

    // The words of lanes k and k + 1 of each quarter, four times each.
    template <int k>
    static R spreadPair(R x) {
        constexpr char a = 4 * k, b = 4 * k + 1, c = 4 * k + 4, d = 4 * k + 5;
        return inQuarters(x, _mm_setr_epi8(a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d));
    }

    // A register for each of a few picture rows (not a std::array, which would drop R's
    // alignment attribute).
    template <std::size_t Rows>
    struct Registers {
        R of[Rows];
    };
    // Into each row's register: the pair at `texel` in the lanes of `mask`, or in all of
    // them for mask 0, the first.
    template <unsigned mask, std::size_t Rows>
    static void place(Registers<Rows>& into, std::array<const std::uint32_t*, Rows> rows,
                      std::int32_t texel) {
        for (std::size_t r = 0; r < Rows; ++r) {
            long long pair;
            std::memcpy(&pair, rows[r] + texel, sizeof pair);
            if constexpr (mask == 0) {
                into.of[r] = _mm512_set1_epi64(pair);
            } else {
                into.of[r] = _mm512_mask_set1_epi64(into.of[r], mask, pair);
            }
        }
    }
    // The texel pairs at rows[r] + at[j] of pixels j = k and k + 1 of each quarter (k = 0 or
    // 2), in that order, for each of the rows: each pair's bytes side by side,
    // [r0 r1 g0 g1 b0 b1 a0 a1]. Loads that broadcast under a mask put each pair in place
    // without the shuffle units, which the rest of the filter keeps busy. Both rows of a
    // filter taken at once, each index read serves the two, and the two chains of loads
    // overlap (the busy frame about 2 % faster than taking one row at a time).
    template <std::size_t Rows>
    static Registers<Rows> pairsOf(std::array<const std::uint32_t*, Rows> rows,
                                   const std::int32_t* at, int k) {
        Registers<Rows> low, high;
        // Lanes 0-3 of low take pixels k, k + 1, k + 4 and k + 5; lanes 4-7 of high the
        // four 8 further on.
        place<0>(low, rows, at[k]);
        place<0x02>(low, rows, at[k + 1]);
        place<0x04>(low, rows, at[k + 4]);
        place<0x08>(low, rows, at[k + 5]);
        place<0>(high, rows, at[k + 8]);
        place<0x20>(high, rows, at[k + 9]);
        place<0x40>(high, rows, at[k + 12]);
        place<0x80>(high, rows, at[k + 13]);
        Registers<Rows> pairs;
        for (std::size_t r = 0; r < Rows; ++r) {
            pairs.of[r] =
                inQuarters(_mm512_mask_blend_epi64(0xF0, low.of[r], high.of[r]),
                           _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
        }
        return pairs;
    }

    // Sixteen pixels from the taps at `index` (top-left texel) and one row further, weights
    // fx and fy in 0..64, filtered across first (see ScaledRows).
    [[gnu::always_inline]] static R filter(const std::uint32_t* texels, int rowStep,
                                           const std::int32_t* at, R fx, R fy) {
        const std::uint32_t* below = texels + rowStep;
        // Across: pixels 0, 1 | 4, 5 | 8, 9 | 12, 13 and 2, 3 | 6, 7 | ..., four words each.
        const R wx = downWeights(fx);
        const R w01 = spreadPair<0>(wx), w23 = spreadPair<2>(wx);
        const auto pairs01 = pairsOf<2>({texels, below}, at, 0);
        const auto pairs23 = pairsOf<2>({texels, below}, at, 2);
        const R top01 = _mm512_maddubs_epi16(pairs01.of[0], w01);
        const R top23 = _mm512_maddubs_epi16(pairs23.of[0], w23);
        const R bottom01 = _mm512_maddubs_epi16(pairs01.of[1], w01);
        const R bottom23 = _mm512_maddubs_epi16(pairs23.of[1], w23);
        // Down; the byte pack puts the pixels in order.
        const R wy = acrossWeights(fy);
        return _mm512_packus_epi16(across(top01, bottom01, spreadPair<0>(wy)),
                                   across(top23, bottom23, spreadPair<2>(wy)));
    }

    // The row filter, for runs along a row of the picture: the down pass of texels
    // top[0..15] over bottom[0..15] with the weights rowWeights(fy), as four words each in
    // texel order at out[0..63].
    [[gnu::always_inline]] static void down(R top, R bottom, R weights, std::int16_t* out) {
        // A texel's four words are one 64-bit lane: lo has texels 0 1 | 4 5 | 8 9 | 12 13,
        // hi the others.
        const R lo = _mm512_maddubs_epi16(_mm512_unpacklo_epi8(top, bottom), weights);
        const R hi = _mm512_maddubs_epi16(_mm512_unpackhi_epi8(top, bottom), weights);
        store(out, _mm512_permutex2var_epi64(lo, _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11), hi));
        store(out + 32,
              _mm512_permutex2var_epi64(lo, _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15), hi));
    }
    // Across from the column values: pixel k between the columns at[k] and at[k] + 1, with
    // fx in 0..63.
    [[gnu::always_inline]] static R acrossAt(const std::int16_t* columns, const std::int32_t* at,
                                             R fx) {
        // A column's four words make 64 bits: indexing them as such lets the loads scale
        // the index themselves. Pixel k's two columns go to quarter k / 4 of register k % 4.
        const auto* values = reinterpret_cast<const std::uint64_t*>(columns);
        const auto columnPair = [&](int k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + at[k]));
        };
        const auto pairs = [&](int k) {
            R x = _mm512_broadcast_i32x4(columnPair(k));
            x = _mm512_mask_broadcast_i32x4(x, 0x00F0, columnPair(k + 4));
            x = _mm512_mask_broadcast_i32x4(x, 0x0F00, columnPair(k + 8));
            return _mm512_mask_broadcast_i32x4(x, 0xF000, columnPair(k + 12));
        };
        const R d0 = pairs(0), d1 = pairs(1), d2 = pairs(2), d3 = pairs(3);
        const R wx = _mm512_slli_epi32(fx, 9);
        const R p01 =
            across(_mm512_unpacklo_epi64(d0, d1), _mm512_unpackhi_epi64(d0, d1), spreadPair<0>(wx));
        const R p23 =
            across(_mm512_unpacklo_epi64(d2, d3), _mm512_unpackhi_epi64(d2, d3), spreadPair<2>(wx));
        return _mm512_packus_epi16(p01, p23);
    }
    // Sixteen pixels' values across one picture row, from the texel pairs at row + at[k]:
    // exact, four words each, in the layout of the weights.
    static void acrossRow(const std::uint32_t* row, const std::int32_t* at,
                          const std::int16_t* weights, std::int16_t* out) {
        store(out, _mm512_maddubs_epi16(pairsOf<1>({row}, at, 0).of[0], load(weights)));
        store(out + 32, _mm512_maddubs_epi16(pairsOf<1>({row}, at, 2).of[0], load(weights + 32)));
    }

    // Runs moving one texel per pixel: the weights of all pixels (see shiftWeights).
    struct ShiftWeights {
        R down, across, acrossPairs;
    };
};

#include "engine/render/kernels_simd.inl"

// The kernels with everything they call built in: left to itself the compiler keeps the
// blends and the pair loads out of line, and every call then spills the registers that
// the 16-pixel steps need across it. Not in GCC's sanitized build, which would take
// minutes to compile the one huge function and is not for speed.
#if defined(__SANITIZE_ADDRESS__)
#define CAREWYND_ALL_INLINE
#else
#define CAREWYND_ALL_INLINE [[gnu::flatten]]
#endif
CAREWYND_ALL_INLINE void drawBilinear(const BilinearSource& source, const Run* runs, int n,
                                      SpanFinish finish) {
    drawBilinearSimd<V512>(source, runs, n, finish);
}
CAREWYND_ALL_INLINE void drawTexels(const std::uint32_t* src, int count, SpanFinish finish,
                                    std::uint32_t* dst) {
    drawTexelsSimd<V512>(src, count, finish, dst);
}
#undef CAREWYND_ALL_INLINE

}  // namespace
}  // namespace engine::render

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const engine::render::SpanKernels* engine::render::avx512Kernels() {
    static const SpanKernels kernels{drawBilinear, drawTexels};
    return &kernels;
}

#else

const engine::render::SpanKernels* engine::render::avx512Kernels() {
    return nullptr;
}

#endif
