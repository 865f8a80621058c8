// Timers of the game itself rather than of a scene: they still fire after the scene that
// set them has left (a scene's own timers stop then).
#pragma once

#include "engine/scene/node.h"

namespace carewynd {

// The node that holds them; it belongs to no scene and lives as long as the game.
engine::Node& gameTimers();

}  // namespace carewynd
