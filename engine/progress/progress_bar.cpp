// Draws the bar as one quad over the shown part of the sprite's picture.
#include "engine/progress/progress_bar.h"

#include <algorithm>

#include "engine/progress/bar_geometry.h"
#include "engine/scene/render_context.h"

namespace engine {

std::shared_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    auto bar = std::make_shared<ProgressBar>();
    bar->setTexture(file);
    return bar;
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::shownPart() const {
    return barShownPart(contentSize(), midpoint_, changeRate_, percentage_);
}

void ProgressBar::draw(RenderContext& context, const Affine& nodeToTarget) {
    const Rect part = shownPart();
    if (!texture() || texture()->empty() || part.size.width <= 0 || part.size.height <= 0) {
        return;
    }
    Quad quad;
    quad.texture = *texture();
    quad.source = part;
    // Content space is picture space; the quad's own space starts at the part's corner.
    quad.transform = nodeToTarget * Affine::translation(part.origin.x, part.origin.y);
    quad.flipX = isFlippedX();
    quad.flipY = isFlippedY();
    quad.color = color();
    quad.opacity = opacity();
    quad.blend = blendFunc();
    context.draw(quad, *this);
}

}  // namespace engine
