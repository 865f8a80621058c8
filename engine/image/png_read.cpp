// PNG decoding with libpng into straight RGBA8. libpng reports errors by longjmp, so
// the decoding steps run in a frame that owns nothing with a destructor.
#include <png.h>

#include <cstring>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "engine/base/outside_file.h"
#include "engine/image/png_hooks.h"
#include "engine/image/png_io.h"

namespace engine {
namespace {

// Everything that owns memory lives here, outside the frame that calls setjmp, so a
// longjmp out of libpng never skips a destructor.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    RgbaImage image;
    std::vector<png_bytep> rows;
    PngErrorText errors;

    ReadState() = default;
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
    ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

void onRead(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > state->bytes.size() - state->offset) {
        png_error(png, "file is truncated");
    }
    std::memcpy(out, state->bytes.data() + state->offset, length);
    state->offset += length;
}

// Returns false with state.errors.message set when libpng gives up. A bad_alloc thrown from
// the resizes leaves through ordinary C++ frames only.
bool decodeSteps(ReadState& state) {
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    // Only the chunks that shape the pixels are read; text, colour profiles (which
    // would need inflating), gamma and the rest are skipped unparsed.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (std::uint64_t{width} * height > kMaxPngPixels) {
        png_error(png, "picture is larger than 64 M pixels");
    }
    const int colorType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) {
        png_error(png, "unexpected row layout after conversion to RGBA8");
    }

    state.image.width = static_cast<int>(width);
    state.image.height = static_cast<int>(height);
    state.image.pixels.resize(std::size_t{width} * height);
    state.rows.resize(height);
    for (std::size_t y = 0; y < height; ++y) {
        state.rows[y] = reinterpret_cast<png_bytep>(state.image.pixels.data() + y * width);
    }
    // Straight into the final buffer, all passes of an interlaced file included. The
    // trailing chunks are not read: every pixel is in by now.
    png_read_image(png, state.rows.data());
    return true;
}

DecodedPng failure(std::string error) {
    DecodedPng result;
    result.error = std::move(error);
    return result;
}

}  // namespace

DecodedPng decodePng(std::span<const std::uint8_t> bytes) {
    try {
        ReadState state;
        state.bytes = bytes;
        state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.errors, storePngError,
                                           ignorePngWarning);
        if (state.png == nullptr) {
            return failure("libpng could not start");
        }
        state.info = png_create_info_struct(state.png);
        if (state.info == nullptr) {
            return failure("libpng could not start");
        }
        png_set_read_fn(state.png, &state, onRead);
        if (!decodeSteps(state)) {
            return failure(state.errors.message);
        }
        DecodedPng result;
        result.image = std::move(state.image);
        return result;
    } catch (const std::bad_alloc&) {
        return failure("out of memory");
    }
}

DecodedPng decodePngFile(const std::string& path) {
    OutsideFileBytes file = readOutsideFile(path, kMaxPngFileBytes);
    if (!file.ok()) {
        return failure(file.error);
    }
    return decodePng({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()});
}

}  // namespace engine
