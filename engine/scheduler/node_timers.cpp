// Node's timer and per-frame update members, forwarded to the shared scheduler.
#include "engine/scene/node.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

// An empty fn is dropped silently, like a key already pending. A negative or NaN delay counts as
// 0.
void Node::scheduleOnce(const std::string& key, float delaySeconds, std::function<void()> fn) {
    Scheduler::shared().scheduleOnce(this, key, delaySeconds, std::move(fn));
}

void Node::unschedule(const std::string& key) {
    Scheduler::shared().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::shared().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::shared().unscheduleAll(this);
}

// Asking again while registered keeps the node's place in the update order; asking after
// unscheduleUpdate puts it last.
void Node::scheduleUpdate() {
    Scheduler::shared().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Scheduler::shared().unscheduleUpdate(this);
}

}  // namespace engine
