// The PNG writer: straight alpha from cairo's premultiplied pixels, no row filter,
// no chunks that would change between runs, and the same bytes every time.
#include "tools/assetgen/picture/png_write.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace assetgen {
namespace {

// Writes small cairo surfaces with writePng and examines the files in two ways: decode reads the
// pixels back through libpng, while chunks walks the raw bytes for chunk types and compressed
// data. writePng answers with a string that is empty on success. Each test owns the surfaces it
// creates and destroys them after writing. All files land in one scratch folder, so the tests use
// different names.
std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "assetgen_png";
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators hand over every byte, while formatted reading would skip bytes that
    // look like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 3x2 picture: opaque red, half-transparent pure green, transparent; then a
// quarter-opaque mid grey, opaque white, opaque black.
cairo_surface_t* samplePicture() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the stride in bytes and may pad rows, so the second row starts at data[stride],
    // which need not be data[3].
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    data[0] = 0xffff0000;
    data[1] = 0x80008000;  // premultiplied: green 0x80 under alpha 0x80 is full green
    data[2] = 0x00000000;
    // Stored premultiplied: 0x20 under alpha 0x40 is 32 * 255 / 64 = 127.5, which the decoded file
    // must show as 128.
    data[stride + 0] = 0x40202020;
    data[stride + 1] = 0xffffffff;
    data[stride + 2] = 0xff000000;
    // Cairo must be told when pixels were changed behind its back, or it may go on using what it
    // had cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

struct Decoded {
    int width = 0;
    int height = 0;
    // No PNG colour type is -1, so a header that was never read cannot pass for a real one.
    int colourType = -1;
    int bitDepth = 0;
    std::vector<unsigned char> rgba;
};

// Asks libpng for no conversions, so the colour type, bit depth and pixel bytes are those stored
// in the file.
Decoded decode(const std::filesystem::path& path) {
    Decoded out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so the reader and the file are released
    // here as well as at the normal end.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return out;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.colourType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    // Four bytes a pixel: the 3x2 sample needs 24, and its second row starts at byte 12.
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        png_read_row(png, out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return out;
}

// The chunk types of a PNG file, in order, and the inflated image data.
struct Chunks {
    std::vector<std::string> types;
    std::vector<unsigned char> idat;
};

Chunks chunks(const std::vector<unsigned char>& bytes) {
    Chunks out;
    // The first 8 bytes are the PNG signature; the chunks follow it.
    std::size_t pos = 8;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t length = (std::uint32_t{bytes[pos]} << 24) | (bytes[pos + 1] << 16) |
                                     (bytes[pos + 2] << 8) | bytes[pos + 3];
        out.types.emplace_back(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
        // A PNG may split its image data over several IDAT chunks, which form one zlib stream only
        // when joined in order.
        if (out.types.back() == "IDAT") {
            out.idat.insert(out.idat.end(), bytes.begin() + static_cast<long>(pos + 8),
                            bytes.begin() + static_cast<long>(pos + 8 + length));
        }
        // The length covers the data alone, so 12 more bytes are added for the length field, the
        // type and the checksum. An IEND chunk with length 0 moves on by 12.
        pos += 12 + length;
    }
    return out;
}

TEST(PngWrite, WritesStraightAlphaRgba) {
    cairo_surface_t* surface = samplePicture();
    const auto path = scratch("sample.png");
    ASSERT_EQ(writePng(surface, path), "");
    cairo_surface_destroy(surface);
    const Decoded image = decode(path);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(image.bitDepth, 8);
    const std::vector<unsigned char> expected = {
        255, 0,   0,   255, 0,   255, 0,   128, 0, 0, 0, 0,
        128, 128, 128, 64,  255, 255, 255, 255, 0, 0, 0, 255,
    };
    EXPECT_EQ(image.rgba, expected);
}

TEST(PngWrite, UsesNoRowFilterAndNoChunksThatChangeBetweenRuns) {
    cairo_surface_t* surface = samplePicture();
    const auto first = scratch("first.png");
    const auto second = scratch("second.png");
    ASSERT_EQ(writePng(surface, first), "");
    // The same surface is written twice, so a chunk holding the time of writing, for example,
    // could make the two files differ.
    ASSERT_EQ(writePng(surface, second), "");
    cairo_surface_destroy(surface);
    const auto bytes = readBytes(first);
    EXPECT_EQ(bytes, readBytes(second));
    const Chunks found = chunks(bytes);
    EXPECT_EQ(found.types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row is one filter byte followed by 3 pixels of 4 bytes, 13 in all, so two rows take 26
    // bytes and the filter bytes sit at 0 and 13.
    std::vector<unsigned char> raw(2 * (1 + 3 * 4));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, found.idat.data(), found.idat.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(raw[0], 0) << "row 0 filter";
    EXPECT_EQ(raw[13], 0) << "row 1 filter";
}

TEST(PngWrite, ReportsAnUnwritablePath) {
    cairo_surface_t* surface = samplePicture();
    EXPECT_NE(writePng(surface, "/nonexistent-dir/x.png"), "");
    cairo_surface_destroy(surface);
    // An A8 surface holds alpha without colour, so it must be refused even though this path can be
    // written.
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 2, 2);
    EXPECT_NE(writePng(a8, scratch("a8.png")), "");
    cairo_surface_destroy(a8);
}

}  // namespace
}  // namespace assetgen
