// The action kinds the game runs on nodes, each made by a small factory, e.g. a blink:
//   node->runAction(RepeatForever::create(Sequence::create(
//       DelayTime::create(0.2f), Hide::create(), DelayTime::create(2.2f), Show::create())));
// Durations are in seconds. Tweens (what easing can wrap) read their start values from
// the node at their first step and end exactly on their end values.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

using ActionPtr = std::shared_ptr<Action>;
using TweenPtr = std::shared_ptr<Tween>;

// ---- movement ------------------------------------------------------------------------
struct MoveTo {
    static TweenPtr create(float seconds, Vec2 position);
};
struct MoveBy {
    static TweenPtr create(float seconds, Vec2 offset);
};
// Hops along the straight line: each hop rises height * 4f(1 - f) above it for the hop's
// fraction f, so the node lands exactly on the end point. jumps <= 0 moves straight.
struct JumpTo {
    static TweenPtr create(float seconds, Vec2 position, float height, int jumps);
};
struct JumpBy {
    static TweenPtr create(float seconds, Vec2 offset, float height, int jumps);
};

// ---- transform -----------------------------------------------------------------------
struct ScaleTo {
    static TweenPtr create(float seconds, float scale);
    static TweenPtr create(float seconds, float scaleX, float scaleY);
};
// Multiplies the start scale.
struct ScaleBy {
    static TweenPtr create(float seconds, float factor);
    static TweenPtr create(float seconds, float factorX, float factorY);
};
// Degrees, clockwise. Straight from the start angle to the target, without wrapping: a
// rotate-to 720 from 0 spins twice, one from 350 to 0 turns back through 180.
struct RotateTo {
    static TweenPtr create(float seconds, float degrees);
};
struct RotateBy {
    static TweenPtr create(float seconds, float degrees);
};
// Degrees on x and y, as Node's skew.
struct SkewTo {
    static TweenPtr create(float seconds, float skewX, float skewY);
};
struct SkewBy {
    static TweenPtr create(float seconds, float skewX, float skewY);
};

// ---- appearance ----------------------------------------------------------------------
// Opacity 0..255.
struct FadeTo {
    static TweenPtr create(float seconds, std::uint8_t opacity);
};
// To opacity 255.
struct FadeIn {
    static TweenPtr create(float seconds);
};
// To opacity 0.
struct FadeOut {
    static TweenPtr create(float seconds);
};
struct TintTo {
    static TweenPtr create(float seconds, Color3B colour);
};
// Adds to each colour channel; the result stays within 0..255.
struct TintBy {
    static TweenPtr create(float seconds, int red, int green, int blue);
};

// ---- instant actions -----------------------------------------------------------------
struct Show {
    static ActionPtr create();
};
struct Hide {
    static ActionPtr create();
};
// Sets the position at once.
struct Place {
    static ActionPtr create(Vec2 position);
};
// The call-back may stop any action, start new ones and destroy nodes, its own included.
// It is skipped when the node's scene has left.
struct CallFunc {
    static ActionPtr create(std::function<void()> callback);
};

// ---- timing --------------------------------------------------------------------------
// Does nothing for a while; it counts as a running action (the game's busy timers).
struct DelayTime {
    static ActionPtr create(float seconds);
};
// One after the other; each starts in the step in which the one before ends, so instant
// actions run when the sequence's time reaches them. Null entries are left out.
struct Sequence {
    static ActionPtr create(std::vector<ActionPtr> actions);
    template <class... Actions>
    requires(std::convertible_to<Actions, ActionPtr>&&...) static ActionPtr
        create(Actions&&... actions) {
        return create(std::vector<ActionPtr>{ActionPtr(std::forward<Actions>(actions))...});
    }
};
// All at once; ends with the longest. Null entries are left out.
struct Spawn {
    static ActionPtr create(std::vector<ActionPtr> actions);
    template <class... Actions>
    requires(std::convertible_to<Actions, ActionPtr>&&...) static ActionPtr
        create(Actions&&... actions) {
        return create(std::vector<ActionPtr>{ActionPtr(std::forward<Actions>(actions))...});
    }
};
// Runs the action `times` times (0 or less: ends at once); each round restarts it in the
// step in which the round before ends. Null for a null action.
struct Repeat {
    static ActionPtr create(ActionPtr action, int times);
};
// An action without duration (a lone call-back) repeats once a frame. Null for null.
struct RepeatForever {
    static ActionPtr create(ActionPtr action);
};

// ---- easing (the curves are in easing.h) ---------------------------------------------
// Null for a null tween.
struct EaseBackIn {
    static TweenPtr create(TweenPtr tween);
};
struct EaseBackOut {
    static TweenPtr create(TweenPtr tween);
};
struct EaseBackInOut {
    static TweenPtr create(TweenPtr tween);
};

// ---- pictures and bars ---------------------------------------------------------------
// Shows the pictures in turn on a sprite, each for secondsPerFrame, the first one at the
// first step; the last one stays, or the sprite's picture from before comes back at the
// end when asked. Does nothing on a node that is not a sprite.
struct Animate {
    static ActionPtr create(std::vector<std::string> frames, float secondsPerFrame,
                            bool restoreOriginalFrame = false);
};
// Changes a ProgressBar's percentage (0..100). Does nothing on other nodes.
struct ProgressTo {
    static TweenPtr create(float seconds, float percent);
};

}  // namespace engine
