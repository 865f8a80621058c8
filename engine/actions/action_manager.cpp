// The action stage: entries in start order, marked dead when they finish or stop and
// dropped after the stage, so call-backs can stop or start actions and destroy nodes.
#include "engine/actions/action_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/scene/acting_node.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager& ActionManager::shared() {
    // Never destroyed, so nodes released during static destruction still find it.
    static ActionManager* const manager = new ActionManager;
    return *manager;
}

Action* ActionManager::add(std::shared_ptr<Action> action, Node* node) {
    if (!action || !node) {
        return nullptr;
    }
    if (action->claimed()) {
        action = action->clone();
    }
    action->setClaimed(true);
    action->start(node);
    Action* const raw = action.get();
    entries_.push_back({std::move(action), node, true});
    return raw;
}

void ActionManager::remove(Action* action, const Node* node) {
    for (Entry& entry : entries_) {
        if (entry.live && entry.action.get() == action && entry.node == node) {
            kill(entry);
            break;
        }
    }
    if (!stepping_) {
        compact();
    }
}

void ActionManager::removeAllForNode(const Node* node) {
    for (Entry& entry : entries_) {
        if (entry.live && entry.node == node) {
            kill(entry);
        }
    }
    if (!stepping_) {
        compact();
    }
}

int ActionManager::runningCount(const Node* node) const {
    int count = 0;
    for (const Entry& entry : entries_) {
        count += entry.live && entry.node == node ? 1 : 0;
    }
    return count;
}

std::size_t ActionManager::endingCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(),
        [](const Entry& e) { return e.live && std::isfinite(e.action->duration()); }));
}

void ActionManager::step(float dt) {
    stepping_ = true;
    // Actions started during the stage are appended and wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].live) {
            continue;
        }
        const std::shared_ptr<const Node> keepAlive = entries_[i].node->weak_from_this().lock();
        // Call-backs may append entries, which moves them; the action itself stays put.
        Action* const action = entries_[i].action.get();
        const ActingNode acting(entries_[i].node);
        if (action->step(dt) && entries_[i].live) {
            kill(entries_[i]);
        }
    }
    stepping_ = false;
    compact();
}

void ActionManager::kill(Entry& entry) {
    entry.live = false;
    entry.action->halt();
    ++dead_;
}

void ActionManager::compact() {
    if (compacting_) {
        return;
    }
    compacting_ = true;
    while (dead_ > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            if (entry.live) {
                if (kept != i) {
                    entries_[kept] = std::move(entry);
                }
                ++kept;
            } else {
                entry.action->setClaimed(false);
                released_.push_back(std::move(entry.action));
            }
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        dead_ = 0;
        released_.clear();
    }
    compacting_ = false;
}

}  // namespace engine
