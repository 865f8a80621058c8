// Procedures that can play themselves through touches alone (carewynd --autoplay NAME),
// registered by their folders.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace headless {
class Driver;
}

namespace carewynd {

struct AutoplayResult {
    bool finished = false;
    std::string stuckIn;  // the stage it could not get past, when not finished
    // What a child could not see when it was needed ("stage: what"), in playing order.
    std::vector<std::string> unseen;
};

// Told each stage's name as the stage begins ("title", "selection", ... "well-done").
using StageObserver = std::function<void(const std::string& stage)>;

// Plays from the title screen (already running in the driver) to the well-done screen; begun
// where the well-done screen's replay leads (the patient introduction or the procedure's
// first scene), it plays from there.
using Autoplay =
    std::function<AutoplayResult(headless::Driver& driver, const StageObserver& onStage)>;

void registerAutoplay(const std::string& procedure, Autoplay play);
const Autoplay* findAutoplay(const std::string& procedure);
std::vector<std::string> autoplayNames();

// Players that know only what is drawn (carewynd --autoplay NAME --by-sight): they start
// on whatever screen shows, so they also play on from the middle of a procedure.
void registerBySightPlayer(const std::string& procedure, Autoplay play);
const Autoplay* findBySightPlayer(const std::string& procedure);
std::vector<std::string> bySightPlayerNames();

}  // namespace carewynd
