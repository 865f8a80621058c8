// Scanline coverage of convex quadrilaterals by exact edge functions.
#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Snapped coordinates stay below 2^28 so that edge products fit in 64 bits.
constexpr double coordinateLimit = 268435456.0;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

int clampToInt(std::int64_t x, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(x, lo, hi));
}

}  // namespace

QuadCoverage::QuadCoverage(const Vec2 (&corners)[4], int width, int height)
    : width_(width), height_(height) {
    double maxAbs = 0;
    for (const Vec2& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return;
        }
        maxAbs = std::max(
            {maxAbs, std::fabs(static_cast<double>(p.x)), std::fabs(static_cast<double>(p.y))});
    }
    // Far-flung corners cost sub-pixel precision rather than overflow.
    while (subpixelBits_ > 1 && std::ldexp(maxAbs, subpixelBits_) >= coordinateLimit) {
        --subpixelBits_;
    }
    if (std::ldexp(maxAbs, subpixelBits_) >= coordinateLimit || width <= 0 || height <= 0) {
        return;
    }
    std::int64_t x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = std::llround(std::ldexp(static_cast<double>(corners[i].x), subpixelBits_));
        y[i] = std::llround(std::ldexp(static_cast<double>(corners[i].y), subpixelBits_));
    }
    std::int64_t twiceArea = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        twiceArea += x[i] * y[j] - x[j] * y[i];
    }
    if (twiceArea == 0) {
        return;
    }
    // Counter-clockwise in y-up space: the inside lies to the left of every edge.
    if (twiceArea < 0) {
        std::swap(x[1], x[3]);
        std::swap(y[1], y[3]);
    }
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const std::int64_t dx = x[j] - x[i];
        const std::int64_t dy = y[j] - y[i];
        // Going down is a left edge, going left along a level line is a top edge.
        const bool inclusive = dy < 0 || (dy == 0 && dx < 0);
        edges_[i] = {-dy, dx, dy * x[i] - dx * y[i] + (inclusive ? 1 : 0)};
    }
    const std::int64_t one = std::int64_t{1} << subpixelBits_;
    const std::int64_t half = one / 2;
    const std::int64_t yMin = *std::min_element(y, y + 4);
    const std::int64_t yMax = *std::max_element(y, y + 4);
    const std::int64_t xMin = *std::min_element(x, x + 4);
    const std::int64_t xMax = *std::max_element(x, x + 4);
    if (xMax < 0 || xMin > width * one) {
        return;
    }
    // Row r has its centre at y = height - 1 - r + 0.5.
    rowBegin_ = clampToInt(height - 1 - floorDiv(yMax - half, one), 0, height);
    rowEnd_ = clampToInt(height - ceilDiv(yMin - half, one), 0, height);
}

Span QuadCoverage::span(int row) const {
    return Rows(*this, row).next();
}

// Edge e covers X = column * one + half where e.a * X > m, m = -(e.dx * centreY + e.c);
// a row further down centreY is smaller by one. Dividing m by |a| gives the first (a > 0)
// or last (a < 0) covered column, so each edge walks floor(m / |a|) down the rows.
QuadCoverage::Rows::Rows(const QuadCoverage& coverage, int first)
    : bits_(coverage.subpixelBits_),
      row_(first),
      end_(coverage.width_),
      rowsFrom_(first),
      rowsTo_(coverage.height_) {
    const std::int64_t one = std::int64_t{1} << bits_;
    const std::int64_t centreY =
        static_cast<std::int64_t>(coverage.height_ - 1 - first) * one + one / 2;
    for (const Edge& e : coverage.edges_) {
        const std::int64_t m = -(e.dx * centreY + e.c);
        const std::int64_t step = e.dx * one;
        if (e.a == 0) {
            // A level edge: rows k down from `first` are inside while m + k * step < 0.
            if (step == 0) {
                rowsTo_ = m < 0 ? rowsTo_ : rowsFrom_;
            } else if (step > 0) {
                rowsTo_ = std::min(rowsTo_, first + ceilDiv(-m, step));
            } else {
                rowsFrom_ = std::max(rowsFrom_, first + floorDiv(m, -step) + 1);
            }
            continue;
        }
        Walk w;
        w.divisor = e.a > 0 ? e.a : -e.a;
        w.quotient = floorDiv(m, w.divisor);
        w.remainder = m - w.quotient * w.divisor;
        w.quotientStep = floorDiv(step, w.divisor);
        w.remainderStep = step - w.quotientStep * w.divisor;
        if (e.a > 0) {
            if (step == 0) {
                begin_ = std::max(begin_, beginOf(w.quotient));
            } else {
                opening_[openings_++] = w;
            }
        } else if (step == 0) {
            end_ = std::min(end_, endOf(w.quotient));
        } else {
            closing_[closings_++] = w;
        }
    }
}

// Dividing by `one` is a shift (arithmetic: it rounds down). For an edge with the inside to
// its left ceil(m / a) = -floor(m / |a|).
std::int64_t QuadCoverage::Rows::beginOf(std::int64_t quotient) const {
    const std::int64_t half = (std::int64_t{1} << bits_) / 2;
    return -((half - 1 - quotient) >> bits_);
}

std::int64_t QuadCoverage::Rows::endOf(std::int64_t quotient) const {
    const std::int64_t half = (std::int64_t{1} << bits_) / 2;
    return ((-quotient - 1 - half) >> bits_) + 1;
}

std::optional<QuadCoverage::Rows::Block> QuadCoverage::Rows::block() const {
    if (openings_ > 0 || closings_ > 0) {
        return std::nullopt;
    }
    Block b;
    if (begin_ < end_) {
        b.span = {static_cast<int>(begin_), static_cast<int>(end_)};
        b.first = static_cast<int>(std::max<std::int64_t>(row_, rowsFrom_));
        b.end = static_cast<int>(std::max<std::int64_t>(b.first, rowsTo_));
    }
    return b;
}

Span QuadCoverage::Rows::next() {
    const bool rowInside = row_ >= rowsFrom_ && row_ < rowsTo_;
    ++row_;
    std::int64_t begin = begin_;
    std::int64_t end = end_;
    for (int i = 0; i < openings_; ++i) {
        begin = std::max(begin, beginOf(opening_[i].step()));
    }
    for (int i = 0; i < closings_; ++i) {
        end = std::min(end, endOf(closing_[i].step()));
    }
    if (!rowInside || end <= begin) {
        return {};
    }
    return {static_cast<int>(begin), static_cast<int>(end)};
}

}  // namespace engine::render
