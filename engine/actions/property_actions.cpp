// Tweens of one node property each (position, scale, rotation, skew, opacity, colour),
// towards a target value ("to") or by an amount from the start value ("by").
#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// std::lerp lands exactly on b at 1 and extrapolates for the overshoot of easing curves.
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

std::uint8_t toByte(float value) {
    // Rounding happens first and clamping second, both before the narrowing cast. An overshooting
    // curve can deliver 260, which would wrap to 4 without the clamp; here it becomes 255, and -3
    // becomes 0.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Each property struct offers the same static members: get and set reach the node, by works out
// the end value of a relative tween, and blend mixes two values. PropertyTween relies on nothing
// else, so a new property needs just these.
struct Position {
    using Value = Vec2;
    static Value get(const Node& node) { return node.position(); }
    static void set(Node& node, Value v) { node.setPosition(v); }
    static Value by(Value from, Value amount) { return from + amount; }
    static Value blend(Value a, Value b, float t) { return lerp(a, b, t); }
};

struct Scale {
    using Value = Vec2;
    static Value get(const Node& node) { return {node.scaleX(), node.scaleY()}; }
    static void set(Node& node, Value v) { node.setScale(v.x, v.y); }
    // Relative scaling multiplies instead of adding: a start of 2 with factor 1.5 ends at 3, and
    // an axis that starts at 0 stays there.
    static Value by(Value from, Value factor) { return {from.x * factor.x, from.y * factor.y}; }
    static Value blend(Value a, Value b, float t) { return lerp(a, b, t); }
};

struct Rotation {
    using Value = float;
    static Value get(const Node& node) { return node.rotation(); }
    static void set(Node& node, Value v) { node.setRotation(v); }
    static Value by(Value from, Value amount) { return from + amount; }
    // Angles are blended as plain numbers with no search for the shorter way round: from 350 to 10
    // the value runs down through 180.
    static Value blend(Value a, Value b, float t) { return std::lerp(a, b, t); }
};

struct Skew {
    using Value = Vec2;
    static Value get(const Node& node) { return {node.skewX(), node.skewY()}; }
    static void set(Node& node, Value v) {
        node.setSkewX(v.x);
        node.setSkewY(v.y);
    }
    static Value by(Value from, Value amount) { return from + amount; }
    static Value blend(Value a, Value b, float t) { return lerp(a, b, t); }
};

// Blended as a float and rounded to the nearest whole step when set.
struct Opacity {
    using Value = float;
    static Value get(const Node& node) { return node.opacity(); }
    static void set(Node& node, Value v) { node.setOpacity(toByte(v)); }
    static Value by(Value from, Value amount) { return from + amount; }
    static Value blend(Value a, Value b, float t) { return std::lerp(a, b, t); }
};

struct Colour {
    // Floats rather than bytes, so that a value can also hold the negative amounts of a tint-by
    // and the fractions between two steps.
    struct Value {
        float r = 0, g = 0, b = 0;
    };
    static Value of(Color3B c) {
        return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
    }
    static Value get(const Node& node) { return of(node.color()); }
    static void set(Node& node, Value v) { node.setColor({toByte(v.r), toByte(v.g), toByte(v.b)}); }
    // Clamped here too, so that the end of a tint-by is a colour the node can show.
    static Value by(Value from, Value amount) {
        // From 200 with amount 100 the end is 255, so the blend reaches it at progress 1; an end
        // of 300 would hit the limit at 0.55 and then stand still.
        const auto channel = [](float a, float b) { return std::clamp(a + b, 0.0f, 255.0f); };
        return {channel(from.r, amount.r), channel(from.g, amount.g), channel(from.b, amount.b)};
    }
    static Value blend(Value a, Value b, float t) {
        return {std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t)};
    }
};

enum class Goal { To, By };

// Drives one property from a start value to an end value. Both are worked out in begin, while
// value_ and goal_ stay as given, so a restarted tween measures from wherever the node is then.
template <class Property>
class PropertyTween final : public Cloneable<PropertyTween<Property>, Tween> {
  public:
    using Value = typename Property::Value;

    PropertyTween(float seconds, Value value, Goal goal)
        : Cloneable<PropertyTween, Tween>(seconds), value_(value), goal_(goal) {}

    void begin() override {
        // The base class depends on the template parameter, so target() is found only through
        // this.
        from_ = Property::get(*this->target());
        to_ = goal_ == Goal::To ? value_ : Property::by(from_, value_);
    }
    void update(float progress) override {
        // The node's current value is not read here: each step is blended afresh from the two
        // ends. Rounding in set therefore does not build up, and a change made to the same
        // property by other code is overwritten at the next update.
        Property::set(*this->target(), Property::blend(from_, to_, progress));
    }

  private:
    Value value_;
    Goal goal_;
    Value from_{}, to_{};
};

// Property has to be named by the caller, as it cannot be deduced from its nested Value. That also
// lets callers pass a braced list such as {scaleX, scaleY}.
template <class Property>
TweenPtr tween(float seconds, typename Property::Value value, Goal goal) {
    return std::make_shared<PropertyTween<Property>>(seconds, value, goal);
}

}  // namespace

TweenPtr MoveTo::create(float seconds, Vec2 position) {
    return tween<Position>(seconds, position, Goal::To);
}
TweenPtr MoveBy::create(float seconds, Vec2 offset) {
    return tween<Position>(seconds, offset, Goal::By);
}

TweenPtr ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}
TweenPtr ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return tween<Scale>(seconds, {scaleX, scaleY}, Goal::To);
}
TweenPtr ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}
TweenPtr ScaleBy::create(float seconds, float factorX, float factorY) {
    return tween<Scale>(seconds, {factorX, factorY}, Goal::By);
}

TweenPtr RotateTo::create(float seconds, float degrees) {
    return tween<Rotation>(seconds, degrees, Goal::To);
}
TweenPtr RotateBy::create(float seconds, float degrees) {
    return tween<Rotation>(seconds, degrees, Goal::By);
}

TweenPtr SkewTo::create(float seconds, float skewX, float skewY) {
    return tween<Skew>(seconds, {skewX, skewY}, Goal::To);
}
TweenPtr SkewBy::create(float seconds, float skewX, float skewY) {
    return tween<Skew>(seconds, {skewX, skewY}, Goal::By);
}

TweenPtr FadeTo::create(float seconds, std::uint8_t opacity) {
    return tween<Opacity>(seconds, opacity, Goal::To);
}
// Fades from the opacity the node has at begin, not from 0, so a node that is already opaque shows
// no change.
TweenPtr FadeIn::create(float seconds) {
    return FadeTo::create(seconds, 255);
}
TweenPtr FadeOut::create(float seconds) {
    return FadeTo::create(seconds, 0);
}

TweenPtr TintTo::create(float seconds, Color3B colour) {
    return tween<Colour>(seconds, Colour::of(colour), Goal::To);
}
// Amounts are signed: red -50 on a channel at 30 ends at 0.
TweenPtr TintBy::create(float seconds, int red, int green, int blue) {
    return tween<Colour>(
        seconds, {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue)},
        Goal::By);
}

}  // namespace engine
