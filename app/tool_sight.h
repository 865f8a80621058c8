// Whether a child can still see a tool it let go: the part of its picture that is not
// see-through, on the screen and clear of the instruction panel drawn above it. A tool
// that hangs far from the finger can land wholly off the screen or behind the panel, where
// no touch would find it again.
#pragma once

#include <span>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace carewynd {

// The box of the sprite's texels that are at least half opaque, on the screen (design
// units, through all its parents); an empty rectangle at the sprite's position when it has
// none.
engine::Rect drawnScreenBox(const engine::Sprite& sprite);

// Enough of what the tool draws (its texels at least half opaque) lies on the screen
// outside `covers` (the boxes of what is drawn above it) for a child to find it: a third.
bool toolInSight(const engine::Sprite& tool, std::span<const engine::Rect> covers);

// Moves the sprite by the least amount that puts its drawn box wholly on the screen (or, for
// a box larger than the screen, its middle on the screen).
void pullOntoScreen(engine::Sprite& sprite);

}  // namespace carewynd
