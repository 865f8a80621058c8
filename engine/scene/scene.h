// The root of a tree the director runs. Its name (the game uses its class name) is what
// the director reports when the scene starts to receive input and when it is destroyed.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace engine {

class Scene : public Layer {
  public:
    Scene() = default;
    ~Scene() override;
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }

    // A scene has left from the moment a change away from it is asked for (the director
    // marks it, for good): its timers no longer fire, no call-back of its actions runs
    // and its input-gate calls no longer reach the game. It still draws, and it takes
    // input until its fade ends.
    bool hasLeft() const { return left_; }
    void markLeft() { left_ = true; }

  private:
    bool left_ = false;
};

// The scene at the root of the node's tree; null while the node is in no scene (a layer
// still being built, a detached node).
const Scene* sceneOf(const Node& node);
// The node belongs to a scene that has left.
bool hasLeftItsScene(const Node& node);

}  // namespace engine
