/*
 * Checks PNG decoding, premultiplying and saving, and the texture cache's memory limit. The
 * decoding tests run over the PngSuite pictures, whose names tell what to expect of them, and over
 * small files built in memory. The saving tests write into a folder of their own, read the file
 * back and compare pixels. Images hold straight alpha while textures hold premultiplied alpha, and
 * several expected values depend on which of the two is being read.
 */
#include "engine/image/png_io.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "engine/image/texture_cache.h"
#include "tests/engine/image/pixels.h"

namespace {

namespace fs = std::filesystem;
using engine::Color4B;

// Sorted because a directory iterator gives its entries in no particular order; this keeps the
// order of checks the same on each run.
std::vector<std::string> suiteStems() {
    std::vector<std::string> stems;
    for (const fs::directory_entry& entry : fs::directory_iterator(test::kSuiteDir)) {
        if (entry.path().extension() == ".png") {
            stems.push_back(entry.path().stem().string());
        }
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// The suite's names give the size of its size series ("s09n3p02" is 9 x 9) and of its
// pixel-aspect pictures; everything else is 32 x 32.
std::pair<int, int> expectedSize(const std::string& stem) {
    // The two digits are read as decimal, so "s09n3p02" gives "09" and then 9. Testing both digits
    // keeps other names that begin with s out of this branch.
    if (stem[0] == 's' && std::isdigit(stem[1]) && std::isdigit(stem[2])) {
        const int side = std::stoi(stem.substr(1, 2));
        return {side, side};
    }
    static const std::map<std::string, std::pair<int, int>> aspect = {
        {"cdfn2c08", {8, 32}}, {"cdhn2c08", {32, 8}}, {"cdsn2c08", {8, 8}}};
    const auto found = aspect.find(stem);
    return found != aspect.end() ? found->second : std::pair{32, 32};
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Color4B pixel(const engine::RgbaImage& image, int x, int y) {
    return test::pixelAt(image.pixels, image.width, x, y);
}

TEST(PngDecode, EverySuitePictureLoadsAtItsSizeAndEveryCorruptOneFails) {
    const std::vector<std::string> stems = suiteStems();
    // Without this a missing or empty folder would leave the loop nothing to do and the test would
    // pass.
    ASSERT_GT(stems.size(), 150u) << "PngSuite not found in " << test::kSuiteDir;
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        const engine::DecodedPng decoded = engine::decodePngFile(test::suiteFile(stem));
        // Names beginning with x mark the suite's corrupt files. A failed decode must also hand
        // back no size and no pixels, so a caller cannot pick up half a picture.
        if (stem[0] == 'x') {
            EXPECT_FALSE(decoded.ok());
            EXPECT_TRUE(decoded.image.empty());
            EXPECT_TRUE(decoded.image.pixels.empty());
            continue;
        }
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        const auto [width, height] = expectedSize(stem);
        EXPECT_EQ(decoded.image.width, width);
        EXPECT_EQ(decoded.image.height, height);
        EXPECT_EQ(decoded.image.pixels.size(), std::size_t(width) * height);
    }
}

TEST(PngDecode, InterlacedAndDifferentlyEncodedCopiesGiveTheSamePixels) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& stem : suiteStems()) {
        // The fourth letter of a suite name says whether the picture is interlaced: "basi0g01"
        // pairs with "basn0g01". Interlaced pictures with no plain twin on the disk are left out.
        std::string plain = stem;
        plain[3] = 'n';
        if (stem[3] == 'i' && fs::exists(test::suiteFile(plain))) {
            pairs.emplace_back(stem, plain);
        }
    }
    // Counted before the fixed pairs are added below, so those cannot hide a search that found too
    // little.
    ASSERT_GT(pairs.size(), 20u);
    // Split data chunks, zlib levels and filter types change the bytes, not the picture.
    for (const char* stem : {"oi1n0g16", "oi2n0g16", "oi4n0g16", "oi9n0g16"}) {
        pairs.emplace_back(stem, "basn0g16");
    }
    for (const char* stem : {"oi1n2c16", "oi2n2c16", "oi4n2c16", "oi9n2c16"}) {
        pairs.emplace_back(stem, "basn2c16");
    }
    for (const char* stem : {"z03n2c08", "z06n2c08", "z09n2c08"}) {
        pairs.emplace_back(stem, "z00n2c08");
    }
    for (const auto& [stem, reference] : pairs) {
        SCOPED_TRACE(stem + " against " + reference);
        const engine::DecodedPng a = engine::decodePngFile(test::suiteFile(stem));
        const engine::DecodedPng b = engine::decodePngFile(test::suiteFile(reference));
        ASSERT_TRUE(a.ok() && b.ok());
        EXPECT_EQ(a.image.width, b.image.width);
        // Compared inside EXPECT_TRUE, so a mismatch does not print whole pixel arrays.
        EXPECT_TRUE(a.image.pixels == b.image.pixels);
    }
}

TEST(PngDecode, ConvertsEveryFormatToStraightRgba8AsStored) {
    struct Case {
        const char* stem;
        int x, y;
        Color4B expected;
    };
    // Low bit depths are stretched to the full range: a 4-bit grey of 9 becomes 9 * 17 = 153, and
    // a 1-bit white becomes 255. A transparent colour clears only the alpha and leaves the colour
    // as stored.
    const Case cases[] = {
        {"basn6a08", 16, 8, {255, 255, 6, 131}},  // RGBA, alpha kept straight
        {"basn6a08", 0, 0, {255, 0, 8, 0}},       // invisible pixels keep their colour
        {"basn6a16", 5, 20, {255, 73, 0, 82}},    // 16 bits scaled to 8 with rounding
        {"basn6a16", 16, 16, {0, 0, 255, 247}},   //
        {"tm3n3p02", 31, 0, {0, 0, 255, 85}},     // palette with transparency entries
        {"tm3n3p02", 0, 31, {0, 0, 255, 170}},    //
        {"tbrn2c08", 0, 0, {255, 255, 255, 0}},   // RGB with a transparent colour
        {"tbrn2c08", 16, 16, {158, 158, 158, 255}},
        {"tbbn0g04", 0, 0, {255, 255, 255, 0}},  // 4-bit grey with a transparent grey
        {"tbbn0g04", 16, 16, {153, 153, 153, 255}},
        {"basn0g01", 0, 0, {255, 255, 255, 255}},  // 1-bit grey expands to full range
        {"basn0g01", 31, 0, {0, 0, 0, 255}},
        {"g03n0g16", 16, 16, {200, 200, 200, 255}},  // a file gamma of 0.35 is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stem) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const engine::DecodedPng decoded = engine::decodePngFile(test::suiteFile(c.stem));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(pixel(decoded.image, c.x, c.y), c.expected);
    }
}

TEST(PngDecode, TextureOfAnAlphaPictureIsPremultiplied) {
    engine::Texture texture =
        engine::premultiply(engine::decodePngFile(test::suiteFile("basn6a08")).image, "a.png");
    ASSERT_EQ(texture.width, 32);
    // The stored pixel is 255, 255, 6 at alpha 131. Red and green become 255 * 131 / 255 = 131,
    // and blue 6 * 131 / 255 = 3.08, so 3.
    EXPECT_EQ(test::pixelAt(texture.pixels, 32, 16, 8), (Color4B{131, 131, 3, 131}));
    EXPECT_EQ(test::pixelAt(texture.pixels, 32, 5, 20), (Color4B{0, 41, 20, 41}));
    // This pixel is stored as 255, 0, 8 at alpha 0; premultiplying wipes the hidden colour.
    EXPECT_EQ(test::pixelAt(texture.pixels, 32, 0, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(test::pixelAt(texture.pixels, 32, 31, 0), (Color4B{255, 0, 8, 255}));

    texture = engine::premultiply(engine::decodePngFile(test::suiteFile("tm3n3p02")).image);
    EXPECT_EQ(test::pixelAt(texture.pixels, 32, 31, 0), (Color4B{0, 0, 85, 85}));
    EXPECT_EQ(test::pixelAt(texture.pixels, 32, 0, 0), (Color4B{0, 0, 0, 0}));
}

TEST(PngDecode, EveryTruncationBeforeTheEndChunkFails) {
    for (const char* stem : {"basn6a08", "basi3p02", "s09i3p02"}) {
        const std::vector<std::uint8_t> bytes = readBytes(test::suiteFile(stem));
        // Also keeps the unsigned subtraction in the loop below from wrapping round to a huge
        // length.
        ASSERT_GT(bytes.size(), 12u);
        // The last 12 bytes are the end chunk, which carries no pixels.
        for (std::size_t length = 0; length < bytes.size() - 12; ++length) {
            // The span looks at the first bytes of the same buffer, so each cut costs no copy.
            // Length 0, an empty file, is included.
            const engine::DecodedPng decoded = engine::decodePng(std::span(bytes.data(), length));
            ASSERT_FALSE(decoded.ok()) << stem << " cut to " << length << " bytes";
            ASSERT_TRUE(decoded.image.empty());
        }
        // The uncut file must decode, which shows that the failures above came from the cutting.
        EXPECT_TRUE(engine::decodePng(bytes).ok()) << stem;
    }
}

// PNG stores its numbers with the highest byte first: 8193 is 0x2001 and goes out as 00 00 20 01.
void put32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// A well-formed file claiming the given size whose pixel data is one empty chunk.
std::vector<std::uint8_t> withoutPixels(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        // The length counts the data alone, while the checksum covers the type and the data but
        // not the length. Both must be right, or the decoder could refuse the file for a damaged
        // chunk before the size check is reached.
        put32(bytes, static_cast<std::uint32_t>(data.size()));
        // Kept as an index because the inserts that follow may move the buffer and would leave a
        // pointer dangling.
        const std::size_t typeAt = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        put32(bytes, static_cast<std::uint32_t>(crc32(0, bytes.data() + typeAt,
                                                      static_cast<uInt>(bytes.size() - typeAt))));
    };
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
    chunk("IHDR", header);
    chunk("IDAT", {});
    chunk("IEND", {});
    return bytes;
}

TEST(PngDecode, RefusesPicturesAboveTheSizeLimitBeforeAllocating) {
    // 8193 * 8192 is 67,117,056, just 8192 pixels past 64 * 1024 * 1024. The largest square within
    // the limit, 8192 on a side, is decoded in the cache test below.
    const engine::DecodedPng huge = engine::decodePng(withoutPixels(8193, 8192));
    EXPECT_FALSE(huge.ok());
    // The file would fail anyway for want of pixel data, so only the message proves that the size
    // check stopped it.
    EXPECT_NE(huge.error.find("larger than 64 M pixels"), std::string::npos) << huge.error;
    EXPECT_TRUE(huge.image.pixels.empty());
    // Within the limit it gets past the check and fails on the missing data.
    const engine::DecodedPng small = engine::decodePng(withoutPixels(4, 4));
    EXPECT_FALSE(small.ok());
    EXPECT_EQ(small.error.find("larger"), std::string::npos) << small.error;
}

TEST(PngDecode, MissingFilesAndFoldersGiveAnError) {
    EXPECT_EQ(engine::decodePngFile(test::kSuiteDir + "/no-such-picture.png").error, "is missing");
    EXPECT_EQ(engine::decodePngFile(test::kSuiteDir).error, "is a folder, not a file");
    EXPECT_FALSE(engine::decodePng({}).ok());
}

// Each test writes into its own folder, named by process id and test name, which is removed with
// its contents when the test ends.
class PngSave : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("carewynd-image-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(PngSave, AHugeFileNamedAsAPictureIsRefusedWithoutBeingRead) {
    // Three gigabytes, sparse on the disk: reading it would fill the memory.
    std::ofstream(path("huge.png")).put('x');
    // Growing the file this way sets its length to 3 GiB without writing the bytes, far past the
    // 64 MiB named in the error.
    fs::resize_file(path("huge.png"), 3ull << 30);
    const engine::DecodedPng decoded = engine::decodePngFile(path("huge.png"));
    EXPECT_EQ(decoded.error, "is larger than 64 MiB");
}

TEST_F(PngSave, TheCacheRefusesPicturesPastItsMemoryLimitWithAWarning) {
    // Three valid 8192 x 8192 pictures of 256 MB each once decoded.
    engine::RgbaImage big;
    big.width = big.height = 8192;
    big.pixels.assign(std::size_t{8192} * 8192, 0xff1e140au);  // opaque, R 10 G 20 B 30
    ASSERT_TRUE(engine::savePng(path("big-1.png"), big));
    // Lets go of the 256 MB of source pixels before the cache starts decoding its own.
    big = {};
    // Copying is cheaper than encoding again. The cache is asked for three different names, so
    // equal contents still count separately.
    fs::copy_file(path("big-1.png"), path("big-2.png"));
    fs::copy_file(path("big-1.png"), path("big-3.png"));
    engine::TextureCache cache(dir_.string());
    ::testing::internal::CaptureStderr();
    // Held, as the sprites showing them would: pictures nobody holds may be dropped instead.
    const engine::TexturePtr first = cache.get("big-1.png");
    // Two pictures of 8192 * 8192 * 4 bytes come to 512 MB, exactly the limit, and must still be
    // accepted; the third is the first to pass it.
    const engine::TexturePtr second = cache.get("big-2.png");
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(cache.get("big-3.png"), nullptr);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("\"big-3.png\""), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("would pass the limit of 512 MB"), std::string::npos) << warnings;
    // The refused picture must not be left in the count.
    EXPECT_EQ(cache.bytes(), 2 * (8192ull * 8192 * 4));
}

TEST_F(PngSave, StraightPixelsComeBackExactly) {
    engine::RgbaImage image;
    image.width = 37;  // odd sizes catch row-stride mistakes
    image.height = 23;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Red and green stay below 256 (36 * 7 = 252, 22 * 11 = 242), while x * y reaches 792
            // and wraps. Alpha runs from 255 down to 197, so nearly all pixels are partly
            // transparent, and premultiplying them on the way would change their colours.
            image.pixels.push_back(test::packed(
                {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                 static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x - y)}));
        }
    }
    std::string error;
    ASSERT_TRUE(engine::savePng(path("shot.png"), image, &error)) << error;
    const engine::DecodedPng back = engine::decodePngFile(path("shot.png"));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.image.width, 37);
    EXPECT_EQ(back.image.height, 23);
    EXPECT_TRUE(back.image.pixels == image.pixels);
}

