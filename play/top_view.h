// What a child sees of the running scene in one frame: for every design unit of the screen,
// the sprite drawn on top there (where its picture is not see-through), walked in the
// renderer's order. Tools are judged by their drawn pixels, not by their boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/owners.h"
#include "engine/scene/node.h"

namespace headless {

class TopView {
  public:
    // The tree under root as it would be drawn now, looked at with `resolution` pixels per
    // design unit (half a pixel is plenty to judge what a child sees, and four times faster).
    explicit TopView(const engine::Node& root, float resolution = 0.5f);

    // The area (design units) where the node's picture is drawn on the screen, and of that
    // the part where it is on top.
    int drawnPixels(const engine::Node& node) const;
    int topPixels(const engine::Node& node) const;
    // topPixels / drawnPixels; 0 for a node drawn nowhere on the screen.
    float shownShare(const engine::Node& node) const;
    // The middle of the node's top pixels (design units), when it has any.
    std::optional<engine::Vec2> shownCentre(const engine::Node& node) const;
    // The box around the node's top pixels (design units), when it has any.
    std::optional<engine::Rect> shownBox(const engine::Node& node) const;
    // The node drawn on top at the design point, or null.
    const engine::Node* topAt(engine::Vec2 point) const;

  private:
    void visit(const engine::Node& node, const engine::Affine& parentToPixels);
    int toUnits(int pixels) const;

    float resolution_;
    engine::OwnerBuffer owners_;
    std::vector<const engine::Node*> nodes_;  // id - 1 to node
    std::unordered_map<const engine::Node*, int> drawn_;
    struct Shown {
        int pixels = 0;
        double sumX = 0, sumY = 0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;  // owner buffer pixels, rows top first
    };
    std::unordered_map<const engine::Node*, Shown> top_;
};

}  // namespace headless
