// The physical floor for the busy frame: the same number of pixels blended source-over by
// a plain loop with the widest SIMD the machine has (AVX2 where present), no sampling.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

// Blends `total` pixels from the full-screen `sources`, taken in turn, onto `target`
// (`screenPixels` long), pass after pass.
void blendFloor(std::uint32_t* target, const std::vector<const std::uint32_t*>& sources,
                long screenPixels, long total);

}  // namespace bench
