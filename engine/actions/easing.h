// Easing curves: pure functions from progress to eased progress, exact at 0 and 1.
#pragma once

namespace engine::easing {

// Overshoot of the back curves; the in-out curve uses it times 1.525.
inline constexpr float kBackOvershoot = 1.70158f;

// Pulls back below 0 first, then speeds up to 1.
float backIn(float t);
// Overshoots beyond 1, then settles.
float backOut(float t);
// Pulls back at the start and overshoots at the end.
float backInOut(float t);

}  // namespace engine::easing
