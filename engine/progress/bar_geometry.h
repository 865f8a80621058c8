// Which part of its picture a bar progress display shows for a percentage.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

// The shown part in picture space (texels, origin bottom-left, y up). On an axis with
// change rate 1 the part covers percent/100 of the picture, grown from the midpoint
// outwards (midpoint 0: from the bottom or left edge; 0.5: from the centre both ways);
// with rate 0 it covers the whole axis, and rates between mix the two. Midpoint and
// rate are clamped to 0..1 on each axis and the percentage to 0..100.
Rect barShownPart(Size picture, Vec2 midpoint, Vec2 changeRate, float percent);

}  // namespace engine
