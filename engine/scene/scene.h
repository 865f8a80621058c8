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
};

}  // namespace engine
