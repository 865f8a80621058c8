// A set of target pixels as a few rectangles that do not overlap: what changed between two
// frames. Rectangles that overlap are merged as they are added, and past a handful the
// two whose merging adds the least are merged, so a redraw never draws a pixel twice and
// never handles more than a few pieces.
#pragma once

#include <vector>

#include "engine/render/pixel_rect.h"

namespace engine {

class PixelRegion {
  public:
    static constexpr std::size_t maxRects = 6;

    PixelRegion() = default;
    explicit PixelRegion(PixelRect rect) { add(rect); }

    void add(PixelRect rect);
    bool empty() const { return rects_.empty(); }
    long area() const;
    // The smallest rectangle holding the whole region.
    PixelRect bounds() const;
    const std::vector<PixelRect>& rects() const { return rects_; }

  private:
    std::vector<PixelRect> rects_;
};

}  // namespace engine
