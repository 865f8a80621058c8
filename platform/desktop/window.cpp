// Opening the window, sizing it for the display and copying frames to its surface.
#include "platform/desktop/window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace desktop {

PixelSize fitPortrait(PixelSize usable) {
    // Heights in steps of 4 keep the 3:4 ratio exact.
    const int byHeight = usable.height * 9 / 10 / 4;
    const int byWidth = usable.width * 9 / 10 / 3;
    const int step = std::max(std::min(byHeight, byWidth), 1);
    return {step * 3, step * 4};
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, PixelSize size,
                                                   bool fullscreen, std::string& error) {
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{0, 0, 768, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        size = fitPortrait({usable.w, usable.h});
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, size));
}

DesktopWindow::~DesktopWindow() {
    SDL_DestroyWindow(window_);
}

PixelSize DesktopWindow::size() const {
    PixelSize pixels;
    SDL_GetWindowSize(window_, &pixels.width, &pixels.height);
    return pixels;
}

namespace {

// The frame as a surface to copy from, or null. Bytes R, G, B, A in memory order, as the
// framebuffer keeps them; SDL only reads it. Copied plainly: premultiplied colours copied
// without their alpha are the picture over black.
SDL_Surface* surfaceOf(const engine::Framebuffer& frame) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(frame.pixels()), frame.width(), frame.height(), 32,
        frame.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (source != nullptr) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    }
    return source;
}

PixelSize surfaceSize(const SDL_Surface& surface) {
    return {surface.w, surface.h};
}

}  // namespace

void DesktopWindow::present(const engine::Framebuffer& frame, const Letterbox& letterbox,
                            const engine::PixelRegion& parts) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || frame.empty()) {
        return;
    }
    // Rectangles laid out for another surface size would reach past this surface (the
    // X server refuses them and ends the program): a surface remade since the letterbox
    // was laid out gets the whole picture instead.
    const PixelRect view = letterbox.view();
    if (letterbox.window() != surfaceSize(*target) || frame.width() != view.size.width ||
        frame.height() != view.size.height) {
        present(frame, letterbox);
        return;
    }
    SDL_Surface* source = surfaceOf(frame);
    if (source == nullptr) {
        return;
    }
    std::vector<SDL_Rect> shown;
    const engine::PixelRect whole = engine::PixelRect::ofSize(frame.width(), frame.height());
    for (const engine::PixelRect& part : parts.rects()) {
        const engine::PixelRect p = intersection(part, whole);
        if (!p.empty()) {
            SDL_Rect from{p.left, p.top, p.right - p.left, p.bottom - p.top};
            SDL_Rect to{view.x + p.left, view.y + p.top, from.w, from.h};
            shown.push_back(to);
            SDL_BlitSurface(source, &from, target, &to);
        }
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

void DesktopWindow::present(const engine::Framebuffer& frame, const Letterbox& letterbox) {
    // The surface is remade by SDL after a resize; asking each time keeps it current.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || frame.empty()) {
        return;
    }
    SDL_Surface* source = surfaceOf(frame);
    if (source == nullptr) {
        return;
    }
    const PixelSize surface = surfaceSize(*target);
    const PixelRect view = (letterbox.window() == surface ? letterbox : Letterbox(surface)).view();
    SDL_Rect at{view.x, view.y, view.size.width, view.size.height};
    if (at.w < target->w || at.h < target->h) {
        const engine::Color3B bar = Letterbox::kBarColour;
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, bar.r, bar.g, bar.b));
    }
    if (source->w == at.w && source->h == at.h) {
        SDL_BlitSurface(source, nullptr, target, &at);
    } else {
        SDL_BlitScaled(source, nullptr, target, &at);
    }
    SDL_FreeSurface(source);
    // The surface's own bounds: SDL's whole-window update uses the window's size, which
    // can run ahead of the surface while a resize is under way.
    SDL_Rect all{0, 0, target->w, target->h};
    SDL_UpdateWindowSurfaceRects(window_, &all, 1);
}

void DesktopWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        windowed_ = size();
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        // A window manager makes a full-screen window cover the display; without one
        // nothing would, and the picture drawn for the display would be cut to the window.
        // So the window is first made the display's size itself.
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager to restore it, SDL leaves the window at the display's size.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

}  // namespace desktop
