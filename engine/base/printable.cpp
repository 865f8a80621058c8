// Escaping and cutting outside text for messages.
#include "engine/base/printable.h"

namespace engine {

// Copies or escapes one input byte at a time; maxChars counts input bytes, so escapes and the dots
// can make the result longer.
std::string printable(std::string_view text, std::size_t maxChars) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool cut = text.size() > maxChars;
    std::string out;
    for (const char c : text.substr(0, maxChars)) {
        // Unsigned, so bytes from 0x80 up give valid kHex indexes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (cut) {
        out += "...";
    }
    return out;
}

}  // namespace engine
