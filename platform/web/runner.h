// The browser front-end: the engine's frame shown on the page's canvas, which the page
// keeps at 3:4; pointer and touch events as touches, Escape and the browser's Back as the
// Back key, the page hidden and shown as background and foreground, sound through Web
// Audio and the engine log on the console. The page's animation frames drive the director
// at a fixed 1/60 s step from real time. It knows nothing of the game beyond three
// callbacks and the names of the first scene's pictures.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "platform/web/gpu_renderer.h"

namespace engine {
class Framebuffer;
}

namespace web {

struct RunnerConfig {
    // Where the page's file package puts the pictures, sounds and particle files.
    std::string assetFolder = "/assets";
    // Decoded before the launch so that the first frame finds them ready.
    std::vector<std::string> firstPictures;
};

// The application's notifications, all called on the page's one thread.
struct AppCallbacks {
    // The canvas, the sound and the director's frame size are ready. False ends the run.
    std::function<bool()> launch;
    // The page was hidden (the app pauses the director and the sound itself), and shown.
    std::function<void()> background;
    std::function<void()> foreground;
};

// Launches the game and hands the frame loop to the page; returns at once (0), or 1 when
// the launch failed (the reason on the console). The game runs until it ends itself.
int runWeb(const RunnerConfig& config, const AppCallbacks& app);

// For a run without the frame loop (the page's autoplay, played in a worker so that the
// page shows it as it goes): the canvas's size in device pixels, set as its drawing size;
// the frames drawn as they are stepped; and the run's exit status, for the page's tests.
engine::Size fitCanvas();

class AutoplayScreen {
  public:
    // With a stage folder (the run's --screenshots), only the frame after each stage
    // began is drawn, and twice: by the GPU and by the CPU, both handed to the page with
    // the names of the stages' screenshots, so that it can compare the two.
    explicit AutoplayScreen(std::string stageFolder);
    // Draws the director's frame now: by the GPU where the page has one, else the CPU's
    // frame that `cpuFrame` gives. The page shows the latest at its own pace, and the
    // last one (`last`) in any case, with the scene it belongs to.
    void draw(const std::function<const engine::Framebuffer&()>& cpuFrame,
              const std::string& sceneName, bool last);

  private:
    // The screenshots of the stages begun since the last call, a line each.
    std::string stagesBegun();

    GpuRenderer gpu_;
    bool onGpu_ = false;
    std::string stageFolder_;
    std::size_t stagesSeen_ = 0;
};

void reportExit(int status);

}  // namespace web
