// Renderer benchmarks: a busy frame and a razor stroke, drawn by our rasterizer, by SDL2's
// software renderer, and (busy frame) the plain blending floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>

#include "bench_scenes.h"
#include "blend_floor.h"
#include "engine/render/draw.h"
#include "sdl_scene.h"

namespace bench {
namespace {

// The scene is built on the first call and then shared, so the benchmarks of the busy frame draw
// the same placements. The callers ask for it before their timed loops start.
const Scene& busy() {
    static const Scene scene = busyFrame();
    return scene;
}

const Scene& razor() {
    static const Scene scene = razorStroke();
    return scene;
}

// Items are pixels over all iterations, so the reported items per second read as pixels per
// second: 10 iterations of 1000 pixels count as 10000 items. The "pixels" counter stays the figure
// for a single frame.
void reportPixels(benchmark::State& state, long pixels) {
    state.counters["pixels"] = static_cast<double>(pixels);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * pixels);
}

// Our rasterizer: a scene that starts transparent is cleared every frame, like the screen;
// the razor's canvas keeps its picture and takes stroke after stroke.
void ours(benchmark::State& state, const Scene& scene) {
    engine::Framebuffer target(screenWidth, screenHeight);
    // A negative startPicture means a transparent start; otherwise it is an index into the
    // pictures. The copy takes that picture's whole pixel array, so it must not hold more pixels
    // than the target.
    if (scene.startPicture >= 0) {
        const auto& start = scene.pictures[static_cast<std::size_t>(scene.startPicture)].pixels;
        std::copy(start.begin(), start.end(), target.pixels());
    }
    for (auto _ : state) {
        // Clearing is inside the timed loop, so its cost counts here just as it does in the SDL
        // and floor runs.
        if (scene.startPicture < 0) {
            target.clear({});
        }
        drawScene(target, scene);
        // Nothing reads the finished picture, so these two calls keep the compiler from dropping
        // the pixel writes as dead.
        benchmark::DoNotOptimize(target.pixels());
        benchmark::ClobberMemory();
    }
    reportPixels(state, coveredPixels(scene));
}

void sdlSoftware(benchmark::State& state, const Scene& scene) {
    // Building the SDL scene converts and uploads the pictures, which stays outside the timing;
    // only draw() is measured.
    SdlScene sdl(scene);
    for (auto _ : state) {
        sdl.draw();
        benchmark::ClobberMemory();
    }
    reportPixels(state, coveredPixels(scene));
}

void busyFrameOurs(benchmark::State& state) {
    ours(state, busy());
}
void busyFrameSdl(benchmark::State& state) {
    sdlSoftware(state, busy());
}
void razorStrokeOurs(benchmark::State& state) {
    ours(state, razor());
}
void razorStrokeSdl(benchmark::State& state) {
    sdlSoftware(state, razor());
}

void busyFrameFloor(benchmark::State& state) {
    const long pixels = coveredPixels(busy());
    std::vector<const std::uint32_t*> sources;
    // The busy scene must have at least six pictures. The raw pointers stay valid because busy()
    // returns a static scene that is never changed.
    for (int i = 0; i < 6; ++i) {
        sources.push_back(busy().pictures[static_cast<std::size_t>(i)].pixels.data());
    }
    engine::Framebuffer target(screenWidth, screenHeight);
    for (auto _ : state) {
        target.clear({});
        // Widening one factor to long first makes the whole product a long.
        blendFloor(target.pixels(), sources, long{screenWidth} * screenHeight, pixels);
        benchmark::DoNotOptimize(target.pixels());
        benchmark::ClobberMemory();
    }
    reportPixels(state, pixels);
}

BENCHMARK(busyFrameOurs)->Name("busy_frame/ours")->Unit(benchmark::kMillisecond);

// The busy frame's placements of one kind alone, to see which kind costs what.
const bool partsRegistered = [] {
    // The parts register during static initialisation, after busy_frame/ours and before the
    // benchmarks below, because initialisers in one source file run from top to bottom.
    const std::pair<const char*, Reach> kinds[] = {{"layers", Reach::layer},
                                                   {"straight", Reach::straight},
                                                   {"half_shifted", Reach::halfShifted},
                                                   {"scaled", Reach::scaled},
                                                   {"turned", Reach::turned}};
    for (const auto& [name, reach] : kinds) {
        benchmark::RegisterBenchmark((std::string("busy_frame/part:") + name).c_str(),
                                     [reach](benchmark::State& state) {
                                         // The filtered scene is built when the benchmark runs,
                                         // before the timed loop. The lambda holds its own copy of
                                         // the kind, since the array is gone by then.
                                         const Scene part = onlyReached(busy(), reach);
                                         ours(state, part);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

BENCHMARK(busyFrameSdl)->Name("busy_frame/sdl_software")->Unit(benchmark::kMillisecond);
BENCHMARK(busyFrameFloor)->Name("busy_frame/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(razorStrokeOurs)->Name("razor_stroke/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(razorStrokeSdl)->Name("razor_stroke/sdl_software")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
