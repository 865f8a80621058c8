/*
 * Runs a table of addresses through isOpenableWebAddress. An address passes with an http or https
 * scheme in either case, "//", a host that is not empty, and only printable ASCII without spaces,
 * quotes, angle brackets, backslashes, braces, bars, backticks or carets.
 */
#include "engine/host/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WebAddress, OnlyWellFormedHttpAndHttpsAddressesMayBeOpened) {
    using namespace std::string_literals;
    const struct {
        // A std::string keeps the zero byte in the "x\0y"s row. As a plain C string that address
        // would end at "x" and be accepted.
        std::string address;
        bool openable;
    } cases[] = {
        {"https://example.com/carewynd", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/Path", true},
        {"https://example.com:8443/a/b?q=1&r=%20x#frag", true},
        {"https://user@example.com/", true},
        {"https://[::1]:8080/", true},
        {"https://example.com/a$(id);b", true},  // harmless: no shell ever sees it
        {"", false},
        {"example.com", false},
        {"ftp://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
        {"https:example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://?q", false},
        {"https://user@/", false},
        {"https://:80/", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\nx", false},
        {"https://example.com/x\x7f", false},
        {"https://example.com/x\0y"s, false},
        {"https://example.com/\xc3\xa9", false},
        {"https://example.com/\"x\"", false},
        {"https://example.com/<x>", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/{a}|`^", false},
        {"-https://example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::isOpenableWebAddress(c.address), c.openable) << c.address;
    }
}

}  // namespace
