// Where the band pool starts to pay: a full-width strip of the busy frame's first two layers (a
// clear, a straight copy and a blend, so three pixels written per pixel of the strip)
// drawn in bands on the shared pool, against the same bands on the calling thread. The
// pool-worthy work in engine/render/draw_list.cpp is set from where `pool` first wins.
//
//   taskset -c 0,1 build/release/bench/carewynd_bench --benchmark_filter=pool_threshold
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench_scenes.h"
#include "engine/render/band_pool.h"
#include "engine/render/draw.h"

namespace bench {
namespace {

// The band split of drawList for a rectangle of this many rows on this many threads.
int bandsFor(int rows, int workers) {
    return std::clamp(rows / 16, 1, workers * 3);
}

void drawSquare(benchmark::State& state, bool onPool) {
    static const Scene scene = busyFrame();
    const int rows = static_cast<int>(state.range(0));
    engine::Framebuffer target(screenWidth, screenHeight);
    engine::Quad layers[2];
    for (int i = 0; i < 2; ++i) {
        const engine::Texture& picture = scene.pictures[static_cast<std::size_t>(i)];
        layers[i].texture = picture;
        layers[i].transform = transformOf(scene.placements[static_cast<std::size_t>(i)], picture);
    }
    engine::render::BandPool& pool = engine::render::BandPool::shared();
    const int bands = bandsFor(rows, onPool ? pool.workers() : 1);
    const int top = (screenHeight - rows) / 2;
    const auto band = [&](int b) {
        const engine::PixelRect clip{0, top + rows * b / bands, screenWidth,
                                     top + rows * (b + 1) / bands};
        for (int row = clip.top; row < clip.bottom; ++row) {
            std::fill(target.row(row) + clip.left, target.row(row) + clip.right, 0xff000000u);
        }
        for (const engine::Quad& quad : layers) {
            engine::drawQuad(target, quad, clip);
        }
    };
    for (auto _ : state) {
        if (onPool) {
            pool.run(bands, band);
        } else {
            for (int b = 0; b < bands; ++b) {
                band(b);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["work_pixels"] = 3.0 * screenWidth * rows;
    state.counters["threads"] = onPool ? pool.workers() : 1;
}

const bool registered = [] {
    for (const bool onPool : {true, false}) {
        const std::string name =
            std::string("draw_list/pool_threshold/") + (onPool ? "pool" : "calling_thread");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [onPool](benchmark::State& s) { drawSquare(s, onPool); })
            ->RangeMultiplier(2)
            ->Range(4, 1024)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace bench
