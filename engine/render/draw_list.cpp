// Draw lists: boxes from corners, the difference of two frames, and banded drawing.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/draw.h"
#include "engine/render/pixel.h"

namespace engine::render {
namespace {

// Rows of at least this many pixels per band, so that a band's work outweighs the cost
// of looking through the list; and a few bands per thread, so that uneven ones even out.
constexpr int minBandRows = 16;
constexpr int bandsPerWorker = 3;
// A band of about this many rows of a large target stays in a core's cache while every
// item is drawn over it, even when one thread draws them all.
constexpr int cachedBandRows = 64;
// Less drawing than this (pixels written: the area's own when it starts from a colour or a
// copy, and each item's part of it) is done on the calling thread: waking the pool's
// helpers and waiting for them costs more than they save. Measured with
// draw_list/pool_threshold (bench/pool_threshold.cpp) on a 15-core machine under load,
// pinned to two cores: the pool lost up to 590 000 pixels (136 us against 112) and won from
// 1.2 million (202 against 219); on all 15 cores it won nowhere up to 2.4 million, so the
// line sits between. A canvas stamp, a few sprites or a narrow changed region come to a
// few ten thousand.
constexpr long poolWorthPixels = 512 * 1024;

// The target pixels a part of a quad may cover (`local`, in the quad's own units): those
// whose centres its corners' bounds hold, and a pixel more all round for the snapping of
// corners.
PixelRect boxOf(const Quad& quad, Rect local, int width, int height) {
    const Rect bounds = quad.transform.applyToRect(local);
    const auto at = [](float x) { return static_cast<int>(std::clamp(x, -1e8f, 1e8f)); };
    const PixelRect box{at(std::floor(bounds.minX())) - 1,
                        at(std::floor(static_cast<float>(height) - bounds.maxY())) - 1,
                        at(std::ceil(bounds.maxX())) + 1,
                        at(std::ceil(static_cast<float>(height) - bounds.minY())) + 1};
    return intersection(box, PixelRect::ofSize(width, height));
}

PixelRect boxOf(const Quad& quad, int width, int height) {
    const Rect shown = quad.source.value_or(Rect{
        {0, 0}, {static_cast<float>(quad.texture.width), static_cast<float>(quad.texture.height)}});
    return boxOf(quad, {{0, 0}, shown.size}, width, height);
}

bool sameQuad(const Quad& a, const Quad& b) {
    const Affine& s = a.transform;
    const Affine& t = b.transform;
    return a.texture.pixels == b.texture.pixels && a.texture.width == b.texture.width &&
           a.texture.height == b.texture.height && a.source == b.source && s.a == t.a &&
           s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx && s.ty == t.ty &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.color == b.color &&
           a.opacity == b.opacity && a.blend == b.blend;
}

// The pixels of the item that can differ from the old one when only its picture changed
// in place and the history says where: those the changed texels reach, a texel more all
// round for the filter. Unset when that is not known.
std::optional<PixelRect> changedInPlace(const DrawItem& item, const DrawItem& old, int width,
                                        int height) {
    const Quad& q = item.quad;
    if (item.history == nullptr || item.fill || old.fill || item.box != old.box || q.source ||
        q.flipX || q.flipY || !sameQuad(q, old.quad)) {
        return std::nullopt;
    }
    const std::optional<PixelRect> texels = item.history->changedSince(old.stamp);
    if (!texels) {
        return std::nullopt;
    }
    if (texels->empty()) {
        return PixelRect{};
    }
    // Texel rows count from the top, the quad's units upwards.
    const float h = static_cast<float>(q.texture.height);
    const Rect local{
        {static_cast<float>(texels->left - 1), h - static_cast<float>(texels->bottom + 1)},
        {static_cast<float>(texels->right - texels->left + 2),
         static_cast<float>(texels->bottom - texels->top + 2)}};
    return intersection(boxOf(q, local, width, height), item.box);
}

}  // namespace

bool DrawItem::looksLike(const DrawItem& other) const {
    if (fill || other.fill) {
        return fill == other.fill && box == other.box;
    }
    return stamp == other.stamp && box == other.box && sameQuad(quad, other.quad);
}

void DrawList::addQuad(const Quad& quad, std::uint64_t key, std::uint64_t stamp,
                       const ChangeHistory* history) {
    DrawItem item;
    item.quad = quad;
    item.box = boxOf(quad, width_, height_);
    item.key = key;
    item.stamp = stamp;
    item.history = history;
    if (!item.box.empty() && !quad.texture.empty()) {
        items_.push_back(item);
    }
}

void DrawList::addFill(Color4B premultiplied, std::uint64_t key) {
    DrawItem item;
    item.fill = premultiplied;
    item.box = PixelRect::ofSize(width_, height_);
    item.key = key;
    if (pixel::pack(premultiplied) != 0 && !item.box.empty()) {
        items_.push_back(item);
    }
}

DrawList DrawList::part(std::size_t first, std::size_t end) const {
    DrawList list(width_, height_);
    end = std::min(end, items_.size());
    if (first < end) {
        list.items_.assign(items_.begin() + static_cast<std::ptrdiff_t>(first),
                           items_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return list;
}

PixelRegion changedRegion(const DrawList& before, const DrawList& after) {
    if (before.width() != after.width() || before.height() != after.height()) {
        return PixelRegion(unite(PixelRect::ofSize(before.width(), before.height()),
                                 PixelRect::ofSize(after.width(), after.height())));
    }
    // Keys are meant to be unique; where one is not, its extra items count as added or
    // removed, which only redraws more.
    std::unordered_map<std::uint64_t, std::size_t> earlier;
    earlier.reserve(before.items().size());
    for (std::size_t i = 0; i < before.items().size(); ++i) {
        earlier.emplace(before.items()[i].key, i);
    }
    std::vector<bool> matched(before.items().size(), false);
    PixelRegion changed;
    // An item drawn before one it used to be drawn after swaps places with it where they
    // overlap, which lies within its own box.
    std::size_t latest = 0;
    bool anyMatched = false;
    for (const DrawItem& item : after.items()) {
        const auto found = earlier.find(item.key);
        if (found == earlier.end() || matched[found->second]) {
            changed.add(item.box);
            continue;
        }
        const std::size_t index = found->second;
        matched[index] = true;
        const DrawItem& old = before.items()[index];
        const bool reordered = anyMatched && index < latest;
        if (reordered) {
            changed.add(item.box);
            changed.add(old.box);
        } else if (!item.looksLike(old)) {
            const std::optional<PixelRect> inPlace =
                changedInPlace(item, old, after.width(), after.height());
            if (inPlace) {
                changed.add(*inPlace);
            } else {
                changed.add(item.box);
                changed.add(old.box);
            }
        }
        latest = std::max(latest, index);
        anyMatched = true;
    }
    for (std::size_t i = 0; i < before.items().size(); ++i) {
        if (!matched[i]) {
            changed.add(before.items()[i].box);
        }
    }
    return changed;
}

namespace {

// What a band starts from before the items are drawn: the target as it is, a colour, or a
// copy of the pixels below.
struct Start {
    std::optional<Color4B> colour;
    const Framebuffer* below = nullptr;
};

// The pixels drawing the rectangle writes: its own when it starts from a colour or a copy,
// and each item's part of it.
long workIn(const DrawList& list, Start start, PixelRect area) {
    long pixels = start.colour || start.below != nullptr ? area.area() : 0;
    for (const DrawItem& item : list.items()) {
        pixels += intersection(item.box, area).area();
    }
    return pixels;
}

// One rectangle of the target, in bands: on the pool when the work pays for waking it.
void drawRect(Framebuffer& target, const DrawList& list, Start start, PixelRect area,
              BandPool& pool) {
    const int rows = area.bottom - area.top;
    const bool shared = pool.workers() > 1 && workIn(list, start, area) >= poolWorthPixels;
    const int bands =
        std::clamp(rows / minBandRows, 1,
                   std::max(shared ? pool.workers() * bandsPerWorker : 1, rows / cachedBandRows));
    const std::uint32_t background = start.colour ? pixel::premultiplied(*start.colour) : 0;
    const auto drawBand = [&](int band) {
        const PixelRect clip{area.left, area.top + rows * band / bands, area.right,
                             area.top + rows * (band + 1) / bands};
        for (int row = clip.top; row < clip.bottom; ++row) {
            std::uint32_t* pixels = target.row(row);
            if (start.below != nullptr) {
                const std::uint32_t* from = start.below->row(row);
                std::copy(from + clip.left, from + clip.right, pixels + clip.left);
            } else if (start.colour) {
                std::fill(pixels + clip.left, pixels + clip.right, background);
            }
        }
        for (const DrawItem& item : list.items()) {
            const PixelRect part = intersection(item.box, clip);
            if (part.empty()) {
                continue;
            }
            if (item.fill) {
                fillOver(target, *item.fill, part);
            } else {
                drawQuad(target, item.quad, part);
            }
        }
    };
    if (shared) {
        pool.run(bands, drawBand);
    } else {
        for (int band = 0; band < bands; ++band) {
            drawBand(band);
        }
    }
}

void drawRegion(Framebuffer& target, const DrawList& list, Start start,
                const std::optional<PixelRegion>& region, BandPool& pool) {
    const PixelRect whole = PixelRect::ofSize(target.width(), target.height());
    if (!region) {
        drawRect(target, list, start, whole, pool);
        return;
    }
    for (const PixelRect& rect : region->rects()) {
        const PixelRect area = intersection(rect, whole);
        if (!area.empty()) {
            drawRect(target, list, start, area, pool);
        }
    }
}

}  // namespace

void drawList(Framebuffer& target, const DrawList& list, std::optional<Color4B> clearTo,
              const std::optional<PixelRegion>& region, BandPool& pool) {
    drawRegion(target, list, {clearTo, nullptr}, region, pool);
}

void drawListOver(Framebuffer& target, const DrawList& list, const Framebuffer& below,
                  const std::optional<PixelRegion>& region, BandPool& pool) {
    if (below.width() != target.width() || below.height() != target.height()) {
        return;
    }
    drawRegion(target, list, {std::nullopt, &below}, region, pool);
}

}  // namespace engine::render
