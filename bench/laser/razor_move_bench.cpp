// One move of the held razor with 400 design units of travel through the laser scene's
// own move handler (snapshot taken, full-size canvas, 100 stamps), beside SDL2's software
// renderer drawing the same 100 stamps.
#include <benchmark/benchmark.h>

#include "../bench_scenes.h"
#include "../sdl_scene.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"
#include "procedures/laser/laser_scenes.h"
#include "ui/menu_scenes.h"

namespace {

using engine::Vec2;

constexpr int kTravel = 400;
constexpr int kStamps = kTravel / 4;  // one every 4 units of travel
// A stroke across the middle of the back, where neither the tip nor a stamp touches a
// checkpoint, so the shaving never ends.
constexpr Vec2 kLeft{200, 600};
constexpr Vec2 kRight{kLeft.x + kTravel, kLeft.y};

class HeldRazor {
  public:
    HeldRazor() : driver_(options()) {
        carewynd::registerMenuScenes();
        carewynd::registerLaserScenes();
        engine::Director::shared().setDesignSize({768, 1024});
        engine::Director::shared().runWithScene(carewynd::LaserHairTrans::createScene());
        driver_.stepFrames(1);
        scene_ = driver_.find<carewynd::LaserHairTrans>();
        scene_->toolToShow = 3;
        scene_->WhichMainTool_ComeCurrent();
        engine::Touch touch;
        touch.location = touch.previousLocation = scene_->toolSlot;
        scene_->onTouchBegan(touch.location, touch);  // the first pick takes the snapshot
    }

    // Alternates direction so that every move travels the full 400 units.
    void move() {
        engine::Touch touch;
        touch.previousLocation = forward_ ? kLeft : kRight;
        touch.location = forward_ ? kRight : kLeft;
        forward_ = !forward_;
        scene_->onTouchMoved(touch.location, touch);
    }

    carewynd::LaserHairTrans& scene() { return *scene_; }

  private:
    static headless::DriverOptions options() {
        headless::DriverOptions o;
        o.assetFolder = CAREWYND_ASSET_DIR;
        return o;
    }

    headless::Driver driver_;
    carewynd::LaserHairTrans* scene_ = nullptr;
    bool forward_ = true;
};

void razorMoveOurs(benchmark::State& state) {
    HeldRazor razor;
    for (auto _ : state) {
        razor.move();
        benchmark::ClobberMemory();
    }
    state.counters["stamps"] = kStamps;
}

// The same stamps as the handler makes: "balck_C.png" at 0.8, one every 4 units of travel,
// shifted by (-50, +100), keeping (1 - their alpha) of the canvas.
bench::Scene razorStamps(const engine::Texture& stamp) {
    bench::Scene scene;
    scene.pictures.push_back(stamp);
    scene.pictures.push_back({});
    scene.pictures.back().width = bench::screenWidth;
    scene.pictures.back().height = bench::screenHeight;
    scene.pictures.back().pixels.assign(bench::screenWidth * bench::screenHeight, 0xff8080c0u);
    scene.startPicture = 1;
    for (int i = 0; i < kStamps; ++i) {
        bench::Placement p;
        p.picture = 0;
        p.x = kRight.x + (kLeft.x - kRight.x) * static_cast<float>(i) / kStamps - 50;
        p.y = kRight.y + 100;
        p.scale = 0.8f;
        p.blend = {engine::BlendFunc::zero, engine::BlendFunc::oneMinusSrcAlpha};
        scene.placements.push_back(p);
    }
    return scene;
}

void razorMoveSdl(benchmark::State& state) {
    HeldRazor razor;  // sets up the same asset folder
    const engine::TexturePtr stamp = engine::Director::shared().textureCache().get("balck_C.png");
    if (!stamp) {
        state.SkipWithError("balck_C.png is missing: build the carewynd_assets target");
        return;
    }
    const bench::Scene stamps = razorStamps(*stamp);
    bench::SdlScene sdl(stamps);
    for (auto _ : state) {
        sdl.draw();
        benchmark::ClobberMemory();
    }
    state.counters["stamps"] = kStamps;
}

BENCHMARK(razorMoveOurs)->Name("razor_move_400/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(razorMoveSdl)->Name("razor_move_400/sdl_software")->Unit(benchmark::kMillisecond);

}  // namespace
