// The manifest reader: which rows it accepts, what it rejects and why, and looks.
#include "tools/assetgen/manifest.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

// Feeds manifest text to parseManifest and look text to parseLook, and checks the rows, settings
// and messages that come back. Problems arrive as strings in errors beside the accepted rows, so a
// test checks both lists. A row keeps its look as one unsplit string; parseLook turns such a
// string into a recipe and settings, which get and number read with a fallback.
TEST(Manifest, ReadsRowsOfEveryKindAndSkipsCommentsAndBlankLines) {
    const Manifest manifest = parseManifest(
        "# header\n"
        "\n"
        "picture | DummyMove.png | 48x48 | clear | invisible probe | sets every tip\n"
        "  sound | Background music.mp3 | - | music | a gentle tune  \n"
        "particles | steam.plist | - | steam texture=puff.png | steam\n"
        "particles | puff.png | - | texture shape=puff | a soft puff\n");
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    ASSERT_EQ(manifest.rows.size(), 4U);
    const ManifestRow& probe = manifest.rows[0];
    EXPECT_EQ(probe.kind, "picture");
    EXPECT_EQ(probe.file, "DummyMove.png");
    EXPECT_EQ(probe.width, 48);
    EXPECT_EQ(probe.height, 48);
    EXPECT_EQ(probe.why, "sets every tip");
    EXPECT_EQ(probe.line, 3);
    // Blanks around a field are trimmed, but the space inside a file name stays.
    EXPECT_EQ(manifest.rows[1].file, "Background music.mp3");
    EXPECT_EQ(manifest.rows[1].what, "a gentle tune");
    // The sixth field is optional and reads as empty when it is left out.
    EXPECT_EQ(manifest.rows[1].why, "");
    ASSERT_NE(manifest.find("steam.plist"), nullptr);
    EXPECT_EQ(manifest.find("steam.plist")->look, "steam texture=puff.png");
    EXPECT_EQ(manifest.find("missing.png"), nullptr);
}

TEST(Manifest, RejectsMalformedRowsWithTheirLineNumber) {
    struct Case {
        const char* row;
        const char* message;
    };
    // Sizes need two numbers with nothing after them, so 10 and 10x10px both fail, and 0 and 5000
    // are out of range. A sound takes - in place of a size. The last row has an empty look, which
    // still counts as a field, so its message is about the look and not the number of fields.
    const Case cases[] = {
        {"picture | a.png | 10x10 | clear", "expected 5 or 6 fields"},
        {"picture | a.png | 10x10 | clear | x | y | z", "expected 5 or 6 fields"},
        {"texture | a.png | 10x10 | clear | x", "unknown kind"},
        {"picture | a.mp3 | 10x10 | clear | x", "extension of a picture"},
        {"sound | a.png | - | click | x", "extension of a sound"},
        {"picture | ../a.png | 10x10 | clear | x", "not a plain file name"},
        {"picture | sub/a.png | 10x10 | clear | x", "not a plain file name"},
        {"picture | .hidden.png | 10x10 | clear | x", "not a plain file name"},
        {"picture | a.png | 10 | clear | x", "bad size"},
        {"picture | a.png | 0x10 | clear | x", "bad size"},
        {"picture | a.png | 5000x10 | clear | x", "bad size"},
        {"picture | a.png | 10x10px | clear | x", "bad size"},
        {"sound | a.mp3 | 10x10 | click | x", "bad size"},
        {"picture | a.png | 10x10 |  | x", "no look"},
    };
    for (const Case& c : cases) {
        const Manifest manifest = parseManifest(std::string("# one\n") + c.row + "\n");
        // One bad row gives exactly one message. ASSERT stops here, so errors[0] is never read
        // from an empty list.
        ASSERT_EQ(manifest.errors.size(), 1U) << c.row;
        EXPECT_NE(manifest.errors[0].find("line 2:"), std::string::npos) << manifest.errors[0];
        EXPECT_NE(manifest.errors[0].find(c.message), std::string::npos) << manifest.errors[0];
        EXPECT_TRUE(manifest.rows.empty()) << c.row;
    }
}

TEST(Manifest, ASecondRowForTheSameFileIsAnErrorAndTheFirstStays) {
    // The sizes differ on purpose: the file name alone makes a row a duplicate.
    const Manifest manifest = parseManifest(
        "picture | a.png | 10x10 | clear | first\n"
        "picture | a.png | 20x20 | clear | second\n");
    ASSERT_EQ(manifest.rows.size(), 1U);
    EXPECT_EQ(manifest.rows[0].what, "first");
    ASSERT_EQ(manifest.errors.size(), 1U);
    EXPECT_NE(manifest.errors[0].find("second row for a.png"), std::string::npos);
}

TEST(Manifest, AnUnreadableFileIsOneError) {
    const Manifest manifest = readManifest("/nonexistent/manifest.txt");
    EXPECT_TRUE(manifest.rows.empty());
    ASSERT_EQ(manifest.errors.size(), 1U);
}

TEST(Look, SplitsTheRecipeFromItsSettingsWithQuotedValues) {
    const Look look = parseLook(R"(button text="More games" colour=#7a8cff round .skin=#fff)");
    EXPECT_EQ(look.recipe, "button");
    EXPECT_EQ(look.get("text"), "More games");
    EXPECT_EQ(look.get("colour"), "#7a8cff");
    // A bare word is stored as a setting with an empty value, so get returns that empty text and
    // not the fallback. The fallback is for settings that are absent, such as missing below.
    EXPECT_EQ(look.get("round", "absent"), "");
    EXPECT_EQ(look.get(".skin"), "#fff");
    EXPECT_EQ(look.get("missing", "fallback"), "fallback");
}

TEST(Look, ReadsNumbersAndFallsBackOnBadOnes) {
    const Look look = parseLook("overlay scale=0.48 dx=-4.5 bad=abc");
    EXPECT_DOUBLE_EQ(look.number("scale", 1), 0.48);
    EXPECT_DOUBLE_EQ(look.number("dx", 0), -4.5);
    // Text that is not a number is treated like an absent setting and gives the caller's fallback,
    // here 7.
    EXPECT_DOUBLE_EQ(look.number("bad", 7), 7);
    EXPECT_DOUBLE_EQ(look.number("missing", 2), 2);
}

TEST(Look, AnUnclosedQuoteRunsToTheEnd) {
    const Look look = parseLook(R"(panel text="Pick the iodine)");
    EXPECT_EQ(look.get("text"), "Pick the iodine");
}

}  // namespace
}  // namespace assetgen
