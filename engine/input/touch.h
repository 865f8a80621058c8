// Plain input events as the front-ends queue them, and the touch that handlers receive.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Back is the device's back key (Escape on the desktop); every other key is Other.
enum class KeyCode { Back, Other };

// One finger as a window reports it.
struct TouchPoint {
    int id = 0;
    Vec2 windowLocation;  // window pixels, origin top left, y down
};

// One finger as a handler sees it. The previous location is where the same touch was at
// its previous event; at its began event it equals the location.
struct Touch {
    int id = 0;
    Vec2 location;          // design units, origin bottom left, y up
    Vec2 previousLocation;  // design units
    Vec2 windowLocation;    // window pixels, origin top left, y down
    Vec2 previousWindowLocation;
};

}  // namespace engine
