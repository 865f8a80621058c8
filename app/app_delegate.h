// The application object: start-up (display, menu music, the title screen) and the
// host's background and foreground notifications.
#pragma once

#include <array>

namespace carewynd {

class AppDelegate {
public:
    // Red, green, blue, alpha, depth, stencil bits of the drawing surface.
    static std::array<int, 6> surfaceAttributes() { return {8, 8, 8, 8, 24, 8}; }
    // The name a front-end gives the view when it has to create one itself.
    static constexpr const char* kViewName = "Brisquell";

    // Runs the start-up sequence; the scenes must be registered (registerGameScenes).
    bool applicationDidFinishLaunching();
    // Pauses the frame loop, the music channel and every effect.
    void applicationDidEnterBackground();
    // Restarts all three.
    void applicationWillEnterForeground();
};

}  // namespace carewynd
