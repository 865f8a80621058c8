// SSE2 span stages (4 pixels per step), the x86-64 baseline.
#include "engine/render/span_kernels.h"

#if defined(__x86_64__)
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

namespace engine::render {
namespace {

struct V128 {
    using R = __m128i;
    static constexpr int N = 4;
    struct TexelPairs {
        R topA, topB, bottomA, bottomB;
    };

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

    static R add32(R a, R b) { return _mm_add_epi32(a, b); }
    static R sub32(R a, R b) { return _mm_sub_epi32(a, b); }
    static R and_(R a, R b) { return _mm_and_si128(a, b); }
    static R or_(R a, R b) { return _mm_or_si128(a, b); }
    static R andnot(R a, R b) { return _mm_andnot_si128(a, b); }
    static R cmpgt32(R a, R b) { return _mm_cmpgt_epi32(a, b); }
    static R min32(R a, R b) {
        const R aBigger = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(aBigger, b), _mm_andnot_si128(aBigger, a));
    }
    static R max32(R a, R b) {
        const R aBigger = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(aBigger, a), _mm_andnot_si128(aBigger, b));
    }
    static R srai32(R a, int n) { return _mm_srai_epi32(a, n); }
    static R slli32(R a, int n) { return _mm_slli_epi32(a, n); }

    static R madd16(R a, R b) { return _mm_madd_epi16(a, b); }
    static R mullo16(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    static R mulhi16u(R a, R b) { return _mm_mulhi_epu16(a, b); }
    static R srli16(R a, int n) { return _mm_srli_epi16(a, n); }
    static R widenLo(R a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
    static R widenHi(R a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
    static R interleaveLo8(R a, R b) { return _mm_unpacklo_epi8(a, b); }
    static R interleaveHi8(R a, R b) { return _mm_unpackhi_epi8(a, b); }
    template <int imm>
    static R shuffle32(R a) {
        return _mm_shuffle_epi32(a, imm);
    }
    template <int imm>
    static R shufflelo16(R a) {
        return _mm_shufflelo_epi16(a, imm);
    }
    template <int imm>
    static R shufflehi16(R a) {
        return _mm_shufflehi_epi16(a, imm);
    }
    static R packs32(R a, R b) { return _mm_packs_epi32(a, b); }
    static R packus16(R a, R b) { return _mm_packus_epi16(a, b); }
    static R adds8u(R a, R b) { return _mm_adds_epu8(a, b); }

    static bool allZero(R a) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF;
    }
    static bool allOpaque(R a) {
        const R alpha = _mm_set1_epi32(static_cast<std::int32_t>(0xFF000000u));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(a, alpha), alpha)) == 0xFFFF;
    }

    // Texel pairs (i, i + 1) at the four indices and one row below, channels paired
    // ([r0 r1 g0 g1 b0 b1 a0 a1] per pixel): pixels 0 and 1 in A, 2 and 3 in B.
    static TexelPairs gatherPairs(const std::uint32_t* base, int rowStep, R index) {
        alignas(16) std::int32_t at[4];
        _mm_store_si128(reinterpret_cast<R*>(at), index);
        const auto pair = [base](std::int32_t i) {
            return _mm_loadl_epi64(reinterpret_cast<const R*>(base + i));
        };
        const auto paired = [&](std::int32_t first, std::int32_t second) {
            const R a = pair(first), b = pair(second);
            return _mm_unpacklo_epi64(_mm_unpacklo_epi8(a, _mm_srli_si128(a, 4)),
                                      _mm_unpacklo_epi8(b, _mm_srli_si128(b, 4)));
        };
        return {paired(at[0], at[1]), paired(at[2], at[3]),
                paired(at[0] + rowStep, at[1] + rowStep), paired(at[2] + rowStep, at[3] + rowStep)};
    }
};

#include "engine/render/kernels_simd.inl"

}  // namespace

const SpanKernels* sse2Kernels() {
    static const SpanKernels kernels{sampleBilinearSimd<V128>, modulateSimd<V128>,
                                     blendOverSimd<V128>, blendEraserSimd<V128>};
    return &kernels;
}

}  // namespace engine::render

#else

const engine::render::SpanKernels* engine::render::sse2Kernels() {
    return nullptr;
}

#endif
