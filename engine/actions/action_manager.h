// The one action manager: steps every running action once a frame, in the order the
// actions were started, across all nodes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    static ActionManager& shared();

    // Starts the action on the node; it is first stepped by the next step() that begins
    // after this call. An action that is already held (running, or inside a composite)
    // runs as a clone. Returns what runs, for stopping it later.
    Action* add(std::shared_ptr<Action> action, Node* node);
    // Stops one action of the node; unknown or finished actions are ignored.
    void remove(Action* action, const Node* node);
    void removeAllForNode(const Node* node);
    // Started actions of the node that have neither finished nor been stopped.
    int runningCount(const Node* node) const;
    // Running actions of all nodes.
    std::size_t size() const { return entries_.size() - dead_; }
    // Running actions that will end by themselves (every kind but repeat forever).
    std::size_t endingCount() const;

    // The action stage of a frame. Actions may stop actions, start new ones (stepped
    // from the next frame on) and destroy nodes, their own included, from call-backs.
    void step(float dt);

  private:
    // A live entry's node is alive: a node's destructor removes its actions. While an
    // action steps, its node is also held (when shared pointers own it), so a call-back
    // may destroy the node or its scene; the node dies after the step.
    struct Entry {
        std::shared_ptr<Action> action;
        Node* node = nullptr;
        bool live = true;
    };

    void kill(Entry& entry);
    // Drops dead entries. Releasing an action can destroy nodes held by its call-backs,
    // whose destructors come back here; they only mark, and the loop picks them up.
    void compact();

    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<Action>> released_;
    std::size_t dead_ = 0;
    bool stepping_ = false;
    bool compacting_ = false;
};

}  // namespace engine
