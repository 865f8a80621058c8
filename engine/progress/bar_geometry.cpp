// The bar progress display's shown part, axis by axis.
#include "engine/progress/bar_geometry.h"

#include <algorithm>

namespace engine {
namespace {

struct Span {
    float from, to;  // fractions of the axis
};

Span shownSpan(float midpoint, float rate, float fraction) {
    const float m = std::clamp(midpoint, 0.0f, 1.0f);
    const float r = std::clamp(rate, 0.0f, 1.0f);
    // Rate 0.5 at fraction 0.5 gives 0.5 + 0.25, so 0.75 of the axis shows.
    const float extent = (1 - r) + r * fraction;
    // Both sides of the midpoint shrink by the same factor, which keeps the span inside 0..1:
    // midpoint 0.25 with extent 0.5 gives 0.125 to 0.625.
    return {m - m * extent, m + (1 - m) * extent};
}

}  // namespace

Rect barShownPart(Size picture, Vec2 midpoint, Vec2 changeRate, float percent) {
    const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100;
    const Span x = shownSpan(midpoint.x, changeRate.x, fraction);
    const Span y = shownSpan(midpoint.y, changeRate.y, fraction);
    return {{x.from * picture.width, y.from * picture.height},
            {(x.to - x.from) * picture.width, (y.to - y.from) * picture.height}};
}

}  // namespace engine
