// Quads either drawn at once or queued in the frame's list under their node's key.
#include "engine/scene/render_context.h"

#include "engine/render/draw.h"
#include "engine/scene/node.h"

namespace engine {

void RenderContext::draw(const Quad& quad, const Node& node, std::uint32_t part,
                         std::uint64_t stamp, const render::ChangeHistory* history) {
    if (target_ != nullptr) {
        drawQuad(*target_, quad);
        return;
    }
    // Up to 2^20 parts a node; past that keys may repeat, which only redraws more.
    list_->addQuad(quad, (node.id() << 20) + part, stamp, history);
}

}  // namespace engine
