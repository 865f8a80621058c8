// AVX2 span stages (8 pixels per step), used where the processor has AVX2. The target is
// switched on only for the code below the includes, so nothing shared is built for AVX2.
#include "engine/render/span_kernels.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace engine::render {
namespace {

struct V256 {
    using R = __m256i;
    static constexpr int N = 8;
    struct TexelPairs {
        R topA, topB, bottomA, bottomB;
    };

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
    static void storePartial(std::uint32_t* p, R x, int n) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), firstLanes(n), x);
    }

    static R add32(R a, R b) { return _mm256_add_epi32(a, b); }
    static R sub32(R a, R b) { return _mm256_sub_epi32(a, b); }
    static R and_(R a, R b) { return _mm256_and_si256(a, b); }
    static R or_(R a, R b) { return _mm256_or_si256(a, b); }
    static R andnot(R a, R b) { return _mm256_andnot_si256(a, b); }
    static R cmpgt32(R a, R b) { return _mm256_cmpgt_epi32(a, b); }
    static R min32(R a, R b) { return _mm256_min_epi32(a, b); }
    static R max32(R a, R b) { return _mm256_max_epi32(a, b); }
    static R srai32(R a, int n) { return _mm256_srai_epi32(a, n); }
    static R slli32(R a, int n) { return _mm256_slli_epi32(a, n); }

    static R madd16(R a, R b) { return _mm256_madd_epi16(a, b); }
    static R mullo16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static R add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R mulhi16u(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    static R srli16(R a, int n) { return _mm256_srli_epi16(a, n); }
    static R widenLo(R a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
    static R widenHi(R a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
    static R interleaveLo8(R a, R b) { return _mm256_unpacklo_epi8(a, b); }
    static R interleaveHi8(R a, R b) { return _mm256_unpackhi_epi8(a, b); }
    template <int imm>
    static R shuffle32(R a) {
        return _mm256_shuffle_epi32(a, imm);
    }
    template <int imm>
    static R shufflelo16(R a) {
        return _mm256_shufflelo_epi16(a, imm);
    }
    template <int imm>
    static R shufflehi16(R a) {
        return _mm256_shufflehi_epi16(a, imm);
    }
    static R packs32(R a, R b) { return _mm256_packs_epi32(a, b); }
    static R packus16(R a, R b) { return _mm256_packus_epi16(a, b); }
    static R adds8u(R a, R b) { return _mm256_adds_epu8(a, b); }

    static bool allZero(R a) { return _mm256_testz_si256(a, a) != 0; }
    static bool allOpaque(R a) {
        return _mm256_testc_si256(a, _mm256_set1_epi32(static_cast<std::int32_t>(0xFF000000u))) !=
               0;
    }

    // Texel pairs (i, i + 1) at the eight indices and one row below, channels paired
    // ([r0 r1 g0 g1 b0 b1 a0 a1] per pixel) and arranged per 128-bit lane so that the
    // lane-wise unpack and pack steps come out in pixel order: pixels 0, 1 | 4, 5 in A,
    // 2, 3 | 6, 7 in B. Separate loads beat the gather instructions here.
    static TexelPairs gatherPairs(const std::uint32_t* base, int rowStep, R index) {
        alignas(32) std::uint32_t at[8];
        _mm256_store_si256(reinterpret_cast<R*>(at), index);
        // Read the indices back from memory: cheaper here than extracting lane by lane,
        // which is what the compiler would make of it otherwise.
        asm volatile("" : "+m"(at));
        const auto two = [](const std::uint32_t* first, const std::uint32_t* second) {
            const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first));
            return _mm_castpd_si128(
                _mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(second)));
        };
        const R pairChannels =
            _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                             3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
        const auto four = [&](const std::uint32_t* row, int p, int q, int r, int s) {
            const R x =
                _mm256_inserti128_si256(_mm256_castsi128_si256(two(row + at[p], row + at[q])),
                                        two(row + at[r], row + at[s]), 1);
            return _mm256_shuffle_epi8(x, pairChannels);
        };
        const std::uint32_t* below = base + rowStep;
        return {four(base, 0, 1, 4, 5), four(base, 2, 3, 6, 7), four(below, 0, 1, 4, 5),
                four(below, 2, 3, 6, 7)};
    }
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
    static const SpanKernels kernels{sampleBilinearSimd<V256>, modulateSimd<V256>,
                                     blendOverSimd<V256>, blendEraserSimd<V256>};
    return &kernels;
}

#else

const engine::render::SpanKernels* engine::render::avx2Kernels() {
    return nullptr;
}

#endif
