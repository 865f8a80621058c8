// The node's action members: thin calls into the one action manager.
#include "engine/actions/action_manager.h"
#include "engine/scene/node.h"

namespace engine {

Action* Node::runAction(std::shared_ptr<Action> action) {
    return ActionManager::shared().add(std::move(action), this);
}

void Node::stopAllActions() {
    ActionManager::shared().removeAllForNode(this);
}

void Node::stopAction(Action* action) {
    ActionManager::shared().remove(action, this);
}

int Node::numberOfRunningActions() const {
    return ActionManager::shared().runningCount(this);
}

}  // namespace engine
