// The game's single seedable random source, so that a test can fix every draw.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // Uniform over all 32-bit values.
    std::uint32_t nextU32();
    // Uniform in [0, 1).
    float nextFloat();
    // Uniform in [-1, 1).
    float nextMinus1To1() { return nextFloat() * 2 - 1; }
    // Uniform whole number in [lo, hi], both inclusive.
    int rangeInclusive(int lo, int hi);

    // The process-wide source the game and the engine draw from.
    static Random& shared();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
