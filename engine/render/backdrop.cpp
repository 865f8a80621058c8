// Keeping the frame's lowest items: which of them stay, the tiles drawn so far, and a
// redraw over their copy.
#include "engine/render/backdrop.h"

#include <algorithm>

namespace engine::render {
namespace {

// How many of their lowest items the two lists share, each drawing the same pixels.
std::size_t sharedLowest(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Stops at the first difference, since a changed item alters what every item above it is drawn
    // over.
    while (i < n && a[i].key == b[i].key && a[i].looksLike(b[i])) {
        ++i;
    }
    return i;
}

}  // namespace

void Backdrop::draw(Framebuffer& target, const DrawList& frame, const DrawList& previous,
                    Color4B clearTo, const std::optional<PixelRegion>& region, BandPool& pool) {
    const int width = target.width(), height = target.height();
    const bool fits = frame.width() == width && frame.height() == height;
    // The shared count cannot exceed the kept count, so a smaller one means a kept item changed,
    // moved in the order or is gone.
    if (!fits || pixels_.width() != width || pixels_.height() != height || !(clearTo_ == clearTo) ||
        sharedLowest(frame.items(), kept_.items()) < kept_.items().size()) {
        kept_.clear();  // nothing kept fits this frame
    }
    const bool sameSize = fits && previous.width() == width && previous.height() == height;
    const std::size_t staying = sameSize ? sharedLowest(frame.items(), previous.items()) : 0;
    // The same length must come up in consecutive frames: 5, 5, 5 counts 1, 2, 3 and settles,
    // while 5, 5, 4 starts again at 1.
    if (staying == settling_) {
        settledFor_ = std::min(settledFor_ + 1, kSettleFrames);
    } else {
        settling_ = staying;
        settledFor_ = 1;
    }
    // Only a longer run replaces the kept one; a shorter one would give up tiles that are still
    // valid.
    if (settledFor_ == kSettleFrames && settling_ > kept_.items().size()) {
        kept_ = frame.part(0, settling_);
        clearTo_ = clearTo;
        if (pixels_.width() != width || pixels_.height() != height) {
            pixels_ = Framebuffer(width, height);
        }
        // Rounded up so that a partial tile at the edge counts: 130 pixels need 3 tiles.
        tilesAcross_ = (width + kTileSize - 1) / kTileSize;
        // Tiles drawn for the former list lack the newly kept items, so all start undrawn.
        tileDrawn_.assign(
            static_cast<std::size_t>(tilesAcross_) * ((height + kTileSize - 1) / kTileSize), false);
    }
    // Returning only here lets frames without changes count towards settling too.
    if (region && region->empty()) {
        return;  // nothing changed: only what stays was to be noted
    }
    if (kept_.items().empty()) {
        drawList(target, frame, clearTo, region, pool);
        return;
    }
    const PixelRegion area = region.value_or(PixelRegion(PixelRect::ofSize(width, height)));
    // At 1280 x 720 there are 20 x 12 = 240 tiles, so one frame may fill 30.
    if (fillTiles(area, tileDrawn_.size() / kTilesAFrame, pool)) {
        drawListOver(target, frame.part(kept_.items().size(), frame.items().size()), pixels_, area,
                     pool);
    } else {
        // Tiles filled by the failed attempt stay marked, leaving fewer for later frames.
        drawList(target, frame, clearTo, region, pool);
    }
}

bool Backdrop::fillTiles(const PixelRegion& area, std::size_t most, BandPool& pool) {
    const PixelRect whole = PixelRect::ofSize(pixels_.width(), pixels_.height());
    // tilesAcross_ is 0 until items are first kept; draw() calls this only with kept items, so the
    // division holds.
    const int tilesDown = static_cast<int>(tileDrawn_.size()) / tilesAcross_;
    const auto drawn = [&](int tx, int ty) {
        return tileDrawn_[static_cast<std::size_t>(ty) * tilesAcross_ + tx];
    };
    // Row by row of tiles, the stretch from the first tile the area needs to the last
    // (drawing the few between costs less than cutting the work up).
    std::vector<PixelRect> strips;
    std::size_t tiles = 0;
    bool complete = true;
    for (int ty = 0; ty < tilesDown && complete; ++ty) {
        // These starting values leave last below first when the row has no missing tile.
        int first = tilesAcross_, last = -1;
        for (const PixelRect& rect : area.rects()) {
            const PixelRect r = intersection(
                intersection(rect, whole), {0, ty * kTileSize, whole.right, (ty + 1) * kTileSize});
            // Right edges are exclusive: a rectangle from 60 to 130 touches tiles 0, 1 and 2.
            for (int tx = r.left / kTileSize; !r.empty() && tx * kTileSize < r.right; ++tx) {
                if (!drawn(tx, ty)) {
                    first = std::min(first, tx);
                    last = std::max(last, tx);
                }
            }
        }
        if (last < first) {
            continue;
        }
        const auto count = static_cast<std::size_t>(last - first + 1);
        if (tiles + count > most) {
            complete = false;
            break;
        }
        tiles += count;
        for (int tx = first; tx <= last; ++tx) {
            // Marked ahead of the drawing, which holds because the strips collected are drawn
            // below even when the budget runs out.
            tileDrawn_[static_cast<std::size_t>(ty) * tilesAcross_ + tx] = true;
        }
        const PixelRect strip = intersection(
            {first * kTileSize, ty * kTileSize, (last + 1) * kTileSize, (ty + 1) * kTileSize},
            whole);
        // Equal stretches in adjoining tile rows merge into one strip, saving a drawList call.
        if (!strips.empty() && strips.back().left == strip.left &&
            strips.back().right == strip.right && strips.back().bottom == strip.top) {
            strips.back().bottom = strip.bottom;
        } else {
            strips.push_back(strip);
        }
    }
    for (const PixelRect& strip : strips) {
        drawList(pixels_, kept_, clearTo_, PixelRegion(strip), pool);
    }
    return complete;
}

}  // namespace engine::render
