// PNG encoding with libpng, used for screenshots. Like reading, the libpng steps run
// in a frame that owns nothing with a destructor, because errors arrive by longjmp.
#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/png_hooks.h"
#include "engine/image/png_io.h"

namespace engine {
namespace {

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    std::vector<png_bytep> rows;
    PngErrorText errors;
    int writeError = 0;  // errno of a failed write

    WriteState() = default;
    WriteState(const WriteState&) = delete;
    WriteState& operator=(const WriteState&) = delete;
    ~WriteState() {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

// libpng's own writer keeps no reason for a failed write (a full disk, a lost mount).
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, state->file) != length) {
        state->writeError = errno;
        png_error(png, "write failed");
    }
}

void flushBytes(png_structp png) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (std::fflush(state->file) != 0) {
        state->writeError = errno;
        png_error(png, "write failed");
    }
}

bool encodeSteps(WriteState& state, const RgbaImage& image) {
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &state, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Sub alone: undoing it costs one add per byte when the file is loaded again, where
    // Paeth needs a three-way predictor per byte. Inflate speed hardly depends on the
    // zlib level, so a moderate one keeps saving a screenshot quick at little size cost.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, state.rows.data());
    png_write_end(png, info);
    return true;
}

bool fail(std::string* error, const std::string& message) {
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

}  // namespace

bool savePng(const std::string& path, const RgbaImage& image, std::string* error) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height) {
        return fail(error, "picture has no pixels or a pixel count that does not match its size");
    }
    WriteState state;
    state.rows.resize(image.pixels.size() / image.width);
    for (std::size_t y = 0; y < state.rows.size(); ++y) {
        // libpng copies each row before filtering it, so the const pixels stay untouched.
        state.rows[y] = reinterpret_cast<png_bytep>(
            const_cast<std::uint32_t*>(image.pixels.data() + y * image.width));
    }
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state.errors, storePngError,
                                        ignorePngWarning);
    state.info = state.png != nullptr ? png_create_info_struct(state.png) : nullptr;
    if (state.info == nullptr) {
        return fail(error, "libpng could not start");
    }
    state.file = std::fopen(path.c_str(), "wb");
    if (state.file == nullptr) {
        return fail(error, "cannot create \"" + path + "\": " + std::strerror(errno));
    }
    bool written = encodeSteps(state, image);
    std::string message = written ? std::string()
                          : state.writeError != 0
                              ? "cannot write \"" + path + "\": " + std::strerror(state.writeError)
                              : std::string(state.errors.message);
    const bool closed = std::fclose(state.file) == 0;
    const int why = errno;
    state.file = nullptr;
    if (written && !closed) {
        written = false;
        message = "cannot finish writing \"" + path + "\": " + std::strerror(why);
    }
    if (!written) {
        // Only a file of our own making goes: a device named as the picture stays.
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            std::remove(path.c_str());
        }
        return fail(error, message);
    }
    return true;
}

bool savePng(const std::string& path, const Texture& texture, std::string* error) {
    return savePng(path, unpremultiply(texture), error);
}

}  // namespace engine
