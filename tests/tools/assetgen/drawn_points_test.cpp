// The points the pictures declare, listed for the players: tools' tips and figures' eyes,
// not the portraits' eyes inside instruction panels.
#include "tools/assetgen/drawn_points.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawnPointsText, ListsToolTipsAndFigureEyesOnly) {
    const assetgen::Manifest manifest = assetgen::parseManifest(
        "picture | held.png | 200x100 | tool kind=razor tip=50,65 | a razor | \n"
        "picture | icon.png | 150x150 | tool kind=razor | its icon | \n"
        "picture | boy.png | 400x800 | figure name=john eye=200,600 scale=1 | a boy | \n"
        "picture | panel.png | 762x280 | panel figure=doctor eye=87,193 scale=0.48 text=Hi | a "
        "panel | \n"
        "sound | click.mp3 | - | click | a click | \n");
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    const std::string text = assetgen::drawnPointsText(manifest);
    EXPECT_NE(text.find("\nheld.png tip 50 65\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nboy.png eye 200 600\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("icon.png"), std::string::npos) << text;
    EXPECT_EQ(text.find("panel.png"), std::string::npos) << text;
}

}  // namespace
