// Reach of a held tool's working tip: whether a finger anywhere on the screen can bring the
// tip's box over a target. Tips sit at an offset from the finger, so targets near an edge
// may be out of reach.
#pragma once

#include "engine/base/geometry.h"

namespace carewynd::laser {

// True when some finger point strictly inside the screen (0..width, 0..height; a real touch
// never lands exactly on the last edge) puts a tip box of tipSize, centred at the finger
// plus tipOffset, over the target box (touching borders count, as in every hit test).
bool tipCanReach(engine::Size tipSize, engine::Vec2 tipOffset, const engine::Rect& target,
                 engine::Size screen);

}  // namespace carewynd::laser
