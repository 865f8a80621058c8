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
    struct Moving {
        bool opens;
        std::int64_t divisor, quotient, remainder, step;
    };
    Moving moving[4];
    int found = 0;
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
        const std::int64_t divisor = e.a > 0 ? e.a : -e.a;
        const std::int64_t quotient = floorDiv(m, divisor);
        if (step == 0) {
            if (e.a > 0) {
                begin_ = std::max(begin_, beginOf(quotient));
            } else {
                end_ = std::min(end_, endOf(quotient));
            }
            continue;
        }
        moving[found++] = {e.a > 0, divisor, quotient, m - quotient * divisor, step};
    }
    // Openings first.
    for (const bool opens : {true, false}) {
        for (int k = 0; k < found; ++k) {
            const Moving& e = moving[k];
            if (e.opens != opens) {
                continue;
            }
            const int i = moving_++;
            openings_ += opens ? 1 : 0;
            walks_.divisor[i] = e.divisor;
            walks_.quotient[i] = e.quotient;
            walks_.remainder[i] = e.remainder;
            walks_.quotientStep[i] = floorDiv(e.step, e.divisor);
            walks_.remainderStep[i] = e.step - walks_.quotientStep[i] * e.divisor;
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
    if (moving_ > 0) {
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
    Walks& w = walks_;
    for (int i = 0; i < moving_; ++i) {
        const std::int64_t q = w.quotient[i];
        if (i < openings_) {
            begin = std::max(begin, beginOf(q));
        } else {
            end = std::min(end, endOf(q));
        }
        const std::int64_t r = w.remainder[i] + w.remainderStep[i];
        const bool carry = r >= w.divisor[i];
        w.remainder[i] = carry ? r - w.divisor[i] : r;
        w.quotient[i] = q + w.quotientStep[i] + (carry ? 1 : 0);
    }
    if (!rowInside || end <= begin) {
        return {};
    }
    return {static_cast<int>(begin), static_cast<int>(end)};
}

}  // namespace engine::render
