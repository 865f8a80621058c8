// The off-screen canvas: a window-sized RGBA picture that nodes are drawn into with their
// world transform, itself drawn like a sprite (centred on its position by default).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/color.h"
#include "engine/render/change_history.h"
#include "engine/render/framebuffer.h"
#include "engine/scene/node.h"

namespace engine {

class Canvas : public Node {
  public:
    // Width x height texels, one per design unit; transparent at first.
    Canvas(int width, int height);
    static std::shared_ptr<Canvas> create(int width, int height) {
        return std::make_shared<Canvas>(width, height);
    }

    // Drawing happens at once, so begin and end only bracket a drawing pass; they are kept
    // so that a pass reads as one.
    void begin() { drawing_ = true; }
    void end() { drawing_ = false; }
    bool isDrawing() const { return drawing_; }
    // Draws the node (and its subtree, hidden ones not) as it stands in its tree: the
    // canvas's texel (x, y) takes the design point (x, y) of the tree's root.
    void drawNode(Node& node);
    // Every texel to the colour (straight alpha).
    void clear(Color4B colour);

    const Framebuffer& pixels() const { return pixels_; }

    void draw(RenderContext& context, const Affine& nodeToTarget) override;

  private:
    Framebuffer pixels_;
    std::uint64_t stamp_ = 0;        // changes with the pixels, so that the screen redraws them
    render::ChangeHistory history_;  // and where, so that it redraws only those
    bool drawing_ = false;
};

}  // namespace engine
