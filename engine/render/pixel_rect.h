// A rectangle of whole target pixels, rows counted from the top: what a redraw covers,
// what a band of it holds, and the pixels a quad may touch.
#pragma once

#include <algorithm>

namespace engine {

struct PixelRect {
    int left = 0, top = 0;      // first column and row
    int right = 0, bottom = 0;  // one past the last

    static constexpr PixelRect ofSize(int width, int height) { return {0, 0, width, height}; }

    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr long area() const {
        return empty() ? 0 : static_cast<long>(right - left) * (bottom - top);
    }
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

constexpr PixelRect intersection(PixelRect a, PixelRect b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr PixelRect unite(PixelRect a, PixelRect b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace engine
