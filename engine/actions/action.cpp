// Stepping and timing shared by every action kind.
#include "engine/actions/action.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    stepped_ = false;
    halted_ = false;
    rewind();
}

bool Action::step(float dt) {
    if (halted_) {
        return true;
    }
    if (stepped_) {
        elapsed_ += dt;
    } else {
        stepped_ = true;
    }
    return advanceTo(elapsed_);
}

bool Tween::advanceTo(double seconds) {
    if (!begun_) {
        begun_ = true;
        begin();
    }
    // A zero duration counts as ended here, so the division below never sees a zero divisor.
    const bool ended = seconds >= duration_ - kActionTimeTolerance;
    update(ended ? 1.0f : static_cast<float>(seconds / duration_));
    return ended;
}

bool InstantAction::advanceTo(double) {
    if (!fired_) {
        // Marked before run(), so a nested call cannot run the work twice; later calls just report
        // the end again.
        fired_ = true;
        run();
    }
    return true;
}

}  // namespace engine
