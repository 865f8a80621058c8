// The action protocol: an action is data that the action manager steps once a frame; a
// step advances it and says whether it has reached its end.
#pragma once

#include <memory>

namespace engine {

class Node;

// Times within this many seconds of an end count as reaching it, so that steps of 1/60 s
// end a 1 s action in exactly its 60th step after the first (float sums drift).
inline constexpr double kActionTimeTolerance = 1e-4;

class Action {
  public:
    virtual ~Action() = default;
    Action& operator=(const Action&) = delete;

    // Seconds from the first step to the end: 0 for instant actions, infinity for forever.
    virtual double duration() const = 0;
    // A copy that has not started and belongs to nobody (children are copied too).
    virtual std::shared_ptr<Action> clone() const = 0;

    // Binds the action to its node and rewinds it; the next step is its first.
    void start(Node* target);
    // The first step after start evaluates the action at its beginning whatever dt is;
    // later steps advance it by dt seconds. True once it has reached its end.
    bool step(float dt);
    // Evaluates the action `seconds` after its first step; composites drive their
    // children through this. Times never go back between two starts. True at the end.
    virtual bool advanceTo(double seconds) = 0;
    // Stops every further effect at once, also the rest of the sequence whose call-back
    // is running.
    virtual void halt() { halted_ = true; }
    bool halted() const { return halted_; }
    Node* target() const { return target_; }

    // Held by a composite or by the action manager; such an action is cloned before it
    // is used a second time, so one object never runs twice at once.
    bool claimed() const { return claimed_; }
    void setClaimed(bool claimed) { claimed_ = claimed; }

  protected:
    Action() = default;
    // A copy starts fresh: no node, not started, not claimed.
    Action(const Action&) {}
    // Resets the action's own state at start; composites restart their children here.
    virtual void rewind() {}

  private:
    Node* target_ = nullptr;
    double elapsed_ = 0;
    bool stepped_ = false;
    bool halted_ = false;
    bool claimed_ = false;
};

// An action that runs over a duration by setting its node's properties from a progress.
class Tween : public Action {
  public:
    // Negative durations count as 0: such a tween ends at its first step.
    explicit Tween(double seconds) : duration_(seconds > 0 ? seconds : 0) {}

    double duration() const override { return duration_; }
    bool advanceTo(double seconds) final;
    // Reads the start values from the node; called at the first step ("to" actions start
    // from wherever the node is then).
    virtual void begin() {}
    // Applies a progress: 0 at the start, exactly 1 at the end; easing curves may pass
    // values beyond both.
    virtual void update(float progress) = 0;

  protected:
    void rewind() override { begun_ = false; }

  private:
    double duration_;
    bool begun_ = false;
};

// An action without duration: it does its work once, at its first step.
class InstantAction : public Action {
  public:
    double duration() const override { return 0; }
    bool advanceTo(double seconds) final;

  protected:
    virtual void run() = 0;
    void rewind() override { fired_ = false; }

  private:
    bool fired_ = false;
};

// clone() for leaf actions whose copy constructor copies all they need.
template <class Derived, class Base>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::shared_ptr<Action> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
