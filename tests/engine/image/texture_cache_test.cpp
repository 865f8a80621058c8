/*
 * Drives the texture cache against a folder of PNG files and checks what it hands back, what it
 * remembers and what it prints. A request by name yields a shared picture or null, and either
 * answer stays cached. Pictures can also enter the cache through add or through preload, and later
 * requests then return those entries. Warnings go to stderr, so the tests capture that stream
 * around the calls that may print.
 */
#include "engine/image/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/image/png_io.h"
#include "tests/engine/image/pixels.h"

namespace {

using engine::Color4B;
using engine::TextureCache;

// Runs the callback while stderr is redirected and returns the text it wrote. GoogleTest allows
// one stderr capture at a time, so calls must not be nested.
std::string capturedWarnings(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return ::testing::internal::GetCapturedStderr();
}

TEST(TextureCache, RepeatedRequestsShareOnePremultipliedTexture) {
    TextureCache cache(test::kSuiteDir);
    const engine::TexturePtr first = cache.get("basn6a08.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get("basn6a08.png"), first);
    EXPECT_EQ(first->name, "basn6a08.png");
    EXPECT_EQ(first->width, 32);
    // Premultiplied colour cannot exceed alpha: at alpha 131 a full channel of 255 becomes 255 *
    // 131 / 255 = 131.
    EXPECT_EQ(test::pixelAt(first->pixels, 32, 16, 8), (Color4B{131, 131, 3, 131}));

    cache.clear();
    EXPECT_FALSE(cache.contains("basn6a08.png"));
    const engine::TexturePtr reloaded = cache.get("basn6a08.png");
    ASSERT_NE(reloaded, nullptr);
    // The old texture is still held by first, so its address cannot be reused and a different
    // pointer proves a new decode.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->pixels, first->pixels);
}

TEST(TextureCache, MissingOrCorruptPictureIsNullWithOneWarningNamingIt) {
    TextureCache cache(test::kSuiteDir);
    std::string warnings = capturedWarnings([&] {
        EXPECT_EQ(cache.get("Nowhere_To_Be_Found.png"), nullptr);
        EXPECT_EQ(cache.get("Nowhere_To_Be_Found.png"), nullptr);
    });
    EXPECT_NE(warnings.find("\"Nowhere_To_Be_Found.png\""), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("is missing"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("put a valid PNG file"), std::string::npos) << warnings;
    // Equal first and last positions rule out a second warning, although the name was requested
    // twice. The checks above already rule out empty output.
    EXPECT_EQ(warnings.find("warning:"), warnings.rfind("warning:")) << warnings;

    warnings = capturedWarnings([&] { EXPECT_EQ(cache.get("xs1n0g01.png"), nullptr); });
    EXPECT_NE(warnings.find("\"xs1n0g01.png\""), std::string::npos) << warnings;
}

TEST(TextureCache, NamesThatLeaveTheAssetFolderAreRefusedEvenWhenTheFileExists) {
    TextureCache cache(test::kSuiteDir);
    const std::string absolute = test::suiteFile("basn0g08");
    // With the file known to exist, a null result below cannot come from a missing file.
    ASSERT_TRUE(std::filesystem::exists(absolute));
    for (const std::string& name :
         {std::string("../pngsuite/basn0g08.png"), absolute, std::string("a/../basn0g08.png"),
          std::string(".."), std::string("")}) {
        SCOPED_TRACE(name);
        const std::string warnings = capturedWarnings([&] { EXPECT_EQ(cache.get(name), nullptr); });
        EXPECT_NE(warnings.find("leaves the asset folder"), std::string::npos) << warnings;
    }
    // Sub-folders and names that merely contain dots are fine.
    TextureCache fromTestData(test::kTestData);
    EXPECT_NE(fromTestData.get("pngsuite/basn0g08.png"), nullptr);
    EXPECT_NE(fromTestData.get("./pngsuite/basn0g08.png"), nullptr);
}

TEST(TextureCache, PicturesMadeInMemoryAreServedUnderTheirName) {
    TextureCache cache(test::kSuiteDir);
    engine::Texture dot;
    dot.width = 1;
    dot.height = 1;
    dot.pixels = {test::packed({10, 20, 30, 40})};
    const std::string warnings = capturedWarnings([&] {
        const engine::TexturePtr added = cache.add("embedded-particle.png", dot);
        // The entry made by add must answer this request without a file lookup, which is why no
        // warning is expected.
        EXPECT_EQ(cache.get("embedded-particle.png"), added);
        EXPECT_EQ(added->name, "embedded-particle.png");
        // A file picture of the same name is replaced too.
        const engine::TexturePtr replaced = cache.add("basn6a08.png", dot);
        EXPECT_EQ(cache.get("basn6a08.png"), replaced);
    });
    EXPECT_EQ(warnings, "");
}

TEST(TextureCache, PreloadDecodesInParallelWhatGetWouldGive) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test::kSuiteDir)) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().filename().string());
        }
    }
    names.push_back(names.front());  // asked twice, decoded once
    TextureCache cache(test::kSuiteDir);
    const engine::TexturePtr kept = cache.get("basn2c08.png");
    capturedWarnings([&] { cache.preload(names, 4); });
    EXPECT_EQ(cache.get("basn2c08.png"), kept);  // already cached entries are left alone

    TextureCache serial(test::kSuiteDir);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Failed pictures must be present as well, because preload caches their null result.
        ASSERT_TRUE(cache.contains(name));
        const engine::TexturePtr preloaded = cache.get(name);
        if (name[0] == 'x') {
            EXPECT_EQ(preloaded, nullptr);
            continue;
        }
        ASSERT_NE(preloaded, nullptr);
        // The ASSERT inside leaves only this lambda, so the loop still goes on to the next name.
        capturedWarnings([&] {
            const engine::TexturePtr one = serial.get(name);
            ASSERT_NE(one, nullptr);
            EXPECT_EQ(preloaded->width, one->width);
            EXPECT_TRUE(preloaded->pixels == one->pixels);
            EXPECT_EQ(preloaded->name, name);
        });
    }
}

}  // namespace
