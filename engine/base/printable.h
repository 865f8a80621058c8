// Outside text (a script word, an argument) made safe to echo in a message: one line of
// plain characters that cannot drive the terminal, short enough to read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Printable ASCII stays as it is; every other byte (controls, DEL, bytes of non-ASCII
// text) is written as \xNN. Text longer than `maxChars` is cut there and ends in "...".
std::string printable(std::string_view text, std::size_t maxChars = 40);

}  // namespace engine
