// Delays, sequences and parallel groups.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/actions/composite_support.h"

namespace engine {
namespace {

// Provides waiting, playing in turn and playing side by side. A delay is a tween whose update does
// nothing. Both groups drop null children, adopt the rest and fix their duration at construction:
// the sum for a sequence, the longest child for a parallel group. A sequence starts each child on
// reaching it and hands on leftover time, whereas a parallel group starts all of them in rewind
// and gives them the same time.
class Delay final : public Cloneable<Delay, Tween> {
  public:
    using Cloneable::Cloneable;
    void update(float) override {}
};

// Nulls go first because adopt dereferences its argument. An action listed twice is claimed by its
// first entry, so the second becomes a clone.
std::vector<ActionPtr> adoptAll(std::vector<ActionPtr> actions) {
    std::erase(actions, nullptr);
    for (auto& action : actions) {
        action = adopt(std::move(action));
    }
    return actions;
}

class SequenceAction final : public Action {
  public:
    explicit SequenceAction(std::vector<ActionPtr> children)
        : children_(adoptAll(std::move(children))) {
        // Reads the member, since the parameter has been moved from.
        for (const auto& child : children_) {
            duration_ += child->duration();
        }
    }

    double duration() const override { return duration_; }
    std::shared_ptr<Action> clone() const override {
        return std::make_shared<SequenceAction>(cloneAll(children_));
    }

    // One call can pass through several children. With children of 0.5 s and 1 s and a step at
    // 0.7, the first ends, childStart_ becomes 0.5, and the second starts and receives 0.2. An
    // empty sequence ends at once.
    bool advanceTo(double seconds) override {
        while (current_ < children_.size()) {
            Action& child = *children_[current_];
            if (!childStarted_) {
                child.start(target());
                childStarted_ = true;
            }
            const bool ended = child.advanceTo(std::max(0.0, seconds - childStart_));
            // The child may have halted this sequence while it ran; returning here keeps the next
            // one from starting.
            if (halted()) {
                return true;
            }
            if (!ended) {
                return false;
            }
            childStart_ = nextStart(childStart_ + child.duration(), seconds);
            ++current_;
            childStarted_ = false;
        }
        return true;
    }

    void halt() override {
        Action::halt();
        // Earlier children have ended and later ones have not started, so the current one is
        // enough; past the last there is none.
        if (current_ < children_.size()) {
            children_[current_]->halt();
        }
    }

  protected:
    // Children start when the sequence reaches them, so that a "to" action starts from
    // wherever the actions before it left the node.
    void rewind() override {
        current_ = 0;
        childStart_ = 0;
        childStarted_ = false;
    }

  private:
    std::vector<ActionPtr> children_;
    double duration_ = 0;
    std::size_t current_ = 0;
    double childStart_ = 0;
    bool childStarted_ = false;
};

class SpawnAction final : public Action {
  public:
    // ended_ takes its size from children_, which works because children_ is declared before it.
    explicit SpawnAction(std::vector<ActionPtr> children)
        : children_(adoptAll(std::move(children))), ended_(children_.size(), false) {
        for (const auto& child : children_) {
            duration_ = std::max(duration_, child->duration());
        }
    }

    double duration() const override { return duration_; }
    std::shared_ptr<Action> clone() const override {
        return std::make_shared<SpawnAction>(cloneAll(children_));
    }

    bool advanceTo(double seconds) override {
        bool all = true;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            // A child that has ended is not advanced again while longer ones go on.
            if (ended_[i]) {
                continue;
            }
            ended_[i] = children_[i]->advanceTo(seconds);
            if (halted()) {
                return true;
            }
            // The loop carries on after an unfinished child, so that the others also get this
            // step's time.
            all = all && ended_[i];
        }
        return all;
    }

    void halt() override {
        Action::halt();
        for (const auto& child : children_) {
            child->halt();
        }
    }

  protected:
    void rewind() override {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->start(target());
            ended_[i] = false;
        }
    }

  private:
    std::vector<ActionPtr> children_;
    std::vector<bool> ended_;
    double duration_ = 0;
};

}  // namespace

ActionPtr DelayTime::create(float seconds) {
    return std::make_shared<Delay>(seconds);
}

ActionPtr Sequence::create(std::vector<ActionPtr> actions) {
    return std::make_shared<SequenceAction>(std::move(actions));
}

ActionPtr Spawn::create(std::vector<ActionPtr> actions) {
    return std::make_shared<SpawnAction>(std::move(actions));
}

}  // namespace engine
