// SSE2 span kernels (4 pixels per step), the x86-64 baseline; the browser build compiles
// the same intrinsics to WebAssembly SIMD.
#include "engine/render/span_kernels.h"

#if defined(__x86_64__) || defined(__wasm_simd128__)
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace engine::render {
namespace {

struct V128 {
    using R = __m128i;
    static constexpr int N = 4;

    static R set1(std::int32_t x) { return _mm_set1_epi32(x); }
    static R set16(std::int16_t x) { return _mm_set1_epi16(x); }
    static R load(const void* p) { return _mm_loadu_si128(static_cast<const R*>(p)); }
    static void store(void* p, R x) { _mm_storeu_si128(static_cast<R*>(p), x); }
    // The first n pixels (n < 4); the rest of the register is zero and never touches memory.
    static R loadPartial(const std::uint32_t* p, int n) {
        alignas(16) std::uint32_t lanes[4] = {};
        std::copy(p, p + n, lanes);
        return _mm_load_si128(reinterpret_cast<const R*>(lanes));
    }
    static void storePartial(std::uint32_t* p, R x, int n) {
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<R*>(lanes), x);
        std::copy(lanes, lanes + n, p);
    }

    // Lane k holds k * step.
    static R laneMultiples(std::uint32_t step) {
        return _mm_setr_epi32(0, static_cast<std::int32_t>(step),
                              static_cast<std::int32_t>(2 * step),
                              static_cast<std::int32_t>(3 * step));
    }
    static R add32(R a, R b) { return _mm_add_epi32(a, b); }
    static R sub32(R a, R b) { return _mm_sub_epi32(a, b); }
    static R and_(R a, R b) { return _mm_and_si128(a, b); }
    static R or_(R a, R b) { return _mm_or_si128(a, b); }
    static R min32(R a, R b) {
        const R aBigger = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(aBigger, b), _mm_andnot_si128(aBigger, a));
    }
    static R max32(R a, R b) {
        const R aBigger = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(aBigger, a), _mm_andnot_si128(aBigger, b));
    }
    static R srai32(R a, int n) { return _mm_srai_epi32(a, n); }
    static R srli32(R a, int n) { return _mm_srli_epi32(a, n); }
    static R slli32(R a, int n) { return _mm_slli_epi32(a, n); }

    static R madd16(R a, R b) { return _mm_madd_epi16(a, b); }
    static R mullo16(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    static R mulhi16u(R a, R b) { return _mm_mulhi_epu16(a, b); }
    static R srli16(R a, int n) { return _mm_srli_epi16(a, n); }
    static R slli16(R a, int n) { return _mm_slli_epi16(a, n); }
    static R average(R a, R b) { return _mm_avg_epu8(a, b); }  // (a + b + 1) >> 1 per byte
    static R adds8u(R a, R b) { return _mm_adds_epu8(a, b); }
    static bool allOpaque(R a) {
        const R alpha = _mm_set1_epi32(static_cast<std::int32_t>(0xFF000000u));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(a, alpha), alpha)) == 0xFFFF;
    }
    // Each pixel's alpha in both 16-bit words of its lane.
    static R alphaWords(R p) {
        const R a = _mm_srli_epi32(p, 24);
        return _mm_or_si128(a, _mm_slli_epi32(a, 16));
    }

    // Without byte multiplies the four taps are weighted at once: each pixel's two texel
    // pairs widened to 16 bits, channels paired ([r0 r1 g0 g1 b0 b1 a0 a1]), times the
    // weight pairs of its top and bottom row, then the reference's two roundings.
    static R weighted(R top, R bottom, R topWeights, R bottomWeights) {
        const R sum =
            _mm_add_epi32(_mm_madd_epi16(top, topWeights), _mm_madd_epi16(bottom, bottomWeights));
        const R rounded = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32)), 6);
        return _mm_srai_epi32(_mm_add_epi32(rounded, _mm_set1_epi32(32)), 6);
    }
    static R widenLo(R a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
    static R widenHi(R a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
    static R pack(R p0, R p1, R p2, R p3) {
        return _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    }

    // Four pixels from the taps at `index` (top-left texel) and one row further, weights
    // fx and fy in 0..64.
    [[gnu::always_inline]] static R filter(const std::uint32_t* texels, int rowStep,
                                           const std::int32_t* at, R fx, R fy) {
        const R full = _mm_set1_epi32(64);
        const R gy = _mm_sub_epi32(full, fy);
        const R pairX = _mm_or_si128(_mm_sub_epi32(full, fx), _mm_slli_epi32(fx, 16));
        const R w0 = _mm_mullo_epi16(pairX, _mm_or_si128(gy, _mm_slli_epi32(gy, 16)));
        const R w1 = _mm_mullo_epi16(pairX, _mm_or_si128(fy, _mm_slli_epi32(fy, 16)));
        const auto pair = [](const std::uint32_t* p) {
            return _mm_loadl_epi64(reinterpret_cast<const R*>(p));
        };
        // Texel pairs (i, i + 1) of two pixels, channels paired.
        const auto paired = [&](const std::uint32_t* row, int first, int second) {
            const R a = pair(row + at[first]), b = pair(row + at[second]);
            return _mm_unpacklo_epi64(_mm_unpacklo_epi8(a, _mm_srli_si128(a, 4)),
                                      _mm_unpacklo_epi8(b, _mm_srli_si128(b, 4)));
        };
        const std::uint32_t* below = texels + rowStep;
        const R topA = paired(texels, 0, 1), topB = paired(texels, 2, 3);
        const R bottomA = paired(below, 0, 1), bottomB = paired(below, 2, 3);
        return pack(weighted(widenLo(topA), widenLo(bottomA), _mm_shuffle_epi32(w0, 0x00),
                             _mm_shuffle_epi32(w1, 0x00)),
                    weighted(widenHi(topA), widenHi(bottomA), _mm_shuffle_epi32(w0, 0x55),
                             _mm_shuffle_epi32(w1, 0x55)),
                    weighted(widenLo(topB), widenLo(bottomB), _mm_shuffle_epi32(w0, 0xAA),
                             _mm_shuffle_epi32(w1, 0xAA)),
                    weighted(widenHi(topB), widenHi(bottomB), _mm_shuffle_epi32(w0, 0xFF),
                             _mm_shuffle_epi32(w1, 0xFF)));
    }

    // The row filter (see Scaled in kernels_simd.inl): the down pass of texels top[0..3] over
    // bottom[0..3], four words each in texel order at out[0..15], weights (64 - fy, fy)
    // as word pairs.
    static R rowWeights(int fy) { return _mm_set1_epi32((64 - fy) | (fy << 16)); }
    [[gnu::always_inline]] static void down(R top, R bottom, R weights, std::int16_t* out) {
        const R lo = _mm_unpacklo_epi8(top, bottom), hi = _mm_unpackhi_epi8(top, bottom);
        const auto column = [&](R pairs) { return _mm_madd_epi16(pairs, weights); };
        store(out, _mm_packs_epi32(column(widenLo(lo)), column(widenHi(lo))));
        store(out + 8, _mm_packs_epi32(column(widenLo(hi)), column(widenHi(hi))));
    }
    // One pixel from the column values of its two taps, as 16-bit L and R words.
    static R acrossPixel(R leftRight, R weights) {
        const R paired = _mm_unpacklo_epi16(leftRight, _mm_srli_si128(leftRight, 8));
        return rounded(_mm_madd_epi16(paired, weights));
    }
    // (((S + 32) >> 6) + 32) >> 6, the reference's two roundings.
    static R rounded(R sum) {
        const R once = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32)), 6);
        return _mm_srai_epi32(_mm_add_epi32(once, _mm_set1_epi32(32)), 6);
    }
    [[gnu::always_inline]] static R acrossAt(const std::int16_t* columns, const std::int32_t* at,
                                             R fx) {
        const R pairX = _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(64), fx), _mm_slli_epi32(fx, 16));
        const auto pixel = [&](int k, R weights) {
            return acrossPixel(load(columns + 4 * at[k]), weights);
        };
        return pack(
            pixel(0, _mm_shuffle_epi32(pairX, 0x00)), pixel(1, _mm_shuffle_epi32(pairX, 0x55)),
            pixel(2, _mm_shuffle_epi32(pairX, 0xAA)), pixel(3, _mm_shuffle_epi32(pairX, 0xFF)));
    }
    // No filtering across picture rows once for many rows of pixels (see ScaledRows): it
    // pays only with byte multiplies.
    static constexpr bool acrossRows = false;

    // Runs moving one texel per pixel: the weights of all pixels, fx in 0..63.
    struct ShiftWeights {
        R top, bottom;  // weight pairs (left, right) of the top and bottom row
    };
    static ShiftWeights shiftWeights(int fx, int fy) {
        return {_mm_set1_epi32(((64 - fx) * (64 - fy)) | ((fx * (64 - fy)) << 16)),
                _mm_set1_epi32(((64 - fx) * fy) | ((fx * fy) << 16))};
    }
    // The same when the taps are whole rows apart (fy = 0) or whole columns apart (fx = 0):
    // the general filter, whose zero weights leave the other taps out.
    static R filterAcross(const std::uint32_t* top, const ShiftWeights& w) {
        return filterShifted(top, top, w);
    }
    static R filterDown(const std::uint32_t* top, const std::uint32_t* bottom,
                        const ShiftWeights& w) {
        return filterShifted(top, bottom, w);
    }
    // The same with the taps picked by lane from the four texels at top and bottom:
    // top[pick[k]] and top[next[k]] are pixel k's. Without a lane permute, by way of memory.
    static R filterShiftedPicked(const std::uint32_t* top, const std::uint32_t* bottom, R pick,
                                 R next, const ShiftWeights& w) {
        alignas(16) std::int32_t picked[4], following[4];
        store(picked, pick);
        store(following, next);
        alignas(16) std::uint32_t t[5], b[5];
        for (int k = 0; k < 4; ++k) {
            t[k] = top[picked[k]];
            b[k] = bottom[picked[k]];
        }
        t[4] = top[following[3]];
        b[4] = bottom[following[3]];
        return filterShifted(t, b, w);
    }
    // Four pixels whose top-left taps are top[0..3] and bottom[0..3].
    [[gnu::always_inline]] static R filterShifted(const std::uint32_t* top,
                                                  const std::uint32_t* bottom,
                                                  const ShiftWeights& w) {
        // Bytes of each texel and its right neighbour side by side: the pairs madd needs.
        const R t = load(top), tNext = load(top + 1);
        const R b = load(bottom), bNext = load(bottom + 1);
        const R tLo = _mm_unpacklo_epi8(t, tNext), tHi = _mm_unpackhi_epi8(t, tNext);
        const R bLo = _mm_unpacklo_epi8(b, bNext), bHi = _mm_unpackhi_epi8(b, bNext);
        return pack(weighted(widenLo(tLo), widenLo(bLo), w.top, w.bottom),
                    weighted(widenHi(tLo), widenHi(bLo), w.top, w.bottom),
                    weighted(widenLo(tHi), widenLo(bHi), w.top, w.bottom),
                    weighted(widenHi(tHi), widenHi(bHi), w.top, w.bottom));
    }
};

#include "engine/render/kernels_simd.inl"

}  // namespace

const SpanKernels* sse2Kernels() {
    static const SpanKernels kernels{drawBilinearSimd<V128>, drawTexelsSimd<V128>};
    return &kernels;
}

}  // namespace engine::render

#else

const engine::render::SpanKernels* engine::render::sse2Kernels() {
    return nullptr;
}

#endif
