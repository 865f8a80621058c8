// Parabolic hops along a straight line, landing exactly on the end point.
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Moves a node along a straight line with parabolic arcs added to y. begin fixes both end points,
// and update computes the position from progress alone, so begin has to come first and nothing
// accumulates between steps.
class Jump final : public Cloneable<Jump, Tween> {
  public:
    Jump(float seconds, Vec2 point, float height, int jumps, bool relative)
        : Cloneable(seconds),
          point_(point),
          height_(height),
          jumps_(jumps > 0 ? jumps : 0),
          relative_(relative) {}

    void begin() override {
        from_ = target()->position();
        // An offset is resolved against the position at begin, not at creation.
        to_ = relative_ ? from_ + point_ : point_;
    }
    void update(float progress) override {
        // With 2 jumps of height 50, progress 0.25 gives hops 0.5 and f 0.5, adding the full 50;
        // progress 0.5 gives f 0, a landing.
        const float hops = progress * static_cast<float>(jumps_);
        const float f = hops - std::floor(hops);  // 0 at every landing, the end included
        target()->setPosition(std::lerp(from_.x, to_.x, progress),
                              std::lerp(from_.y, to_.y, progress) + height_ * 4 * f * (1 - f));
    }

  private:
    Vec2 point_;
    float height_;
    int jumps_;
    bool relative_;
    Vec2 from_, to_;
};

}  // namespace

TweenPtr JumpTo::create(float seconds, Vec2 position, float height, int jumps) {
    return std::make_shared<Jump>(seconds, position, height, jumps, false);
}

TweenPtr JumpBy::create(float seconds, Vec2 offset, float height, int jumps) {
    return std::make_shared<Jump>(seconds, offset, height, jumps, true);
}

}  // namespace engine
