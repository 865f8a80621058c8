// The eye operation played by what is drawn alone, from whatever screen shows (carewynd
// --autoplay eye).
#pragma once

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::eye {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes.
AutoplayResult playEyeBySight(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "eye" autoplay.
void registerEyeBySight();

}  // namespace carewynd::eye
