// Base64 decoding for property-list data and pictures embedded in particle files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Standard alphabet; whitespace is skipped and the closing padding may be left out.
// Any other character, or padding in the middle, gives nothing.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine
