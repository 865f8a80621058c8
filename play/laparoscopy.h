// The laparoscopy played by what is drawn alone, from whatever screen shows (carewynd
// --autoplay laparoscopy).
#pragma once

#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd::laparoscopy {

// Gives up, naming the stage it is stuck in, when the well-done screen is not running
// within 10 game minutes.
AutoplayResult playLaparoscopyBySight(headless::Driver& driver, const StageObserver& onStage = {});

// Registers it as the "laparoscopy" autoplay.
void registerLaparoscopyBySight();

}  // namespace carewynd::laparoscopy
