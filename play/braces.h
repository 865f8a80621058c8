// The braces procedure played by what is drawn alone, from whatever screen shows (carewynd
// --autoplay braces).
#pragma once

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::braces {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes.
AutoplayResult playBracesBySight(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "braces" autoplay.
void registerBracesBySight();

}  // namespace carewynd::braces
