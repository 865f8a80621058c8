// The game's desktop window: portrait, resizable, showing the CPU framebuffer through the
// window surface, so that no GPU stack is loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/render/framebuffer.h"
#include "engine/render/pixel_region.h"
#include "platform/desktop/letterbox.h"

struct SDL_Window;

namespace desktop {

// The largest 3:4 portrait size within nine tenths of the usable display area (so that the
// title bar and the task bar still fit), at least 3 x 4.
PixelSize fitPortrait(PixelSize usable);

class DesktopWindow {
  public:
    // Needs SDL's video subsystem. Null, with SDL's reason in `error`, when no window
    // can be made. A size of 0 x 0 fits the first display (fitPortrait).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, PixelSize size,
                                               bool fullscreen, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The drawable size in pixels, as of the last resize.
    PixelSize size() const;
    // Copies the frame (premultiplied RGBA; shown as over black) into the letterbox's
    // view, stretched if its size differs from the view's, and fills the bars. A letterbox
    // laid out for another size than the window surface has now gives way to one laid out
    // for the surface.
    void present(const engine::Framebuffer& frame, const Letterbox& letterbox);
    // Only the parts of the frame in the region, when the frame is the view's size and the
    // letterbox the surface's (else all of it, as above); the bars stay as they are.
    void present(const engine::Framebuffer& frame, const Letterbox& letterbox,
                 const engine::PixelRegion& parts);
    // Between the windowed size and the whole display (F11).
    void toggleFullscreen();
    SDL_Window* sdlWindow() const { return window_; }

  private:
    DesktopWindow(SDL_Window* window, PixelSize windowed) : window_(window), windowed_(windowed) {}
    SDL_Window* window_;
    // The size and place to go back to when full screen ends.
    PixelSize windowed_;
    int windowedX_ = 0;
    int windowedY_ = 0;
};

}  // namespace desktop
