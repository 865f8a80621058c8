// The braces procedure's entry points for the game's composition root: the two scene
// classes and the registration of the scenes.
#pragma once

#include "procedures/braces/tooth_braces_view.h"
#include "procedures/braces/tooth_braces_view2.h"

namespace carewynd {

// Registers ToothBracesView and ToothBracesView2 by their class names.
void registerBracesScenes();

}  // namespace carewynd
