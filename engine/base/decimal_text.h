// Decimal numbers to and from text, independent of the locale. Through <charconv> where
// the standard library has its floating-point part; the browser build's library lacks it
// and gets the same results from the C library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text as a finite decimal ("-12.5", "3e-2"); no sign '+', no spaces, no hex.
std::optional<double> parseDecimal(std::string_view text);
// The shortest text that reads back as exactly this value, fixed or scientific,
// whichever is shorter ("0.3", "1e+08").
std::string shortestDecimal(float value);

}  // namespace engine
