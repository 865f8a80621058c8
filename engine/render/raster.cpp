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
    const std::int64_t one = std::int64_t{1} << subpixelBits_;
    const std::int64_t half = one / 2;
    const std::int64_t centreY = static_cast<std::int64_t>(height_ - 1 - row) * one + half;
    std::int64_t begin = 0;
    std::int64_t end = width_;
    for (const Edge& e : edges_) {
        // Inside where a * X > m, X = column * one + half.
        const std::int64_t m = -(e.dx * centreY + e.c);
        // Dividing by `one` is a shift (arithmetic: it rounds down).
        if (e.a > 0) {
            begin = std::max(begin, -((half - 1 - floorDiv(m, e.a)) >> subpixelBits_));
        } else if (e.a < 0) {
            end = std::min(end, ((ceilDiv(m, e.a) - 1 - half) >> subpixelBits_) + 1);
        } else if (m >= 0) {
            return {};
        }
    }
    if (end <= begin) {
        return {};
    }
    return {static_cast<int>(begin), static_cast<int>(end)};
}

}  // namespace engine::render
