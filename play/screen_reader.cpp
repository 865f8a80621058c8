// Walks the scene tree the way the renderer does and keeps what lands on the screen.
#include "play/screen_reader.h"

#include <algorithm>

#include "engine/director/director.h"

namespace headless {
namespace {

// Read by onScreen() and changed through setFingerMargin(), which keeps it at 1 or more.
float fingerMargin = 1;

engine::Rect screenRect() {
    return {{0, 0}, engine::Director::shared().winSize()};
}

// Needed because collect() also goes down into hidden nodes, and its root may itself sit under
// one.
bool shownThroughParents(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

void collect(const engine::Node& node, const std::string& picture, Seen seen,
             std::vector<const engine::Sprite*>& found) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->texture() && sprite->texture()->name == picture) {
        const engine::Rect box = drawnBox(*sprite);
        const bool drawn =
            box.size.width > 0 && box.size.height > 0 && box.intersectsRect(screenRect());
        if (drawn && (seen == Seen::Placed || shownThroughParents(*sprite))) {
            found.push_back(sprite);
        }
    }
    // Goes on below hidden nodes too, since Seen::Placed counts their sprites. A node is listed
    // before its children.
    for (const auto& child : node.children()) {
        collect(*child, picture, seen, found);
    }
}

}  // namespace

// A node's box is in its parent's coordinates, so the parent's transform is applied; a node
// without a parent needs none.
engine::Rect drawnBox(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    return node.parent() ? node.parent()->nodeToWorldTransform().applyToRect(box) : box;
}

std::vector<const engine::Sprite*> spritesShowing(const engine::Node& root,
                                                  const std::string& picture, Seen seen) {
    std::vector<const engine::Sprite*> found;
    collect(root, picture, seen, found);
    return found;
}

// With a margin of 1 on a screen 960 wide, an x of -20 becomes 1 and 1000 becomes 959. A margin
// over half the screen would cross the clamp's bounds.
engine::Vec2 onScreen(engine::Vec2 p) {
    const engine::Size screen = engine::Director::shared().winSize();
    return {std::clamp(p.x, fingerMargin, screen.width - fingerMargin),
            std::clamp(p.y, fingerMargin, screen.height - fingerMargin)};
}

void setFingerMargin(float margin) {
    fingerMargin = std::max(margin, 1.0f);
}

// A box from -40 to 100 gives (0 + 100) / 2 = 50. Wholly off the screen, -100 to -40 gives -20,
// which onScreen() brings to the edge.
engine::Vec2 touchPointOn(const engine::Node& node) {
    const engine::Rect box = drawnBox(node);
    const engine::Rect screen = screenRect();
    // The middle of the part of the box that lies on the screen.
    const float x0 = std::max(box.minX(), screen.minX()), x1 = std::min(box.maxX(), screen.maxX());
    const float y0 = std::max(box.minY(), screen.minY()), y1 = std::min(box.maxY(), screen.maxY());
    return onScreen({(x0 + x1) / 2, (y0 + y1) / 2});
}

}  // namespace headless
