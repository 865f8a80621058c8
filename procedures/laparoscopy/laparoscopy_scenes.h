// The laparoscopy's entry points for the game's composition root: its three scene classes
// and the registration of the scenes.
#pragma once

#include "procedures/laparoscopy/laparoscopic_gallbladder_view.h"
#include "procedures/laparoscopy/laparoscopic_view2.h"
#include "procedures/laparoscopy/laparoscopic_view3.h"

namespace carewynd {

// Registers the three scenes by their class names.
void registerLaparoscopyScenes();

}  // namespace carewynd
