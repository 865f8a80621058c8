// Who is drawn on top at each pixel: quads stamped in drawing order leave their owner's id
// where their picture is meaningfully opaque, so the last one stamped there is what the
// eye sees. Used to judge a frame by sight (what a child can see, where a tip is drawn).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/quad.h"

namespace engine {

class OwnerBuffer {
  public:
    static constexpr std::uint32_t kNobody = 0;

    // Width x height pixels of a target, owned by nobody at first.
    OwnerBuffer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Marks with id every pixel the quad covers (the rasterizer's coverage) where its
    // picture, sampled at the pixel centre and faded by the quad's opacity, has at least
    // minAlpha of 255. Quads that do not paint over what is below (any blend but one whose
    // destination term is one minus source alpha) leave no mark. Returns the pixels marked.
    int stamp(const Quad& quad, std::uint32_t id, std::uint8_t minAlpha = 128);

    // The owner of column x of row y (0 = top), nobody outside the target.
    std::uint32_t at(int x, int y) const;

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> ids_;
};

}  // namespace engine
