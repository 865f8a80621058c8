// The laser procedure played by what is drawn alone, from whatever screen shows (carewynd
// --autoplay laser).
#pragma once

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::laser {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes.
AutoplayResult playLaserBySight(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "laser" autoplay.
void registerLaserBySight();

}  // namespace carewynd::laser
