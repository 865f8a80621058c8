// Deep copies of composite children.
#include "engine/actions/composite_support.h"

namespace engine {

// Clones each action in order into a new vector; the entries must not be null, since each is
// dereferenced unchecked.
std::vector<std::shared_ptr<Action>> cloneAll(const std::vector<std::shared_ptr<Action>>& actions) {
    std::vector<std::shared_ptr<Action>> copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) {
        copies.push_back(action->clone());
    }
    return copies;
}

}  // namespace engine
