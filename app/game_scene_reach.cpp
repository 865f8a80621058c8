#include "app/game_scene_reach.h"

#include <algorithm>
#include <cmath>

#include "app/game_scene.h"
#include "engine/director/director.h"

namespace carewynd {

using engine::Vec2;

namespace {

// The blend runs over the offset's length, held between these (design units): short
// enough that play well inside the screen keeps its offsets, long enough that the tip moves
// at most about three times as fast as the finger.
constexpr float kShortestBlend = 96;
constexpr float kLongestBlend = 192;

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The tip's offset along one axis, the finger at f on a screen of the given extent.
float reachingOffset(float f, float tip, float extent) {
    if (tip == 0) {
        return 0;
    }
    // The edge the tip points away from.
    const float distanceToEdge = tip < 0 ? extent - f : f;
    const float blend = std::clamp(std::abs(tip), kShortestBlend, kLongestBlend);
    return tip * smooth((distanceToEdge - kReachMargin) / blend);
}

// The finger along one axis whose tip lands on target (bisection: f + offset(f) rises).
float fingerAlong(float target, float tip, float extent) {
    // Well inside the screen, exactly the offset's way back.
    const float plain = target - tip;
    if (plain + reachingOffset(plain, tip, extent) == target) {
        return plain;
    }
    float low = target - std::abs(tip) - 1, high = target + std::abs(tip) + 1;
    for (int i = 0; i < 40; ++i) {
        const float mid = (low + high) / 2;
        (mid + reachingOffset(mid, tip, extent) < target ? low : high) = mid;
    }
    return (low + high) / 2;
}

engine::Size screen() {
    return engine::Director::shared().winSize();
}

}  // namespace

Vec2 heldTipAt(Vec2 finger, Vec2 tip) {
    const engine::Size s = screen();
    return finger + Vec2{reachingOffset(finger.x, tip.x, s.width),
                         reachingOffset(finger.y, tip.y, s.height)};
}

Vec2 fingerForTip(Vec2 target, Vec2 tip) {
    const engine::Size s = screen();
    return {fingerAlong(target.x, tip.x, s.width), fingerAlong(target.y, tip.y, s.height)};
}

Vec2 GameScene::holdPoint(Vec2 finger, Vec2 tip) const {
    // The edges are the screen's: the layer may be zoomed.
    const Vec2 onScreen = convertToWorldSpace(finger);
    const Vec2 reached = heldTipAt(onScreen, convertToWorldSpace(finger + tip) - onScreen);
    return convertToNodeSpace(reached) - tip;
}

}  // namespace carewynd
