// Memory over many plays in one run: the laser procedure played from the title screen to
// the well-done screen, then again and again through the well-done screen's replay button,
// tapped where a child sees it, thirty plays in all, on the headless driver as the
// executable sets it up (no history kept). The counters give, after the 1st, 10th and 30th
// play, the resident memory, its high-water mark so far and the decoded pictures the
// texture cache holds, in megabytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/app_delegate.h"
#include "app/game.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"
#include "play/autoplay.h"
#include "play/game_player.h"
#include "play/players.h"

namespace {

constexpr int kPlays = 30;
constexpr int kReportedPlays[] = {1, 10, 30};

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

void BM_ThirtyLaserPlaysInOneRun(benchmark::State& state) {
    carewynd::registerGameScenes();
    carewynd::registerPlayers();
    const carewynd::Autoplay* play = carewynd::findAutoplay("laser");
    for (auto _ : state) {
        headless::DriverOptions options;
        options.assetFolder = CAREWYND_ASSET_DIR;
        options.keepHistory = false;
        headless::Driver driver(options);
        carewynd::AppDelegate app;
        app.applicationDidFinishLaunching();
        const auto* reported = std::begin(kReportedPlays);
        for (int n = 1; n <= kPlays; ++n) {
            if (!(*play)(driver, {}).finished) {
                state.SkipWithError(("play " + std::to_string(n) + " did not finish").c_str());
                return;
            }
            if (n == *reported) {
                const std::string after = "after_" + std::to_string(n) + "_";
                state.counters[after + "rss_MB"] = statusMegabytes("VmRSS:");
                state.counters[after + "peak_MB"] = statusMegabytes("VmHWM:");
                state.counters[after + "pictures_MB"] =
                    static_cast<double>(engine::Director::shared().textureCache().bytes()) /
                    (1024.0 * 1024.0);
                ++reported;
            }
            if (n < kPlays && !carewynd::replayFromWellDone(driver)) {
                state.SkipWithError("the replay button did not lead to the laser scene");
                return;
            }
        }
    }
}
BENCHMARK(BM_ThirtyLaserPlaysInOneRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
