// The browser front-end: the engine's frame shown on the page's canvas, which the page
// keeps at 3:4; pointer and touch events as touches, Escape and the browser's Back as the
// Back key, the page hidden and shown as background and foreground, sound through Web
// Audio and the engine log on the console. The page's animation frames drive the director
// at a fixed 1/60 s step from real time. It knows nothing of the game beyond three
// callbacks and the names of the first scene's pictures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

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

// For a run without the frame loop (the page's autoplay): the canvas's size in device
// pixels, set as its drawing size; a frame shown on it with the scene it belongs to; and
// the run's exit status, for the page's tests.
engine::Size fitCanvas();
void showFrame(const engine::Framebuffer& frame, const std::string& sceneName);
void reportExit(int status);

}  // namespace web
