// Text placed inside XML or HTML: the particle property lists and the listening sheet.
#pragma once

#include <string>
#include <string_view>

namespace assetgen {

// `&`, `<`, `>` and `"` as entities, so the text can sit in an element or an attribute.
inline std::string escapeMarkup(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace assetgen
