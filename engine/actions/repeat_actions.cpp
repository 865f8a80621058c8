// Repeating an action n times or forever by restarting it, with no copies per round.
#include <algorithm>
#include <limits>

#include "engine/actions/actions.h"
#include "engine/actions/composite_support.h"

namespace engine {
namespace {

// Plays one owned child again and again, for a set number of rounds or without end. advanceTo
// receives the time since the whole action started and gives the child the part since the current
// round began. When a round ends the child is restarted at once and the loop goes on, so one long
// step can cover several rounds.
class RepeatAction final : public Action {
  public:
    static constexpr int kForever = -1;

    // times: at least 0, or kForever.
    RepeatAction(ActionPtr inner, int times) : inner_(adopt(std::move(inner))), times_(times) {}

    double duration() const override {
        return times_ == kForever ? std::numeric_limits<double>::infinity()
                                  : inner_->duration() * times_;
    }
    std::shared_ptr<Action> clone() const override {
        return std::make_shared<RepeatAction>(inner_->clone(), times_);
    }

    bool advanceTo(double seconds) override {
        while (times_ == kForever || rounds_ < times_) {
            const bool ended = inner_->advanceTo(std::max(0.0, seconds - roundStart_));
            // Advancing the child may have halted this action; it must not be restarted then.
            if (halted()) {
                return true;
            }
            if (!ended) {
                return false;
            }
            if (times_ != kForever && ++rounds_ == times_) {
                return true;
            }
            // With a child of 0.5 s and a step at 1.2, rounds start at 0, 0.5 and 1.0, and the
            // third receives 0.2.
            roundStart_ = nextStart(roundStart_ + inner_->duration(), seconds);
            inner_->start(target());
            // A child with practically no duration would keep this loop spinning for ever within
            // one step, so it gets one round per call.
            if (times_ == kForever && inner_->duration() <= kActionTimeTolerance) {
                return false;
            }
        }
        return true;
    }

    void halt() override {
        Action::halt();
        inner_->halt();
    }

  protected:
    void rewind() override {
        rounds_ = 0;
        roundStart_ = 0;
        inner_->start(target());
    }

  private:
    ActionPtr inner_;
    int times_;
    int rounds_ = 0;
    double roundStart_ = 0;
};

}  // namespace

ActionPtr Repeat::create(ActionPtr action, int times) {
    if (!action) {
        return nullptr;
    }
    // Clamping keeps a count of -1 from being taken for kForever.
    return std::make_shared<RepeatAction>(std::move(action), std::max(0, times));
}

ActionPtr RepeatForever::create(ActionPtr action) {
    if (!action) {
        return nullptr;
    }
    return std::make_shared<RepeatAction>(std::move(action), RepeatAction::kForever);
}

}  // namespace engine
