// The lowest items of the frame, kept drawn while they stay as they are: most frames change
// only what lies over a still background (a bouncing title, a tool on the patient), so a
// changed region is redrawn from a copy of the kept pixels with only the items above them
// drawn again. The kept pixels are drawn where changes need them, a few tiles a frame.
// The pixels are the same as drawing every item.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/band_pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel_region.h"

namespace engine::render {

class Backdrop {
  public:
    // The lowest items are kept once they have stayed the same for this many frames in a
    // row, so that ones changing every other frame are not drawn twice over.
    static constexpr int kSettleFrames = 3;
    static constexpr int kTileSize = 64;  // pixels a side
    // A frame draws the kept items in at most 1 / kTilesAFrame of the tiles, so that one
    // changing much of the screen costs about what it would without them; until the tiles
    // it changes are all drawn, it is drawn whole.
    static constexpr std::size_t kTilesAFrame = 8;

    // Draws `frame` within the region (the whole target when unset) over the colour, as
    // drawList does; `previous` is the frame drawn before, which tells what stays.
    void draw(Framebuffer& target, const DrawList& frame, const DrawList& previous, Color4B clearTo,
              const std::optional<PixelRegion>& region, BandPool& pool);

    // How many of the frame's lowest items are kept (0: none).
    std::size_t keptItems() const { return kept_.items().size(); }

  private:
    // Draws the kept items in up to `most` of the tiles the area touches that do not have
    // them yet; whether the area's tiles all have them now.
    bool fillTiles(const PixelRegion& area, std::size_t most, BandPool& pool);

    DrawList kept_;  // the lowest items, as the frames draw them
    Color4B clearTo_;
    Framebuffer pixels_;
    std::vector<bool> tileDrawn_;  // row by row, kTileSize pixels a side
    int tilesAcross_ = 0;
    std::size_t settling_ = 0;  // the length of the frame's lower part that stays ...
    int settledFor_ = 0;        // ... and for how many frames it has
};

}  // namespace engine::render
