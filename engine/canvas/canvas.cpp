// Canvas drawing: nodes go through the same visit as the screen, into our own pixels.
#include "engine/canvas/canvas.h"

#include "engine/render/draw_list.h"
#include "engine/scene/render_context.h"

namespace engine {

Canvas::Canvas(int width, int height) : pixels_(width, height) {
    setAnchorPointDefault({0.5f, 0.5f});
    setContentSize({static_cast<float>(pixels_.width()), static_cast<float>(pixels_.height())});
}

namespace {

// Every change of any canvas's pixels gets a stamp of its own.
std::uint64_t nextStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

void Canvas::drawNode(Node& node) {
    render::DrawList list(pixels_.width(), pixels_.height());
    RenderContext context(list);
    const Affine parentToWorld =
        node.parent() ? node.parent()->nodeToWorldTransform() : Affine::identity();
    node.visit(context, parentToWorld);
    render::drawList(pixels_, list, std::nullopt);
    PixelRect touched;
    for (const render::DrawItem& item : list.items()) {
        touched = unite(touched, item.box);
    }
    stamp_ = nextStamp();
    history_.record(stamp_, touched);
}

void Canvas::clear(Color4B colour) {
    pixels_.clear(colour);
    stamp_ = nextStamp();
    history_.record(stamp_, PixelRect::ofSize(pixels_.width(), pixels_.height()));
}

void Canvas::draw(RenderContext& context, const Affine& nodeToTarget) {
    Quad quad;
    quad.texture = pixels_.texture();
    quad.transform = nodeToTarget;
    quad.opacity = opacity();
    quad.color = color();
    context.draw(quad, *this, 0, stamp_, &history_);
}

}  // namespace engine
