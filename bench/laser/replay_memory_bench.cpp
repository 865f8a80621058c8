// Memory over many plays in one run: the laser procedure played to the well-done screen,
// then again and again from there (Back to the title screen, the autoplay once more),
// thirty plays in all, on the headless driver as the executable sets it up (no history
// kept). The counters give the resident memory after the first play and after the last,
// and the run's peak, in megabytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/app_delegate.h"
#include "app/autoplay.h"
#include "app/game.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"

namespace {

constexpr int kPlays = 30;

// A line of /proc/self/status such as "VmRSS:", in megabytes.
double statusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) {
            return std::stod(line.substr(key.size())) / 1024.0;
        }
    }
    return 0;
}

bool backToTitle(headless::Driver& driver) {
    for (int i = 0; i < 20 && driver.runningScene()->name() != carewynd::scene_names::kTitle; ++i) {
        driver.keyBack();
        driver.stepSeconds(1);
    }
    return driver.runningScene()->name() == carewynd::scene_names::kTitle;
}

void BM_ThirtyLaserPlaysInOneRun(benchmark::State& state) {
    carewynd::registerGameScenes();
    const carewynd::Autoplay* play = carewynd::findAutoplay("laser");
    for (auto _ : state) {
        headless::DriverOptions options;
        options.assetFolder = CAREWYND_ASSET_DIR;
        options.keepHistory = false;
        headless::Driver driver(options);
        carewynd::AppDelegate app;
        app.applicationDidFinishLaunching();
        double afterFirst = 0;
        for (int n = 1; n <= kPlays; ++n) {
            if (!(*play)(driver, {}).finished || !backToTitle(driver)) {
                state.SkipWithError("the laser autoplay did not finish");
                return;
            }
            if (n == 1) {
                afterFirst = statusMegabytes("VmRSS:");
            }
        }
        state.counters["rss_after_first_MB"] = afterFirst;
        state.counters["rss_after_30_MB"] = statusMegabytes("VmRSS:");
        state.counters["peak_MB"] = statusMegabytes("VmHWM:");
    }
}
BENCHMARK(BM_ThirtyLaserPlaysInOneRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
