// A held tool let go all over the screen, as a child's sloppy drops land: after each
// release the tool must still be seen where it lies (or back in its slot, which is seen
// too), and a touch on what is drawn of it picks it up again.
#pragma once

#include "app/game_scene.h"
#include "platform/headless/driver.h"

namespace carewynd::testing {

// The held `tool` of the scene is moved to every point of a grid over the screen (edges
// first) and let go there; after each release at least a fingertip of it (16 x 16 units)
// must be drawn on top, and a touch at the middle of what is seen must pick it again.
// Stops early when the game takes the tool (a move that finishes its step); returns the
// release points tried. Failures name the tool by the picture it shows.
int expectEveryReleaseLeavesToolInSight(headless::Driver& driver, const GameScene& scene, int tool);

}  // namespace carewynd::testing
