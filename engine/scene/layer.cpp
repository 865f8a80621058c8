// Layers take the design size the director reports.
#include "engine/scene/layer.h"

#include "engine/director/director.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::shared().winSize());
    setAnchorPointDefault({0.5f, 0.5f});
    setPositionIsBottomLeft(true);
}

}  // namespace engine
