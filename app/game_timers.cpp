// One node outside every scene.
#include "app/game_timers.h"

#include <memory>

namespace carewynd {

engine::Node& gameTimers() {
    // Never destroyed, like the engine's singletons it registers with.
    static const std::shared_ptr<engine::Node>* node =
        new std::shared_ptr<engine::Node>(engine::Node::create());
    return **node;
}

}  // namespace carewynd
