// What a player sees on the screen: the sprites that show a given picture and where they
// are drawn, read from the running scene's tree (the autoplay's eyes).
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace headless {

// Where a node is drawn, in design units: its bounding box through all its parents.
engine::Rect drawnBox(const engine::Node& node);

enum class Seen {
    OnScreen,  // shown (the sprite and every parent visible) and drawn within the screen
    Placed,    // drawn within the screen, shown or not (a blink overlay marks the eyes)
};

// Sprites under root that show the picture, in tree order.
std::vector<const engine::Sprite*> spritesShowing(const engine::Node& root,
                                                  const std::string& picture,
                                                  Seen seen = Seen::OnScreen);

// A point on the screen inside the sprite's drawn box: its centre, pulled onto the screen.
engine::Vec2 touchPointOn(const engine::Node& node);

// A point pulled inside the screen, a unit away from its edges (or the finger margin, when
// larger).
engine::Vec2 onScreen(engine::Vec2 p);
// Keeps every point onScreen() gives this many design units inside each edge: a player that
// stays clear of where phones take edge gestures.
void setFingerMargin(float margin);

}  // namespace headless
