/*
 * Checks that the random numbers repeat for a given seed and stay within their ranges.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <array>

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.nextU32();
        EXPECT_EQ(x, b.nextU32());
        differs |= x != c.nextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangeIsInclusiveAndCoversEveryValue) {
    engine::Random r(7);
    std::array<int, 4> seen{};
    for (int i = 0; i < 1000; ++i) {
        const int v = r.rangeInclusive(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        ++seen[static_cast<std::size_t>(v - 1)];
    }
    for (int n : seen) {
        // 1000 draws over four values average 250 each; 150 leaves ample room, and the fixed seed
        // makes the outcome repeatable.
        EXPECT_GT(n, 150);
    }
    for (int i = 0; i < 100; ++i) {
        const float f = r.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}
