// SplitMix64: small, fast and the same sequence on every platform.
#include "engine/base/random.h"

namespace engine {

// Steps a 64-bit state by a constant and mixes it into each output, so the seed and the order of
// draws fix every result.
void Random::reseed(std::uint64_t seed) { state_ = seed; }

std::uint32_t Random::nextU32() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// 24 bits fit a float exactly, so the result never rounds up to 1.
float Random::nextFloat() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

int Random::rangeInclusive(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(nextU32() % span);
}

Random& Random::shared() {
    static Random source;
    return source;
}

}  // namespace engine