TEST_F(PngSave, TextureIsStoredStraightAndReloadsToTheSamePremultipliedPixels) {
    engine::Texture texture;
    texture.width = 5;
    texture.height = 2;
    for (int i = 0; i < 10; ++i) {
        // Alpha runs from 0 to 252 in steps of 28. Red is half of it and green equal to it, so no
        // colour exceeds its alpha, as premultiplied pixels require.
        const auto a = static_cast<std::uint8_t>(i * 28);
        texture.pixels.push_back(test::packed({static_cast<std::uint8_t>(a / 2), a, 0, a}));
    }
    ASSERT_TRUE(engine::savePng(path("tex.png"), texture));
    const engine::DecodedPng back = engine::decodePngFile(path("tex.png"));
    ASSERT_TRUE(back.ok()) << back.error;
    // Red is 14 * 255 / 28 = 127.5, rounded to 128; green equals its alpha and so becomes 255.
    EXPECT_EQ(pixel(back.image, 1, 0), (Color4B{128, 255, 0, 28}));  // 14 / 28 straight
    // The rounding must undo itself: 128 * 28 / 255 = 14.05 gives 14 again. At alpha 0 no colour
    // survives, but the texture has none there either.
    EXPECT_TRUE(engine::premultiply(back.image).pixels == texture.pixels);
}

