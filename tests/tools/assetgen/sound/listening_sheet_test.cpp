// The listening sheet of the sounds the build generated: every sound row has its line
// with a working player link, and a file that is missing shows as a red line.
#include <gtest/gtest.h>

#include <fstream>

#include "sound_test_support.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/sound/listening_sheet.h"

namespace assetgen {
namespace {

const std::filesystem::path kAssets = CAREWYND_ASSET_DIR;

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ListeningSheet, EverySoundHasAPlayerThatFindsItsFile) {
    testing::TempFolder folder;
    const auto page = folder.path() / "listening-sheet.html";
    ASSERT_TRUE(writeListeningSheet(CAREWYND_MANIFEST, kAssets, page));
    const std::string html = testing::readFile(page);
    const Manifest manifest = readManifest(CAREWYND_MANIFEST);
    int sounds = 0;
    for (const auto& row : manifest.rows) {
        sounds += row.kind == "sound";
    }
    EXPECT_EQ(count(html, "<audio "), sounds);
    EXPECT_EQ(count(html, "class=\"bad\""), 0);
    // The link is relative to the page and spaces are encoded.
    const auto link = std::filesystem::relative(kAssets, folder.path()) / "bottle%20shake.mp3";
    EXPECT_NE(html.find("src=\"" + link.generic_string() + "\""), std::string::npos);
    EXPECT_NE(html.find("Please pick the iodine."), std::string::npos);
}

TEST(ListeningSheet, AMissingSoundShowsAsARedLine) {
    testing::TempFolder folder;
    const auto manifest = folder.path() / "manifest.txt";
    std::ofstream(manifest) << "sound | gone.mp3 | - | voice speaker=rms | Where <is> it?\n";
    const auto page = folder.path() / "sheet.html";
    ASSERT_TRUE(writeListeningSheet(manifest, folder.path(), page));
    const std::string html = testing::readFile(page);
    EXPECT_EQ(count(html, "class=\"bad\""), 1);
    EXPECT_EQ(count(html, "<audio "), 0);
    EXPECT_NE(html.find("Where &lt;is&gt; it?"), std::string::npos);
}

}  // namespace
}  // namespace assetgen
