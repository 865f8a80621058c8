// The braces procedure played from the title screen to the well-done screen through touches
// alone, at the places the screen shows, as a child would (carewynd --autoplay braces).
#pragma once

#include <functional>
#include <string>

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::braces {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes of the start.
AutoplayResult playBracesProcedure(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "braces" autoplay.
void registerBracesAutoplay();

}  // namespace carewynd::braces
