// Helpers for actions that hold other actions: taking ownership of children and
// carrying time from one child to the next without drift.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// The child this composite will own: the action itself, or a clone when something else
// holds it already (the same object twice in one sequence, a running action).
template <class A>
std::shared_ptr<A> adopt(std::shared_ptr<A> action) {
    if (action->claimed()) {
        action = std::static_pointer_cast<A>(action->clone());
    }
    action->setClaimed(true);
    return action;
}

// Fresh copies, for a composite's clone (which adopts them).
std::vector<std::shared_ptr<Action>> cloneAll(const std::vector<std::shared_ptr<Action>>& actions);

// Where the next child's time starts when one ends at `end` as seen in a step at `now`:
// an end within the tolerance of the step is the step itself, so rounding never builds
// up over the rounds of a repeat.
inline double nextStart(double end, double now) {
    return std::abs(now - end) < kActionTimeTolerance ? now : end;
}

}  // namespace engine
