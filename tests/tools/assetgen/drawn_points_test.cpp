// The points the pictures declare, listed for the players: tools' tips, figures' eyes and
// how low a panel's caption reaches (not the eyes of the portrait inside a panel).
#include "tools/assetgen/drawn_points.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawnPointsText, ListsToolTipsFigureEyesAndCaptionFloors) {
    const assetgen::Manifest manifest = assetgen::parseManifest(
        "picture | held.png | 200x100 | tool kind=razor tip=50,65 | a razor | \n"
        "picture | icon.png | 150x150 | tool kind=razor | its icon | \n"
        "picture | boy.png | 400x800 | figure name=john eye=200,600 scale=1 | a boy | \n"
        "picture | panel.png | 762x280 | panel figure=doctor eye=87,193 scale=0.48 text=Hi | a "
        "panel | \n"
        "picture | low.png | 762x280 | panel figure=doctor eye=87,193 scale=0.48 text=Hi drop=30 "
        "| a panel shown lower | \n"
        "sound | click.mp3 | - | click | a click | \n");
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    const std::string text = assetgen::drawnPointsText(manifest);
    EXPECT_NE(text.find("\nheld.png tip 50 65\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nboy.png eye 200 600\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("icon.png"), std::string::npos) << text;
    EXPECT_NE(text.find("\npanel.png floor 0 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nlow.png floor 0 30\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("panel.png eye"), std::string::npos) << text;
}

}  // namespace
