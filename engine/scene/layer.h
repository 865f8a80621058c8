// A full-screen container: design-sized, placed by its bottom-left corner, scaling and
// rotating about its centre.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
  public:
    Layer();
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

}  // namespace engine
