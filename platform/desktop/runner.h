// The desktop front-end: opens the window, installs the desktop sound, the web address
// opener and the engine log on standard output, and drives the director at a fixed 1/60 s
// step from real time until the game ends or the window is closed. It knows nothing of the
// game beyond three callbacks and the names of the first scene's pictures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/window.h"

namespace desktop {

struct RunnerConfig {
    std::string title = "Carewynd";
    // The window's class, so that a desktop shows the menu entry's icon for it; the name
    // of the installed menu entry without ".desktop". Empty: SDL's default.
    std::string appId;
    // Pictures, sounds and particle files are looked up here by file name.
    std::string assetFolder = "assets";
    // Window size in pixels; 0 x 0 fits the display at 3:4 portrait.
    PixelSize windowSize;
    bool fullscreen = false;
    // Pictures the first scene shows, by file name: they are decoded on worker threads
    // while the window opens, so that the launch finds them ready.
    std::vector<std::string> firstPictures;
    // Where to write every input of the run as a headless script (empty: nowhere), with
    // the comment lines this gives on top, told the game's screen (the picture's size in
    // pixels) as the launch has it.
    std::string recordPath;
    std::function<std::string(PixelSize screen)> recordHeader;
};

// The application's notifications, all called on the one game thread.
struct AppCallbacks {
    // The window, the sound and the director's frame size are ready. False ends the run.
    std::function<bool()> launch;
    // Focus lost or minimised (the app pauses the director and the sound itself), and back.
    std::function<void()> background;
    std::function<void()> foreground;
};

// Returns the process exit code: 0 when the game ended or the window was closed, 1 when no
// window could be opened, the launch failed or the recording could not be written (the
// reason on standard error).
int runDesktop(const RunnerConfig& config, const AppCallbacks& app);

}  // namespace desktop
