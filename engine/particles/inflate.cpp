// Inflating with zlib, growing the output as it goes and never past the given limit.
#include "engine/particles/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {

std::optional<std::vector<std::uint8_t>> inflateGzipOrZlib(std::span<const std::uint8_t> packed,
                                                           std::size_t maxOutput) {
    if (packed.empty() || packed.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    z_stream zs{};
    // 15 window bits, +32: accept either header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        return std::nullopt;
    }
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());

    // One byte of room past the limit tells a stream that fits exactly from a longer one.
    const std::size_t capacity =
        std::min(maxOutput, std::numeric_limits<std::size_t>::max() - 1) + 1;
    std::vector<std::uint8_t> out;
    std::size_t produced = 0;
    bool complete = false;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= capacity) {
                break;
            }
            out.resize(std::min(capacity, std::max<std::size_t>(4096, out.size() * 2)));
        }
        const std::size_t chunk =
            std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(chunk);
        const int status = inflate(&zs, Z_NO_FLUSH);
        produced += chunk - zs.avail_out;
        if (status == Z_STREAM_END) {
            complete = true;
            break;
        }
        // Z_BUF_ERROR here means the input ran out before the stream's end.
        if (status != Z_OK || (zs.avail_in == 0 && zs.avail_out != 0)) {
            break;
        }
    }
    inflateEnd(&zs);
    if (!complete || produced > maxOutput) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

}  // namespace engine
