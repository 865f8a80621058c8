// The generated set matches the manifest: every file is there, pictures have the size
// the manifest states, sounds decode, particle files are property lists.
#include <cairo.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/manifest.h"

namespace {

const std::filesystem::path kAssets = CAREWYND_ASSET_DIR;

// The file is read once, but each call returns a copy. In a loop head such as manifest().rows the
// copy lives as long as the loop; elsewhere it ends with the statement, so keep the manifest in a
// local before holding on to a part of it.
assetgen::Manifest manifest() {
    static const assetgen::Manifest loaded = assetgen::readManifest(CAREWYND_MANIFEST);
    return loaded;
}

// A file that cannot be opened gives an empty text, which the search for "<plist" then reports.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seconds of audio mpg123 decodes from the file, or -1 when it cannot open it.
double decodedSeconds(const std::filesystem::path& path) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (handle == nullptr || mpg123_open(handle, path.c_str()) != MPG123_OK) {
        mpg123_delete(handle);
        return -1;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    double seconds = -1;
    // The format is needed before reading, as rate, channels and encoding turn the byte count into
    // seconds.
    if (mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
        unsigned char buffer[16384];
        std::size_t done = 0;
        std::size_t bytes = 0;
        // MPG123_NEW_FORMAT announces a format and is neither an end nor an error, so reading goes
        // on after it.
        int status = MPG123_OK;
        while ((status = mpg123_read(handle, buffer, sizeof buffer, &done)) == MPG123_OK ||
               status == MPG123_NEW_FORMAT) {
            bytes += done;
        }
        // The call that ends the loop may still have delivered bytes along with its status.
        bytes += done;
        // Any other ending is a decoding error and leaves seconds at -1, even if part of the sound
        // was decoded.
        if (status == MPG123_DONE) {
            // Bytes for one sample on every channel. For 16-bit stereo that is 2 * 2 = 4, so
            // 176400 bytes at 44100 Hz make 1 second.
            const double frameBytes = channels * mpg123_encsize(encoding);
            seconds = static_cast<double>(bytes) / frameBytes / static_cast<double>(rate);
        }
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return seconds;
}

TEST(AssetSet, TheManifestReadsWithoutErrors) {
    const auto loaded = manifest();
    for (const auto& error : loaded.errors) {
        ADD_FAILURE() << error;
    }
    // The other tests loop over the rows and would pass without checking anything if there were
    // none.
    EXPECT_GT(loaded.rows.size(), 0U);
}

TEST(AssetSet, EveryPictureIsThereWithTheStatedSize) {
    for (const auto& row : manifest().rows) {
        if (row.kind != "picture") {
            continue;
        }
        cairo_surface_t* picture =
            cairo_image_surface_create_from_png((kAssets / row.file).c_str());
        // Cairo returns a surface even on failure, with the error in its status, so this is the
        // check for a missing file, and the surface is destroyed on both paths.
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            ADD_FAILURE() << row.file << " is missing or not a PNG";
        } else {
            EXPECT_EQ(cairo_image_surface_get_width(picture), row.width) << row.file;
            EXPECT_EQ(cairo_image_surface_get_height(picture), row.height) << row.file;
            // Cairo loads a PNG with transparency as ARGB32 and one without as RGB24, so this also
            // asks for an alpha channel.
            EXPECT_EQ(cairo_image_surface_get_format(picture), CAIRO_FORMAT_ARGB32) << row.file;
        }
        cairo_surface_destroy(picture);
    }
}

TEST(AssetSet, EverySoundDecodes) {
    // Older mpg123 releases need this before the first mpg123_new, so a failure stops the test
    // here.
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    for (const auto& row : manifest().rows) {
        if (row.kind == "sound") {
            // The -1 for a sound that does not decode fails this limit too.
            EXPECT_GT(decodedSeconds(kAssets / row.file), 0.05) << row.file;
        }
    }
}

TEST(AssetSet, EveryParticleFileIsAPropertyListWhoseTextureIsInTheSet) {
    for (const auto& row : manifest().rows) {
        if (row.kind != "particles") {
            continue;
        }
        const auto path = kAssets / row.file;
        // Rows of this kind hold the textures as well as the property lists; a texture only has to
        // load.
        if (row.file.ends_with(".png")) {
            cairo_surface_t* texture = cairo_image_surface_create_from_png(path.c_str());
            EXPECT_EQ(cairo_surface_status(texture), CAIRO_STATUS_SUCCESS) << row.file;
            cairo_surface_destroy(texture);
            continue;
        }
        const std::string text = readText(path);
        ASSERT_NE(text.find("<plist"), std::string::npos) << row.file;
        const auto key = text.find("<key>textureFileName</key>");
        ASSERT_NE(key, std::string::npos) << row.file << " names no texture";
        // Searching from the key finds the value that belongs to it, and 8 is the length of
        // "<string>". From "<string>a.png</string>" the next line takes "a.png".
        const auto open = text.find("<string>", key) + 8;
        const std::string texture = text.substr(open, text.find("</string>", open) - open);
        // The texture must be both listed in the manifest and present on disk; either can hold
        // without the other.
        EXPECT_NE(manifest().find(texture), nullptr) << row.file << " names " << texture;
        EXPECT_TRUE(std::filesystem::exists(kAssets / texture)) << texture;
    }
}

}  // namespace
