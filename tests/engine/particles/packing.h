// Test helpers that make what particle editors embed: base64 text of gzip or zlib streams.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_packing {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error.
inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string encodeBase64(const Bytes& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read back as four groups of six. A lone 'h' (0x68) gives
        // 0x680000, whose first groups 26 and 0 become "aA", followed by two padding signs.
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) {
            v |= std::uint32_t{bytes[i + 1]} << 8;
        }
        if (i + 2 < bytes.size()) {
            v |= bytes[i + 2];
        }
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

enum class Wrapper { Gzip, Zlib };

inline Bytes pack(const Bytes& raw, Wrapper wrapper) {
    z_stream zs{};
    // 15 window bits; +16 asks for a gzip header instead of a zlib one.
    const int bits = wrapper == Wrapper::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound covers the worst case, so a single deflate call with Z_FINISH can complete the
    // stream.
    Bytes out(deflateBound(&zs, static_cast<uLong>(raw.size())) + 64);
    // The cast is for zlib's pointer type; deflate does not write to its input.
    zs.next_in = const_cast<Bytef*>(raw.data());
    zs.avail_in = static_cast<uInt>(raw.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&zs, Z_FINISH);
    // The size is read before deflateEnd, and the state is freed before status is examined, so the
    // throw below does not leak it.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    return out;
}

}  // namespace testing_packing
