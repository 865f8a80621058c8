// Easing wrappers: the wrapped tween sees its progress through a curve.
#include "engine/actions/actions.h"
#include "engine/actions/composite_support.h"
#include "engine/actions/easing.h"

namespace engine {
namespace {

// Plays a tween through a curve by standing in for it: the wrapper takes over the inner tween's
// duration, bends each progress value and passes the result on. The inner tween is driven through
// begin and update, not through its own advanceTo. Rewinding starts it on the wrapper's target.
class EasedTween final : public Tween {
  public:
    using Curve = float (*)(float);

    // The base is initialised before the members, so the duration is read before inner is moved
    // from.
    EasedTween(TweenPtr inner, Curve curve)
        : Tween(inner->duration()), inner_(adopt(std::move(inner))), curve_(curve) {}

    std::shared_ptr<Action> clone() const override {
        return std::make_shared<EasedTween>(std::static_pointer_cast<Tween>(inner_->clone()),
                                            curve_);
    }
    void begin() override { inner_->begin(); }
    void update(float progress) override { inner_->update(curve_(progress)); }

  protected:
    void rewind() override {
        Tween::rewind();
        inner_->start(target());
    }

  private:
    TweenPtr inner_;
    Curve curve_;
};

// Null in gives null out, because the constructor dereferences the tween.
TweenPtr ease(TweenPtr tween, EasedTween::Curve curve) {
    if (!tween) {
        return nullptr;
    }
    return std::make_shared<EasedTween>(std::move(tween), curve);
}

}  // namespace

TweenPtr EaseBackIn::create(TweenPtr tween) {
    return ease(std::move(tween), easing::backIn);
}

TweenPtr EaseBackOut::create(TweenPtr tween) {
    return ease(std::move(tween), easing::backOut);
}

TweenPtr EaseBackInOut::create(TweenPtr tween) {
    return ease(std::move(tween), easing::backInOut);
}

}  // namespace engine
