// Progress-to: changes a bar progress display's percentage over time.
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/progress/progress_bar.h"

namespace engine {
namespace {

// Blends a progress bar's percentage from its value at begin to a fixed goal, reusing the bar
// pointer that begin looked up.
class ProgressChange final : public Cloneable<ProgressChange, Tween> {
  public:
    ProgressChange(float seconds, float percent) : Cloneable(seconds), to_(percent) {}

    void begin() override {
        // The cast gives null when the target is no ProgressBar; update then does nothing.
        bar_ = dynamic_cast<ProgressBar*>(target());
        from_ = bar_ ? bar_->percentage() : 0;
    }
    void update(float progress) override {
        if (bar_) {
            bar_->setPercentage(std::lerp(from_, to_, progress));
        }
    }

  private:
    float to_;
    ProgressBar* bar_ = nullptr;
    float from_ = 0;
};

}  // namespace

TweenPtr ProgressTo::create(float seconds, float percent) {
    return std::make_shared<ProgressChange>(seconds, percent);
}

}  // namespace engine
