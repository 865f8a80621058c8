// The back curves, written so that 0 and 1 map exactly onto themselves.
#include "engine/actions/easing.h"

namespace engine::easing {
namespace {

// t^3 + s t^2 (t - 1) is the usual t^2 ((s + 1) t - s) without the rounding of s + 1.
float backInWith(float s, float t) {
    return t * t * t + s * t * t * (t - 1);
}

}  // namespace

float backIn(float t) {
    return backInWith(kBackOvershoot, t);
}

float backOut(float t) {
    return 1 - backInWith(kBackOvershoot, 1 - t);
}

float backInOut(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        return backInWith(s, 2 * t) / 2;
    }
    return 1 - backInWith(s, 2 - 2 * t) / 2;
}

}  // namespace engine::easing
