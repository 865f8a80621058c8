// A frame as a list of what to draw, in order: quads and colour fills, each with the
// pixels it may touch and a key naming who drew it. Two frames' lists tell which pixels
// can differ between them; a list is drawn in bands on the band pool, within a region.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/band_pool.h"
#include "engine/render/change_history.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/pixel_region.h"
#include "engine/render/quad.h"

namespace engine::render {

struct DrawItem {
    Quad quad;
    // Set: a premultiplied colour blended over the box instead of the quad (the fade).
    std::optional<Color4B> fill;
    PixelRect box;  // every pixel it may touch, within the target
    // Pixels it sets whatever lies below (within its picture's opaque interior, at full
    // opacity, blended over): what it hides of the items before it. Empty if none.
    PixelRect cover;
    std::uint64_t key = 0;    // who drew it, the same from frame to frame
    std::uint64_t stamp = 0;  // changes whenever the picture's pixels change in place
    // Where such a picture changed, if it keeps that; read only while the list is the
    // latest frame's (the picture may be gone by the next).
    const ChangeHistory* history = nullptr;

    // Whether it draws the same pixels as the other, given the same pixels below.
    bool looksLike(const DrawItem& other) const;
};

class DrawList {
  public:
    DrawList() = default;
    DrawList(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<DrawItem>& items() const { return items_; }

    void addQuad(const Quad& quad, std::uint64_t key, std::uint64_t stamp = 0,
                 const ChangeHistory* history = nullptr);
    void addFill(Color4B premultiplied, std::uint64_t key);
    void clear() { items_.clear(); }
    // Items first .. end - 1 (within the list) as a list of their own.
    DrawList part(std::size_t first, std::size_t end) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<DrawItem> items_;
};

// The pixels that may differ between the frames the two lists draw, over the same
// background: the boxes of items added, removed, changed, or moved in the drawing order
// relative to the others; of a picture that only changed in place and keeps a history,
// just the pixels its changed texels reach.
PixelRegion changedRegion(const DrawList& before, const DrawList& after);

// How far anything moved between the two frames, in target pixels: the longest way a
// corner of an item travelled when items only moved (turned, scaled); 0 when nothing
// changed; infinity when anything else changed (an item came, went, changed its picture,
// colour or opacity, or its place in the order) or the sizes differ.
float largestMove(const DrawList& before, const DrawList& after);

// Draws the items in the region (the whole target when unset) in bands on the pool,
// first clearing it to the colour when one is given (straight alpha). Pixels an item's
// cover hides are not drawn for the items before it. The pixels are the same for every
// pool size, every region that contains them, and with hidden pixels drawn or not.
void drawList(Framebuffer& target, const DrawList& list, std::optional<Color4B> clearTo,
              const std::optional<PixelRegion>& region = std::nullopt,
              BandPool& pool = BandPool::shared());
// The same over a copy of the pixels below in place of a clear colour: a framebuffer of the
// target's size (of another size, nothing is drawn).
void drawListOver(Framebuffer& target, const DrawList& list, const Framebuffer& below,
                  const std::optional<PixelRegion>& region = std::nullopt,
                  BandPool& pool = BandPool::shared());

// Whether drawList skips the pixels later items hide (on at first); tests and benchmarks
// turn it off to compare.
void setHiddenPixelRemoval(bool on);
bool hiddenPixelRemoval();

}  // namespace engine::render
