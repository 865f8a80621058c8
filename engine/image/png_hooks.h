// Internal: the libpng error and warning hooks shared by reading and writing. The
// message lands in a fixed buffer (no allocation while libpng is unwinding) and control
// returns by longjmp to the setjmp of the step function.
#pragma once

#include <png.h>

#include <cstring>

namespace engine {

struct PngErrorText {
    char message[192] = "unknown libpng error";
};

// The error pointer given to libpng must be a PngErrorText.
inline void storePngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::strncpy(text->message, message, sizeof text->message - 1);
    png_longjmp(png, 1);
}

// Warnings are about chunks we skip or tolerate anyway.
inline void ignorePngWarning(png_structp, png_const_charp) {}

}  // namespace engine
