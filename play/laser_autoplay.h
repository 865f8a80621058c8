// The laser procedure played from the title screen to the well-done screen through touches
// alone, at the places the screen shows, as a child would (carewynd --autoplay laser).
#pragma once

#include <functional>
#include <string>

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::laser {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes of the start.
AutoplayResult playLaserProcedure(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "laser" autoplay.
void registerLaserAutoplay();

}  // namespace carewynd::laser
