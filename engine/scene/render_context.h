// What nodes draw into during a pass: a framebuffer drawn at once (tests, one-off passes),
// or the frame's draw list, each quad labelled with the node that drew it so that the next
// frame can tell what changed.
#pragma once

#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/framebuffer.h"
#include "engine/render/quad.h"

namespace engine {

class Node;

class RenderContext {
  public:
    explicit RenderContext(Framebuffer& target) : target_(&target) {}
    explicit RenderContext(render::DrawList& list) : list_(&list) {}

    // `part` tells a node's quads apart (a particle's place in its system); `stamp` changes
    // whenever the picture's pixels change in place (a canvas), and `history` says where.
    void draw(const Quad& quad, const Node& node, std::uint32_t part = 0, std::uint64_t stamp = 0,
              const render::ChangeHistory* history = nullptr);

  private:
    Framebuffer* target_ = nullptr;
    render::DrawList* list_ = nullptr;
};

}  // namespace engine
