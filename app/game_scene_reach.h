// Where a held tool hangs from the finger. A tool drawn far from the finger would need the
// finger at the very edge of the glass (where phones take edge gestures) to bring its tip
// onto a marker near that edge; near an edge the tip's offset blends, smoothly and always
// moving the same way as the finger, to none once the finger is a margin's width from it.
// Offsets along or towards the edge need nothing: the tip is already further out. All in
// screen units, on the running screen.
#pragma once

#include "engine/base/geometry.h"

namespace carewynd {

// With the finger this far inside an edge (design units), a tip pointing away from that
// edge is under the finger.
inline constexpr float kReachMargin = 48;

// Where the tip is drawn for a finger at `finger`, its offset from the finger being `tip`
// well inside the screen.
engine::Vec2 heldTipAt(engine::Vec2 finger, engine::Vec2 tip);

// The finger that brings that tip onto `target` (the one inverse: the tip always moves the
// finger's way).
engine::Vec2 fingerForTip(engine::Vec2 target, engine::Vec2 tip);

}  // namespace carewynd
