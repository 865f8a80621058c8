// The strict web address check.
#include "engine/host/web_address.h"

#include <cctype>

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Unreserved, reserved and '%' of the URL grammar; everything else must be escaped.
bool isUrlCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

bool isOpenableWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (startsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // The host name follows any "user@" and comes before any ":port".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (authority.empty() || authority.front() == ':') {
        return false;
    }
    for (char c : address) {
        if (!isUrlCharacter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
