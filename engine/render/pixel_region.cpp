// Region building: merge on overlap, and by least added area past the limit.
#include "engine/render/pixel_region.h"

#include <limits>

namespace engine {

void PixelRegion::add(PixelRect rect) {
    if (rect.empty()) {
        return;
    }
    // A merge can make the rectangle reach others, so look again until none overlaps.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (!intersection(rects_[i], rect).empty()) {
                rect = unite(rect, rects_[i]);
                rects_.erase(rects_.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    if (rects_.size() < maxRects) {
        rects_.push_back(rect);
        return;
    }
    // The cheapest merge, by the pixels it adds to the region.
    std::size_t best = 0;
    long cheapest = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const long added = unite(rects_[i], rect).area() - rects_[i].area() - rect.area();
        if (added < cheapest) {
            cheapest = added;
            best = i;
        }
    }
    const PixelRect joined = unite(rects_[best], rect);
    rects_.erase(rects_.begin() + static_cast<long>(best));
    add(joined);
}

long PixelRegion::area() const {
    long total = 0;
    for (const PixelRect& r : rects_) {
        total += r.area();
    }
    return total;
}

PixelRect PixelRegion::bounds() const {
    PixelRect all;
    for (const PixelRect& r : rects_) {
        all = unite(all, r);
    }
    return all;
}

}  // namespace engine
