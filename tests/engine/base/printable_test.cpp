/*
 * Checks that text is made printable by escaping control and non-ASCII bytes and cutting long
 * input.
 */
#include "engine/base/printable.h"

#include <gtest/gtest.h>

#include <string>

TEST(Printable, EscapesEveryByteATerminalWouldActOnAndCutsLongText) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        // Counts input bytes, not printed characters, and a text of exactly this length is not
        // cut.
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"tap 10 y", 40, "tap 10 y"},
        {"\x1b[2Jgone", 40, "\\x1b[2Jgone"},
        {"bell\a\r\n\x7f"s, 40, "bell\\x07\\x0d\\x0a\\x7f"},
        {"nul\0end"s, 40, "nul\\x00end"},
        {"caf\xc3\xa9", 40, "caf\\xc3\\xa9"},
        {"abcdefghij", 4, "abcd..."},
        {"abcd", 4, "abcd"},
        {"", 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::printable(c.text, c.max), c.shown) << c.shown;
    }
    // The default keeps a message to one short line, whatever the size of the input.
    EXPECT_EQ(engine::printable(std::string(2'000'000, '\x01')).size(), 40u * 4 + 3);
}
