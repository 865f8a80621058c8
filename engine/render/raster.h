// Which pixels a convex quadrilateral covers, row by row. Corners are snapped to 1/256
// pixel and tested with exact integer edge functions, so two quads that share an edge
// (the same two corner points) cover every pixel along it exactly once.
#pragma once

#include <cstdint>
#include <optional>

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

    // The spans of rows first, first + 1, ... in turn, without a division per row.
    class Rows {
      public:
        Rows(const QuadCoverage& coverage, int first);
        // The current row's span; then on to the next row.
        Span next();

        // When no edge moves across the rows (an upright rectangle, if clipped), every
        // covered row from the current one on has the same span: that span and those rows,
        // first .. end - 1 (none when the span is empty). Rows is left where it is.
        struct Block {
            Span span;
            int first = 0, end = 0;
        };
        std::optional<Block> block() const;

      private:
        // The edges that move across the rows, as floor(m / divisor) = quotient with
        // remainder in 0 .. divisor - 1 for their m at the current row, and what one row
        // down adds to them; those with the inside to their right (opening the span) first.
        struct Walks {
            std::int64_t quotient[4] = {}, remainder[4] = {}, divisor[4] = {};
            std::int64_t quotientStep[4] = {}, remainderStep[4] = {};
        };
        // Edges with the inside to their right bound the span's begin, the others its end.
        std::int64_t beginOf(std::int64_t quotient) const;
        std::int64_t endOf(std::int64_t quotient) const;

        int bits_ = 0;
        int row_ = 0;
        // What the edges that stay put allow: columns, and rows (level edges).
        std::int64_t begin_ = 0, end_ = 0;
        std::int64_t rowsFrom_ = 0, rowsTo_ = 0;
        Walks walks_;
        int openings_ = 0, moving_ = 0;
    };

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
