// Base64 decoding: four symbols of six bits give three bytes.
#include "engine/particles/base64.h"

namespace engine {
namespace {

// Maps A-Z to 0-25, a-z to 26-51 and 0-9 to 52-61; -1 marks a character outside the alphabet.
int symbolValue(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int symbols = 0;  // symbols in the current group of four
    bool padded = false;
    for (const char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = symbolValue(c);
        // Once a padding sign was seen only whitespace and more padding may follow.
        if (v < 0 || padded) {
            return std::nullopt;
        }
        // Symbols enter from the right, so the first ends up highest. "TWFu" is 19, 22, 5, 46,
        // which makes 0x4D616E and the bytes of "Man"; the casts cut off the higher bits.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        if (++symbols == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            symbols = 0;
        }
    }
    // A lone trailing symbol carries less than a byte.
    if (symbols == 1) {
        return std::nullopt;
    }
    // Two symbols hold 12 bits, one byte and 4 spare bits: "TQ" gives 1232, shifted by 4 is 77.
    // Three hold 18, two bytes and 2 spare bits. The spare bits are dropped unchecked.
    if (symbols == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (symbols == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

}  // namespace engine
