// Numbers drawn from digit pictures ("Gate_digit_N.png", "Gate_dot.png"), so that the
// parents' screens need no words of any language.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace carewynd {

// A node holding `text` (digits and dots) as pictures side by side, its middle at
// `centre` in the parent's coordinates, drawn at `scale`. Other characters are skipped.
engine::Node* addDrawnNumber(engine::Node& parent, const std::string& text, engine::Vec2 centre,
                             float scale, int zOrder = 0);

}  // namespace carewynd
