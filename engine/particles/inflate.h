// Unpacking of the gzip or zlib streams that particle editors wrap embedded pictures in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Detects the gzip or zlib header itself. A damaged or truncated stream, or one that
// unpacks to more than maxOutput bytes, gives nothing.
std::optional<std::vector<std::uint8_t>> inflateGzipOrZlib(std::span<const std::uint8_t> packed,
                                                           std::size_t maxOutput);

}  // namespace engine