TEST_F(PngSave, FailureIsReportedAndLeavesNoFile) {
    engine::RgbaImage image;
    image.width = 2;
    image.height = 2;
    image.pixels.assign(4, 0xffffffffu);
    std::string error;
    // Saving does not create the folder; the missing one has to come back as an error.
    EXPECT_FALSE(engine::savePng(path("missing-folder/shot.png"), image, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    // Three pixels are left for a 2 x 2 picture. The mismatch must be reported, and no partial
    // file may stay behind.
    image.pixels.pop_back();
    // Emptied so that the message of the first failure cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(engine::savePng(path("short.png"), image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(path("short.png")));
}

TEST_F(PngSave, AFullDiskIsReportedWithItsReasonAndTheDeviceStays) {
    engine::RgbaImage image;
    image.width = image.height = 64;
    image.pixels.assign(64 * 64, 0xff336699u);
    std::string error;
    // This Linux device opens normally but answers each write with "no space left", which stands
    // for a full disk without filling one.
    EXPECT_FALSE(engine::savePng("/dev/full", image, &error));
    // Found at the write or at the close, as the stream's buffer decides.
    EXPECT_TRUE(error.ends_with("\"/dev/full\": No space left on device")) << error;
    // A failed save leaves no file, yet here the path is a device node, and clearing up must not
    // delete it, as a run by root could.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
