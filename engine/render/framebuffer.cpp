// Framebuffer storage and clearing.
#include "engine/render/framebuffer.h"

#include <algorithm>

#include "engine/render/pixel.h"

namespace engine {

Framebuffer::Framebuffer(int width, int height) {
    // A negative size becomes 0, giving an empty buffer; cast to size_t below, it would become a
    // huge count.
    texture_.width = std::max(width, 0);
    texture_.height = std::max(height, 0);
    texture_.pixels.assign(static_cast<std::size_t>(texture_.width) * texture_.height, 0);
    texture_.name = "framebuffer";
}

Color4B Framebuffer::pixel(int x, int y) const {
    // x is a plain offset into the row, so it must lie in 0 .. width - 1.
    return pixel::toColor(row(y)[x]);
}

void Framebuffer::clear(Color4B colour) {
    // Straight alpha is premultiplied once, before the fill.
    std::fill(texture_.pixels.begin(), texture_.pixels.end(), pixel::premultiplied(colour));
}

}  // namespace engine
