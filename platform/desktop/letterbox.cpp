// Fitting the 3:4 picture into the window and mapping points onto it.
#include "platform/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// window_ keeps the size as given; only the sums use at least 1, so an empty window still gets a 1
// x 1 view.
Letterbox::Letterbox(PixelSize window) : window_(window) {
    const int w = std::max(window.width, 1);
    const int h = std::max(window.height, 1);
    // Wider than 3:4: bars left and right; taller: above and below.
    if (static_cast<long>(w) * 4 > static_cast<long>(h) * 3) {
        // A 1000 x 800 window gives a view 600 wide starting at x = 200.
        const int width = std::max(static_cast<int>(std::lround(h * 3.0 / 4.0)), 1);
        view_ = {(w - width) / 2, 0, {width, h}};
    } else {
        // A 600 x 1000 window gives a view 800 high starting at y = 100; an exact 3:4 window also
        // comes here and gets no bars.
        const int height = std::max(static_cast<int>(std::lround(w * 4.0 / 3.0)), 1);
        view_ = {0, (h - height) / 2, {w, height}};
    }
}

bool Letterbox::onPicture(engine::Vec2 p) const {
    return p.x >= static_cast<float>(view_.x) &&
           p.x < static_cast<float>(view_.x + view_.size.width) &&
           p.y >= static_cast<float>(view_.y) &&
           p.y < static_cast<float>(view_.y + view_.size.height);
}

// The far edge is included, unlike in onPicture(), so a result can equal the view's width or
// height.
engine::Vec2 Letterbox::toPicture(engine::Vec2 p) const {
    return {
        std::clamp(p.x - static_cast<float>(view_.x), 0.0f, static_cast<float>(view_.size.width)),
        std::clamp(p.y - static_cast<float>(view_.y), 0.0f, static_cast<float>(view_.size.height))};
}

}  // namespace desktop
