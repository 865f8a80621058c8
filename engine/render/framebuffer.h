// A render target on the CPU: width x height premultiplied RGBA8 pixels, top row first,
// laid out like a Texture so that it can be drawn like a picture (the off-screen canvas).
#pragma once

#include <cstdint>

#include "engine/base/color.h"
#include "engine/image/texture.h"

namespace engine {

class Framebuffer {
  public:
    Framebuffer() = default;
    // Starts transparent (all channels 0). Negative sizes count as 0.
    Framebuffer(int width, int height);

    int width() const { return texture_.width; }
    int height() const { return texture_.height; }
    bool empty() const { return texture_.empty(); }

    // Row 0 is the top row; rows are width() pixels long with no padding.
    std::uint32_t* pixels() { return texture_.pixels.data(); }
    const std::uint32_t* pixels() const { return texture_.pixels.data(); }
    std::uint32_t* row(int y) { return pixels() + static_cast<long>(y) * width(); }
    const std::uint32_t* row(int y) const { return pixels() + static_cast<long>(y) * width(); }
    // Pixel at column x of row y (0 = top), premultiplied.
    Color4B pixel(int x, int y) const;

    // Sets every pixel to the colour, given with straight alpha and stored premultiplied.
    void clear(Color4B colour);

    // The pixels as a picture, to draw this framebuffer into another one without a copy.
    // To hand it out as a TexturePtr, alias the owner: TexturePtr(owner, &owner->texture()).
    const Texture& texture() const { return texture_; }

  private:
    Texture texture_;
};

}  // namespace engine
