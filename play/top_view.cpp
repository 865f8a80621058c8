// Sprites and canvases are stamped as the renderer draws them; particles and other effects
// leave no mark (they pass over what a child looks at).
#include "play/top_view.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/director/director.h"
#include "engine/progress/progress_bar.h"
#include "engine/scene/sprite.h"

namespace headless {

using engine::Vec2;

namespace {

engine::Size screenSize() {
    return engine::Director::shared().winSize();
}

}  // namespace

TopView::TopView(const engine::Node& root, float resolution)
    : resolution_(resolution),
      owners_(static_cast<int>(std::lround(screenSize().width * resolution)),
              static_cast<int>(std::lround(screenSize().height * resolution))) {
    const engine::Affine designToPixels{resolution, 0, 0, resolution, 0, 0};
    // Starts from the parent's transform because visit() applies the root's own; starting from the
    // root's would apply it twice.
    const engine::Affine parentToScreen =
        root.parent() ? root.parent()->nodeToWorldTransform() : engine::Affine::identity();
    visit(root, designToPixels * parentToScreen);
    for (int y = 0; y < owners_.height(); ++y) {
        for (int x = 0; x < owners_.width(); ++x) {
            const std::uint32_t id = owners_.at(x, y);
            if (id != engine::OwnerBuffer::kNobody) {
                Shown& shown = top_[nodes_[id - 1]];
                // A new entry has all its bounds at 0, so the first pixel must set them; otherwise
                // the minimums would stay at 0.
                if (shown.pixels == 0) {
                    shown.minX = shown.maxX = x;
                    shown.minY = shown.maxY = y;
                }
                shown.minX = std::min(shown.minX, x);
                shown.maxX = std::max(shown.maxX, x);
                shown.minY = std::min(shown.minY, y);
                shown.maxY = std::max(shown.maxY, y);
                ++shown.pixels;
                // Sums pixel centres in design units: at resolution 0.5, column 10 adds 10.5 / 0.5
                // = 21. Rows count from the top but design y from the bottom, so y is turned over:
                // row 0 of 512 adds 1023.
                shown.sumX += (x + 0.5) / resolution_;
                shown.sumY += (owners_.height() - y - 0.5) / resolution_;
            }
        }
    }
}

// An invisible node takes its whole subtree with it. Otherwise the order of stamping decides who
// is on top: children with negative z, the node itself, then the other children.
void TopView::visit(const engine::Node& node, const engine::Affine& parentToPixels) {
    if (!node.isVisible()) {
        return;
    }
    const engine::Affine toPixels = parentToPixels * node.nodeToParentTransform();
    const auto& children = node.children();
    std::size_t i = 0;
    // Relies on the children with negative z standing first in the list; i carries over to the
    // last loop, so no child is visited twice.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        visit(*children[i], toPixels);
    }
    engine::Quad quad;
    quad.transform = toPixels;
    quad.opacity = node.opacity();
    bool paints = false;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        // A progress bar shows only its part of the picture (at 0 % nothing).
        const auto* bar = dynamic_cast<const engine::ProgressBar*>(sprite);
        const engine::Rect part = bar ? bar->shownPart() : engine::Rect{};
        const bool barEmpty = bar && (part.size.width <= 0 || part.size.height <= 0);
        if (!barEmpty && sprite->texture() && !sprite->texture()->empty()) {
            if (bar) {
                quad.source = part;
                // Shifts the cut-out to its own place in the picture. Multiplied on the right, the
                // shift runs along the node's own axes: a part starting at x 30 is drawn 30 units
                // in, not at the node's origin.
                quad.transform = toPixels * engine::Affine::translation(part.origin.x, part.origin.y);
            }
            quad.texture = *sprite->texture();
            quad.flipX = sprite->isFlippedX();
            quad.flipY = sprite->isFlippedY();
            quad.blend = sprite->blendFunc();
            paints = true;
        }
    } else if (const auto* canvas = dynamic_cast<const engine::Canvas*>(&node)) {
        quad.texture = canvas->pixels().texture();
        paints = true;
    }
    if (paints) {
        // Added before stamping, because the new size of nodes_ is the node's id. Ids thus start
        // at 1, and id - 1 finds the node again.
        nodes_.push_back(&node);
        const int marked = owners_.stamp(quad, static_cast<std::uint32_t>(nodes_.size()));
        // Counts the pixels marked at this moment, including those that later nodes cover. A node
        // that marks none gets no entry, so the counts in drawn_ are above zero and shownShare()
        // can divide by them.
        if (marked > 0) {
            drawn_[&node] += marked;
        }
    }
    for (; i < children.size(); ++i) {
        visit(*children[i], toPixels);
    }
}

int TopView::drawnPixels(const engine::Node& node) const {
    const auto it = drawn_.find(&node);
    return it == drawn_.end() ? 0 : toUnits(it->second);
}

int TopView::topPixels(const engine::Node& node) const {
    const auto it = top_.find(&node);
    return it == top_.end() ? 0 : toUnits(it->second.pixels);
}

int TopView::toUnits(int pixels) const {
    // One pixel covers 1 / resolution squared design units: 10 pixels are 40 units at resolution
    // 0.5 and 160 at 0.25.
    return static_cast<int>(std::lround(static_cast<float>(pixels) / (resolution_ * resolution_)));
}

float TopView::shownShare(const engine::Node& node) const {
    const auto drawn = drawn_.find(&node);
    const auto top = top_.find(&node);
    if (drawn == drawn_.end() || top == top_.end()) {
        return 0.0f;
    }
    // Uses the raw pixel counts, as the resolution cancels out and rounding to units would only
    // blur the ratio.
    return static_cast<float>(top->second.pixels) / static_cast<float>(drawn->second);
}

std::optional<Vec2> TopView::shownCentre(const engine::Node& node) const {
    const auto it = top_.find(&node);
    if (it == top_.end() || it->second.pixels == 0) {
        return std::nullopt;
    }
    const double n = it->second.pixels;
    return Vec2{static_cast<float>(it->second.sumX / n), static_cast<float>(it->second.sumY / n)};
}

std::optional<engine::Rect> TopView::shownBox(const engine::Node& node) const {
    const auto it = top_.find(&node);
    if (it == top_.end() || it->second.pixels == 0) {
        return std::nullopt;
    }
    const Shown& shown = it->second;
    const float unit = 1.0f / resolution_;
    const float height = static_cast<float>(owners_.height());
    // The largest row is the lowest on the screen, so it gives the bottom edge: row 255 of 256
    // gives y 0. Both bounds are inclusive, hence the + 1: a single pixel at resolution 0.25 makes
    // a box 4 units wide, not 0.
    return engine::Rect{{static_cast<float>(shown.minX) * unit,
                         (height - 1 - static_cast<float>(shown.maxY)) * unit},
                        {static_cast<float>(shown.maxX - shown.minX + 1) * unit,
                         static_cast<float>(shown.maxY - shown.minY + 1) * unit}};
}

const engine::Node* TopView::topAt(Vec2 point) const {
    const int x = static_cast<int>(std::floor(point.x * resolution_));
    // Turns y over as the constructor does: at resolution 0.25 with 256 rows, y 10 falls in row
    // 256 - 1 - 2 = 253.
    const int y = owners_.height() - 1 - static_cast<int>(std::floor(point.y * resolution_));
    const std::uint32_t id = owners_.at(x, y);
    return id == engine::OwnerBuffer::kNobody ? nullptr : nodes_[id - 1];
}

}  // namespace headless
