/*
 * Checks a base64 decoder that skips line breaks and spaces, accepts missing padding at the end
 * and returns no value for malformed text.
 */
#include "engine/particles/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::optional<std::string> decoded(std::string_view text) {
    const auto bytes = engine::decodeBase64(text);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

TEST(Base64, DecodesWithOrWithoutPaddingAndAcrossLineBreaks) {
    EXPECT_EQ(decoded(""), "");
    EXPECT_EQ(decoded("aGVsbG8="), "hello");
    EXPECT_EQ(decoded("aGVsbG8"), "hello");
    EXPECT_EQ(decoded("aGVs\n bG8h\r\n"), "hello!");
    EXPECT_EQ(decoded("aA=="), "h");
    EXPECT_EQ(decoded("+/+/"), "\xFB\xFF\xBF");
}

TEST(Base64, RejectsForeignCharactersInnerPaddingAndALoneSymbol) {
    EXPECT_EQ(decoded("aGV$bG8="), std::nullopt);
    EXPECT_EQ(decoded("aG=VsbG8"), std::nullopt);
    // Five symbols carry 30 bits: three bytes and six bits over, too few for a fourth.
    EXPECT_EQ(decoded("aGVsb"), std::nullopt);
    EXPECT_EQ(decoded("aGVs-_"), std::nullopt);
}

}  // namespace
