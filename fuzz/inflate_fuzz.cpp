// libFuzzer target: any bytes given to the gzip or zlib unpacking give nothing or at most
// the asked-for number of bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/particles/inflate.h"

namespace {
// Small enough that a stream of zeros soon reaches it, so the limit itself is exercised.
constexpr std::size_t kMaxOutput = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto unpacked = engine::inflateGzipOrZlib(std::span(data, size), kMaxOutput);
    if (unpacked && unpacked->size() > kMaxOutput) {
        std::abort();
    }
    return 0;
}
