// Where the game's 3:4 picture sits in a window of any shape: the largest 3:4 view,
// centred, the rest of the window a soft colour, so that round faces stay round. The one
// place that maps window pixels to the picture's pixels.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// In window pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    PixelSize size;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Letterbox {
  public:
    // The pale sky of the menus, so the bars read as part of the game's world.
    static constexpr engine::Color3B kBarColour{212, 232, 246};

    Letterbox() = default;
    explicit Letterbox(PixelSize window);

    PixelSize window() const { return window_; }
    // The picture: the whole window when it is 3:4, else full height or full width.
    PixelRect view() const { return view_; }
    // Whether a window pixel shows the picture (a touch that starts in a bar starts none).
    bool onPicture(engine::Vec2 windowPixel) const;
    // A window pixel in the picture's pixels; points in a bar or outside the window go to
    // the nearest edge, so a drag that slips off the picture keeps the tool at its edge.
    engine::Vec2 toPicture(engine::Vec2 windowPixel) const;

  private:
    PixelSize window_;
    PixelRect view_;
};

}  // namespace desktop
