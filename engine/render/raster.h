// Which pixels a convex quadrilateral covers, row by row. Corners are snapped to 1/256
// pixel and tested with exact integer edge functions, so two quads that share an edge
// (the same two corner points) cover every pixel along it exactly once.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace engine::render {

struct Span {
    int begin = 0;  // first covered column
    int end = 0;    // one past the last
    bool empty() const { return end <= begin; }
};

class QuadCoverage {
  public:
    // Corners in target pixels (origin bottom-left, y up) in order around the quad, either
    // way round, for a target of width x height pixels. A pixel is covered when its centre
    // is inside, or on a top or left edge.
    QuadCoverage(const Vec2 (&corners)[4], int width, int height);

    bool empty() const { return rowEnd_ <= rowBegin_; }
    // Rows (0 = top) that may hold covered pixels.
    int rowBegin() const { return rowBegin_; }
    int rowEnd() const { return rowEnd_; }
    // Covered columns of a row, within the target.
    Span span(int row) const;

  private:
    struct Edge {
        std::int64_t a = 0;   // coefficient of the pixel centre's x
        std::int64_t dx = 0;  // coefficient of its y
        std::int64_t c = 0;   // constant, with the fill rule folded in
    };

    Edge edges_[4];
    int width_ = 0;
    int height_ = 0;
    int subpixelBits_ = 8;
    int rowBegin_ = 0;
    int rowEnd_ = 0;
};

}  // namespace engine::render
