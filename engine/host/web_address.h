// Which web addresses the host may open: only http and https, checked strictly, because
// the address ends up as an argument of an outside program.
#pragma once

#include <string_view>

namespace engine {

// True for "http://HOST..." or "https://HOST..." (scheme in any case) with a non-empty host
// and nothing but the characters a URL may carry: no spaces, no control or non-ASCII
// bytes, no quotes, angle brackets, backslashes or braces.
bool isOpenableWebAddress(std::string_view address);

}  // namespace engine
