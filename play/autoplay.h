// Procedures that play themselves through touches alone (carewynd --autoplay NAME), each
// by its player that knows only what a child sees.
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

// Plays from whatever screen shows (the title, a menu or a scene of the procedure) to the
// well-done screen.
using Autoplay =
    std::function<AutoplayResult(headless::Driver& driver, const StageObserver& onStage)>;

void registerAutoplay(const std::string& procedure, Autoplay play);
const Autoplay* findAutoplay(const std::string& procedure);
std::vector<std::string> autoplayNames();

}  // namespace carewynd
