// A manifest colour as the picture generator reads it, read back from the PNG it writes
// (through the game's own PNG decoder): the hex digits, their case, the short and the
// alpha forms, and magenta for anything mistyped, so a typo shows on the contact sheet.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/image/png_io.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/picture/picture_gen.h"

namespace assetgen {
namespace {

struct Bytes {
    std::uint8_t r, g, b, a;
};

// A `fill` picture of the colour, as a manifest row of the given size would make it.
engine::RgbaImage filled(const std::string& colour, int width, int height) {
    // A folder of the test's own: ctest runs the cases side by side.
    const auto dir = std::filesystem::path(testing::TempDir()) / "assetgen_colours" /
                     testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    ManifestRow row;
    row.kind = "picture";
    row.file = "swatch.png";
    row.width = width;
    row.height = height;
    row.look = "fill colour=" + colour;
    const auto out = dir / row.file;
    EXPECT_EQ(generatePicture(row, "", dir, out), "") << colour;
    const engine::DecodedPng png = engine::decodePngFile(out.string());
    EXPECT_TRUE(png.ok()) << png.error;
    return png.image;
}

TEST(ManifestColours, ReadBackFromTheWrittenPictureChannelByChannel) {
    constexpr Bytes kMagenta{255, 0, 255, 255};
    const struct {
        const char* text;
        Bytes expected;
    } cases[] = {
        {"#ff4d6a", {0xff, 0x4d, 0x6a, 255}},  // every digit place counts
        {"#0a0b0c", {0x0a, 0x0b, 0x0c, 255}},
        {"#a1b2c3", {0xa1, 0xb2, 0xc3, 255}},
        {"#FFaa09", {0xff, 0xaa, 0x09, 255}},     // either case
        {"#7f3", {0x77, 0xff, 0x33, 255}},        // short: each digit doubled
        {"#ff000080", {0xff, 0x00, 0x00, 0x80}},  // the fourth pair is alpha
        {"#00ff00ff", {0x00, 0xff, 0x00, 255}},
        {"ff4d6a", kMagenta},  // no '#'
        {"#ff4d", kMagenta},   // too few digits
        {"#ff4d6a1", kMagenta},
        {"#ff4g6a", kMagenta},  // not a hex digit
        {"#", kMagenta},
    };
    for (const auto& c : cases) {
        const engine::RgbaImage image = filled(c.text, 3, 2);
        ASSERT_EQ(image.width, 3) << c.text;
        ASSERT_EQ(image.height, 2) << c.text;
        const std::uint32_t px = image.pixels.at(5);
        const Bytes got{static_cast<std::uint8_t>(px), static_cast<std::uint8_t>(px >> 8),
                        static_cast<std::uint8_t>(px >> 16), static_cast<std::uint8_t>(px >> 24)};
        EXPECT_EQ(got.r, c.expected.r) << c.text << " red";
        EXPECT_EQ(got.g, c.expected.g) << c.text << " green";
        EXPECT_EQ(got.b, c.expected.b) << c.text << " blue";
        EXPECT_EQ(got.a, c.expected.a) << c.text << " alpha";
    }
}

TEST(ManifestSizes, AWrittenPictureHasItsRowsSizeOddAndTallOrWideAlike) {
    for (const auto& [width, height] : {std::pair{1, 1}, {7, 3}, {3, 640}, {768, 1024}}) {
        const engine::RgbaImage image = filled("#123456", width, height);
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
    }
}

}  // namespace
}  // namespace assetgen
