// Canvas drawing: nodes go through the same visit as the screen, into our own pixels.
#include "engine/canvas/canvas.h"

#include "engine/render/draw.h"
#include "engine/scene/render_context.h"

namespace engine {

Canvas::Canvas(int width, int height) : pixels_(width, height) {
    setAnchorPointDefault({0.5f, 0.5f});
    setContentSize({static_cast<float>(pixels_.width()), static_cast<float>(pixels_.height())});
}

void Canvas::drawNode(Node& node) {
    RenderContext context(pixels_);
    const Affine parentToWorld =
        node.parent() ? node.parent()->nodeToWorldTransform() : Affine::identity();
    node.visit(context, parentToWorld);
}

void Canvas::clear(Color4B colour) { pixels_.clear(colour); }

void Canvas::draw(RenderContext& context, const Affine& nodeToTarget) {
    Quad quad;
    quad.texture = pixels_.texture();
    quad.transform = nodeToTarget;
    quad.opacity = opacity();
    quad.color = color();
    drawQuad(context.target(), quad);
}

}  // namespace engine
