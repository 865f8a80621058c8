// The node whose code the engine is running now: the engine sets it around every timer,
// per-frame update, action step and input event it hands to the game, so that what that
// code starts (a looping sound) can be tied to the node's scene.
#pragma once

namespace engine {

class Node;

class ActingNode {
  public:
    explicit ActingNode(const Node* node) : previous_(current_) { current_ = node; }
    ~ActingNode() { current_ = previous_; }
    ActingNode(const ActingNode&) = delete;
    ActingNode& operator=(const ActingNode&) = delete;

    // Null outside the engine's calls (a test calling the game directly).
    static const Node* current() { return current_; }

  private:
    const Node* previous_;
    static inline const Node* current_ = nullptr;
};

}  // namespace engine
