// A small reader for XML property lists, the format particle editors save their effects in.
// Any malformed input gives an error result; nesting is limited so hostile files cannot
// exhaust the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Kind { String, Real, Integer, Boolean, Date, Data, Array, Dict };

    Kind kind = Kind::String;
    std::string text;                // String and Date, entities resolved
    double real = 0;                 // Real, always finite
    std::int64_t integer = 0;        // Integer
    bool boolean = false;            // Boolean
    std::vector<std::uint8_t> data;  // Data, base64 already decoded
    std::vector<PlistValue> items;   // Array elements, or Dict values in file order
    std::vector<std::string> keys;   // Dict keys, parallel to items

    // Dict entry by key; the last of repeated keys wins. Null when absent or not a dict.
    const PlistValue* find(std::string_view key) const;
    // A real, an integer, a boolean (0 or 1) or a string holding a finite number;
    // nothing for any other kind.
    std::optional<double> number() const;
};

struct PlistResult {
    PlistValue root;
    std::string error;  // empty on success; otherwise what went wrong and at which byte

    bool ok() const { return error.empty(); }
};

// Elements nested deeper than this are rejected.
inline constexpr int kPlistMaxDepth = 64;

PlistResult parsePlist(std::string_view xml);

}  // namespace engine
