// libFuzzer target: any bytes given to the PNG decoder give a picture or an error, and a
// picture always holds exactly width x height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/image/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::DecodedPng decoded = engine::decodePng(std::span(data, size));
    const auto& image = decoded.image;
    if (decoded.ok() && image.pixels.size() != static_cast<std::size_t>(image.width) *
                                                   static_cast<std::size_t>(image.height)) {
        std::abort();
    }
    return 0;
}
