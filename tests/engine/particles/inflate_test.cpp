/*
 * Checks that gzip and zlib streams unpack to the original bytes, and that damaged, cut, foreign
 * or oversized input yields an empty result.
 */
#include "engine/particles/inflate.h"

#include <gtest/gtest.h>

#include "packing.h"

namespace {

using testing_packing::Bytes;
using testing_packing::pack;
using testing_packing::Wrapper;

Bytes sample() {
    Bytes raw(50'000);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The bytes vary but are the same on every run: i = 2 gives 15838 >> 5 = 494, stored as
        // 238.
        raw[i] = static_cast<std::uint8_t>((i * 7919) >> 5);
    }
    return raw;
}

TEST(Inflate, UnpacksBothGzipAndZlibStreams) {
    const Bytes raw = sample();
    for (const Wrapper w : {Wrapper::Gzip, Wrapper::Zlib}) {
        const auto out = engine::inflateGzipOrZlib(pack(raw, w), 1 << 20);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, raw);
    }
}

TEST(Inflate, TruncatedDamagedOrOversizedStreamsGiveNothing) {
    const Bytes raw = sample();
    const Bytes packed = pack(raw, Wrapper::Gzip);
    // The cuts range from an empty input to a stream that lacks just the last byte of its trailer.
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{5}, packed.size() / 2, packed.size() - 1}) {
        EXPECT_FALSE(engine::inflateGzipOrZlib(
            Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(keep)), 1 << 20))
            << "kept " << keep;
    }
    Bytes damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0xAA;
    EXPECT_FALSE(engine::inflateGzipOrZlib(damaged, 1 << 20));
    EXPECT_FALSE(engine::inflateGzipOrZlib(raw, 1 << 20));
    // A stream may unpack to far more than it weighs: the limit holds it back.
    EXPECT_FALSE(engine::inflateGzipOrZlib(pack(Bytes(1 << 22, 0), Wrapper::Zlib), 1 << 20));
    // The limit is inclusive: output of exactly raw.size() bytes is allowed.
    EXPECT_TRUE(engine::inflateGzipOrZlib(pack(raw, Wrapper::Zlib), raw.size()));
}

}  // namespace
