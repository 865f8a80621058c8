// Decimal text through <charconv>, or through strtod and snprintf where it is incomplete.
#include "engine/base/decimal_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars)

// Parses text into a finite double and writes a float as its shortest text that reads back, in one
// of two forms picked by __cpp_lib_to_chars. The first leaves the work to from_chars and to_chars.
// The second checks the grammar with isDecimal before calling strtod, and finds the shortest text
// by trying precisions through exact.
std::optional<double> parseDecimal(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end refuses "12px"; the finite test is needed because from_chars also
    // accepts "inf" and "nan".
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string shortestDecimal(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

#else

namespace {

// [-]digits[.digits][e[+-]digits] with at least one digit before the exponent.
bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        return i - from;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        // Digits on either side of the point count, so "5." and ".5" pass but "." fails.
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return i == s.size();
}

// printf's text for the value with `format` ("%.*e" or "%.*f") at that precision, if it
// reads back as the value.
std::optional<std::string> exact(const char* format, int precision, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) != value) {
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    if (!isDecimal(text)) {
        return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string shortestDecimal(float value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    }
    // The fewest significant digits that read back, written both ways.
    std::string scientific;
    int digits = 1;
    // Nine significant digits identify any float, so a finite value always leaves scientific
    // filled.
    for (; digits <= 9; ++digits) {
        if (auto text = exact("%.*e", digits - 1, value)) {
            scientific = std::move(*text);
            break;
        }
    }
    // Zero is set apart because log10(0) is minus infinity, which cannot be cast to int.
    const int exponent =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For 0.3, one digit and exponent -1 give precision 1: "0.3" beats "3e-01". For 1e8,
    // "100000000" loses to "1e+08".
    const auto fixed = exact("%.*f", std::max(0, digits - 1 - exponent), value);
    return fixed && fixed->size() <= scientific.size() ? *fixed : scientific;
}

#endif

}  // namespace engine
