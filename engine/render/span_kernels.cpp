// Choice of the span kernels for this machine, and the switch tests and benchmarks use.
#include "engine/render/span_kernels.h"

namespace engine {
namespace {

SimdLevel detectBest() {
#if defined(__x86_64__)
    // Both features are required: a CPU with avx512f but no avx512bw falls through to the avx2
    // test.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
        return SimdLevel::avx512;
    }
    return __builtin_cpu_supports("avx2") ? SimdLevel::avx2 : SimdLevel::sse2;
#elif defined(__wasm_simd128__)
    return SimdLevel::sse2;
#else
    return SimdLevel::scalar;
#endif
}

const render::SpanKernels& kernelsFor(SimdLevel level) {
    const render::SpanKernels* chosen = nullptr;
    if (level == SimdLevel::avx512) {
        chosen = render::avx512Kernels();
    } else if (level == SimdLevel::avx2) {
        chosen = render::avx2Kernels();
    } else if (level == SimdLevel::sse2) {
        chosen = render::sse2Kernels();
    }
    // Scalar arrives here with chosen still null, and so does a level whose table is not built: it
    // drops straight to the scalar table, not to the next lower level.
    return chosen != nullptr ? *chosen : render::scalarKernels();
}

struct Active {
    // Must stay declared before kernels, whose initializer reads it.
    SimdLevel level = bestSimdLevel();
    const render::SpanKernels* kernels = &kernelsFor(level);
};

Active& active() {
    static Active state;
    return state;
}

}  // namespace

SimdLevel bestSimdLevel() {
    static const SimdLevel best = detectBest();
    return best;
}

SimdLevel simdLevel() {
    return active().level;
}

void setSimdLevel(SimdLevel level) {
    // Relies on SimdLevel's values rising with capability. Asking for avx512 where avx2 is best
    // selects avx2, so kernels the CPU cannot run are not picked.
    if (static_cast<int>(level) > static_cast<int>(bestSimdLevel())) {
        level = bestSimdLevel();
    }
    active().level = level;
    active().kernels = &kernelsFor(level);
}

const render::SpanKernels& render::activeKernels() {
    return *active().kernels;
}

}  // namespace engine
