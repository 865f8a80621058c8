// The laparoscopy played from the title screen to the well-done screen through touches
// alone, at the places the screen shows, as a child would (carewynd --autoplay laparoscopy).
#pragma once

#include <functional>
#include <string>

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::laparoscopy {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes of the start.
AutoplayResult playLaparoscopy(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "laparoscopy" autoplay.
void registerLaparoscopyAutoplay();

}  // namespace carewynd::laparoscopy
