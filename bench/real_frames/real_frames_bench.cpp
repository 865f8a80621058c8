// Real frames: a procedure's recorded autoplay replays from the title screen to the well-done
// screen and every frame it steps is drawn at the window size and timed, as the game draws it
// (real_frames: only what changed since the frame before) or whole (whole_frames, every
// fourth frame, which is plenty for the figures and keeps the large sizes short), and whole
// with every pixel drawn, the hidden ones too (whole_frames_everything: what leaving them
// out saves, in one run).
// Counters: the mean, 90th and 99th percentile and longest frame in milliseconds.
//
//   build/release/bench/real_frames/real_frames_bench --benchmark_filter='laser/1440x1920'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/game.h"
#include "app/globals.h"
#include "engine/director/director.h"
#include "engine/render/band_pool.h"
#include "engine/render/draw_list.h"
#include "platform/headless/driver.h"
#include "play/headless_run.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Drawing { changes, whole, wholeEverything };

constexpr int kWholeEvery = 4;

// Expects ascending, nonempty values and takes the one at the rank rounded down: for 1000 frames
// and 0.99, 989.01 gives index 989.
double percentile(std::vector<double> sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// Milliseconds per drawn frame of one playthrough; empty when the replay did not reach the
// well-done screen.
std::vector<double> playAndTime(const std::string& procedure, int width, int height,
                                Drawing drawing, std::string& stuck) {
    headless::DriverOptions options;
    options.assetFolder = CAREWYND_ASSET_DIR;
    options.screen = {static_cast<float>(width), static_cast<float>(height)};
    headless::Driver driver(options);
    carewynd::resetGlobals();
    carewynd::registerGameScenes();
    headless::ParsedScript recording;
    if (!carewynd::loadRecording(CAREWYND_ASSET_DIR, procedure, recording, stuck)) {
        return {};
    }
    carewynd::AppDelegate app;
    app.applicationDidFinishLaunching();

    engine::Framebuffer frame(width, height);
    engine::render::DrawList shown;
    std::vector<double> times;
    driver.setFrameObserver([&] {
        if (drawing != Drawing::changes && driver.frame() % kWholeEvery != 0) {
            return;
        }
        const Clock::time_point start = Clock::now();
        if (drawing == Drawing::changes) {
            engine::Director::shared().renderChanges(frame, shown);
        } else {
            engine::Director::shared().render(frame);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    });
    const carewynd::AutoplayResult result = carewynd::replayRecording(driver, recording);
    driver.setFrameObserver({});
    if (!result.finished) {
        stuck = result.stuckIn;
        times.clear();
    }
    return times;
}

void realFrames(benchmark::State& state, const std::string& procedure, int width, int height,
                int threads, Drawing drawing) {
    engine::render::BandPool::setSharedWorkers(threads);
    engine::render::setHiddenPixelRemoval(drawing != Drawing::wholeEverything);
    std::vector<double> all;
    for (auto _ : state) {
        std::string stuck;
        const std::vector<double> times = playAndTime(procedure, width, height, drawing, stuck);
        if (times.empty()) {
            state.SkipWithError(("the replay failed: " + stuck).c_str());
            return;
        }
        double total = 0;
        for (double t : times) {
            total += t;
        }
        state.SetIterationTime(total / 1000);
        all.insert(all.end(), times.begin(), times.end());
    }
    std::sort(all.begin(), all.end());
    double sum = 0;
    for (double t : all) {
        sum += t;
    }
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["mean"] = sum / static_cast<double>(all.size());
    state.counters["p90"] = percentile(all, 0.90);
    state.counters["p99"] = percentile(all, 0.99);
    state.counters["max"] = all.back();
}

void registerAll() {
    const char* procedures[] = {"laser", "eye", "braces", "laparoscopy"};
    const int sizes[][2] = {{768, 1024}, {1080, 1440}, {1440, 1920}, {2160, 2880}};
    const int cores = engine::render::BandPool::machineWorkers();
    std::vector<int> threadCounts{1};
    if (cores > 1) {
        threadCounts.push_back(cores);
    }
    for (const char* procedure : procedures) {
        for (const auto& size : sizes) {
            for (int threads : threadCounts) {
                for (const Drawing drawing :
                     {Drawing::changes, Drawing::whole, Drawing::wholeEverything}) {
                    const char* kind = drawing == Drawing::changes ? "real_frames"
                                       : drawing == Drawing::whole ? "whole_frames"
                                                                   : "whole_frames_everything";
                    char name[160];
                    std::snprintf(name, sizeof name, "%s/%s/%dx%d/threads:%d", kind, procedure,
                                  size[0], size[1], threads);
                    const std::string what = procedure;
                    const int width = size[0], height = size[1];
                    benchmark::RegisterBenchmark(name,
                                                 [=](benchmark::State& state) {
                                                     realFrames(state, what, width, height, threads,
                                                                drawing);
                                                 })
                        ->Iterations(1)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks are built in loops at run time, so they must be registered before
    // RunSpecifiedBenchmarks looks for them.
    registerAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; anything left over is reported and ends
    // the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
