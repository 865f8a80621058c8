// The eye procedure's entry points for the game's composition root: the two scene classes
// and the registration of the scenes.
#pragma once

#include "procedures/eye/eye_operation_view.h"
#include "procedures/eye/eye_operation_view2.h"

namespace carewynd {

// Registers EyeOperationView and EyeOperationView2 by their class names.
void registerEyeScenes();

}  // namespace carewynd
