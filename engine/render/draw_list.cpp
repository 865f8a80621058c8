// Draw lists: boxes from corners, the difference of two frames, and banded drawing.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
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

// The target pixels an upright quad sets whatever lies below: those whose bilinear
// samples read only texels of its picture's opaque interior (and of its shown part), at
// full opacity with the default blend, a pixel in from each side for rounding. Empty for
// any other quad.
PixelRect coverOf(const Quad& quad, PixelRect box, int height) {
    const TexelRect& opaque = quad.texture.opaque;
    const Affine& t = quad.transform;
    if (opaque.empty() || quad.opacity != 255 || !(quad.blend == BlendFunc{}) || t.b != 0 ||
        t.c != 0 || t.a == 0 || t.d == 0) {
        return {};
    }
    const double texHeight = quad.texture.height;
    const Rect shown = quad.source.value_or(
        Rect{{0, 0}, {static_cast<float>(quad.texture.width), static_cast<float>(texHeight)}});
    // In the picture's own space (origin bottom left, y up): the interior within the shown
    // part.
    double left = std::max<double>(opaque.left, std::ceil(shown.minX()));
    double right = std::min<double>(opaque.right, std::floor(shown.maxX()));
    double bottom = std::max<double>(texHeight - opaque.bottom, std::ceil(shown.minY()));
    double top = std::min<double>(texHeight - opaque.top, std::floor(shown.maxY()));
    const auto isWhole = [](double v) { return std::floor(v) == v; };
    // Copied texel for texel (unit scale, moved by whole pixels): exactly its interior.
    // Otherwise filtered: a texel in from each side, so that a sample point inside reads only
    // its texels, and a pixel in from each side for rounding.
    const bool straight = t.a == 1 && t.d == 1 && !quad.flipX && !quad.flipY && isWhole(t.tx) &&
                          isWhole(t.ty) && isWhole(shown.minX()) && isWhole(shown.minY());
    if (!straight) {
        left += 1;
        right -= 1;
        bottom += 1;
        top -= 1;
    }
    if (right <= left || top <= bottom) {
        return {};
    }
    const double w = shown.size.width, h = shown.size.height;
    const auto localX = [&](double x) {
        return quad.flipX ? w - (x - shown.minX()) : x - shown.minX();
    };
    const auto localY = [&](double y) {
        return quad.flipY ? h - (y - shown.minY()) : y - shown.minY();
    };
    const double x0 = t.a * localX(left) + t.tx, x1 = t.a * localX(right) + t.tx;
    const double y0 = t.d * localY(bottom) + t.ty, y1 = t.d * localY(top) + t.ty;
    const double minX = std::min(x0, x1), maxX = std::max(x0, x1);
    const double minY = std::min(y0, y1), maxY = std::max(y0, y1);
    // Pixel (column, row) has its centre at (column + 0.5, height - 0.5 - row).
    const auto at = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    const int margin = straight ? 0 : 1;
    const PixelRect inside{
        at(std::ceil(minX - 0.5)) + margin, at(std::floor(height - 0.5 - maxY)) + 1 + margin,
        at(std::ceil(maxX - 0.5)) - margin, at(std::floor(height - 0.5 - minY)) + 1 - margin};
    const PixelRect cover = intersection(inside, box);
    return cover.empty() ? PixelRect{} : cover;
}

bool sameQuad(const Quad& a, const Quad& b) {
    const Affine& s = a.transform;
    const Affine& t = b.transform;
    return a.texture.pixels == b.texture.pixels && a.texture.serial == b.texture.serial &&
           a.texture.width == b.texture.width && a.texture.height == b.texture.height &&
           a.source == b.source && s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d &&
           s.tx == t.tx && s.ty == t.ty && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.color == b.color && a.opacity == b.opacity && a.blend == b.blend;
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
    item.cover = coverOf(quad, item.box, height_);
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
    if (premultiplied.a == 255) {
        item.cover = item.box;
    }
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

float largestMove(const DrawList& before, const DrawList& after) {
    constexpr float changedOtherwise = std::numeric_limits<float>::infinity();
    if (before.width() != after.width() || before.height() != after.height() ||
        before.items().size() != after.items().size()) {
        return changedOtherwise;
    }
    float largest = 0;
    for (std::size_t i = 0; i < after.items().size(); ++i) {
        const DrawItem& now = after.items()[i];
        const DrawItem& then = before.items()[i];
        if (now.key != then.key || now.fill || then.fill) {
            if (now.key != then.key || !now.looksLike(then)) {
                return changedOtherwise;
            }
            continue;
        }
        Quad moved = then.quad;
        moved.transform = now.quad.transform;
        if (now.stamp != then.stamp || !sameQuad(moved, now.quad)) {
            return changedOtherwise;
        }
        const float w = static_cast<float>(now.quad.texture.width);
        const float h = static_cast<float>(now.quad.texture.height);
        const Size shown = now.quad.source ? now.quad.source->size : Size{w, h};
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{shown.width, 0}, Vec2{0, shown.height},
                                  Vec2{shown.width, shown.height}}) {
            const Vec2 way = now.quad.transform.apply(corner) - then.quad.transform.apply(corner);
            largest = std::max(largest, way.length());
        }
    }
    return largest;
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

std::atomic<bool> removingHidden{true};

// A quad at opacity 0 blended with the target kept (times one, or times one minus a source
// alpha that is 0) changes no pixel: faded-out pictures stay in the list, for the changes.
bool leavesAsItIs(const DrawItem& item) {
    const int dst = item.quad.blend.dst;
    return !item.fill && item.quad.opacity == 0 &&
           (dst == BlendFunc::one || dst == BlendFunc::oneMinusSrcAlpha);
}

// A band's covers: the items that hide something in it, by index, and their part of it.
struct Cover {
    std::size_t item = 0;
    PixelRect rect;
};

// The part of an item's area that the covers after it leave to be drawn, as at most
// maxPieces rectangles (a cover that would cut it finer is not taken away).
class Visible {
  public:
    static constexpr std::size_t maxPieces = 8;

    Visible(PixelRect area, std::size_t item, const std::vector<Cover>& covers) {
        pieces_[0] = area;
        count_ = 1;
        for (const Cover& cover : covers) {
            if (cover.item > item) {
                takeAway(cover.rect);
            }
        }
    }
    const PixelRect* begin() const { return pieces_.data(); }
    const PixelRect* end() const { return pieces_.data() + count_; }

  private:
    void takeAway(PixelRect hidden) {
        std::array<PixelRect, maxPieces> kept;
        std::size_t n = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const PixelRect p = pieces_[i];
            const PixelRect h = intersection(p, hidden);
            if (h.empty()) {
                kept[n++] = p;
                continue;
            }
            // What is left of p around h: the rows above and below, the columns beside.
            const PixelRect around[4] = {{p.left, p.top, p.right, h.top},
                                         {p.left, h.bottom, p.right, p.bottom},
                                         {p.left, h.top, h.left, h.bottom},
                                         {h.right, h.top, p.right, h.bottom}};
            std::size_t left = 0;
            for (const PixelRect& a : around) {
                left += a.empty() ? 0 : 1;
            }
            if (n + left + (count_ - i - 1) > maxPieces) {
                return;  // too fine: this cover is drawn under
            }
            for (const PixelRect& a : around) {
                if (!a.empty()) {
                    kept[n++] = a;
                }
            }
        }
        pieces_ = kept;
        count_ = n;
    }

    std::array<PixelRect, maxPieces> pieces_;
    std::size_t count_ = 0;
};

// One rectangle of the target, in bands: on the pool when the work pays for waking it.
void drawRect(Framebuffer& target, const DrawList& list, Start start, PixelRect area,
              BandPool& pool) {
    const int rows = area.bottom - area.top;
    const bool shared = pool.workers() > 1 && workIn(list, start, area) >= poolWorthPixels;
    const int bands =
        std::clamp(rows / minBandRows, 1,
                   std::max(shared ? pool.workers() * bandsPerWorker : 1, rows / cachedBandRows));
    const std::uint32_t background = start.colour ? pixel::premultiplied(*start.colour) : 0;
    std::vector<Cover> areaCovers;
    const bool removing = removingHidden.load(std::memory_order_relaxed);
    if (removing) {
        for (std::size_t i = 0; i < list.items().size(); ++i) {
            const PixelRect rect = intersection(list.items()[i].cover, area);
            if (!rect.empty()) {
                areaCovers.push_back({i, rect});
            }
        }
    }
    const auto drawBand = [&](int band) {
        const PixelRect clip{area.left, area.top + rows * band / bands, area.right,
                             area.top + rows * (band + 1) / bands};
        std::vector<Cover> covers;
        for (const Cover& cover : areaCovers) {
            const PixelRect rect = intersection(cover.rect, clip);
            if (!rect.empty()) {
                covers.push_back({cover.item, rect});
            }
        }
        // The last item that covers the whole band hides the start and everything before.
        std::size_t first = 0;
        bool startHidden = false;
        for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
            if (it->rect == clip) {
                first = it->item;
                startHidden = true;
                break;
            }
        }
        for (int row = clip.top; row < clip.bottom && !startHidden; ++row) {
            std::uint32_t* pixels = target.row(row);
            if (start.below != nullptr) {
                const std::uint32_t* from = start.below->row(row);
                std::copy(from + clip.left, from + clip.right, pixels + clip.left);
            } else if (start.colour) {
                std::fill(pixels + clip.left, pixels + clip.right, background);
            }
        }
        for (std::size_t i = first; i < list.items().size(); ++i) {
            const DrawItem& item = list.items()[i];
            const PixelRect part = intersection(item.box, clip);
            if (part.empty() || (removing && leavesAsItIs(item))) {
                continue;
            }
            for (const PixelRect& piece : Visible(part, i, covers)) {
                if (item.fill) {
                    fillOver(target, *item.fill, piece);
                } else {
                    drawQuad(target, item.quad, piece);
                }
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

void setHiddenPixelRemoval(bool on) {
    removingHidden = on;
}

bool hiddenPixelRemoval() {
    return removingHidden;
}

void drawListOver(Framebuffer& target, const DrawList& list, const Framebuffer& below,
                  const std::optional<PixelRegion>& region, BandPool& pool) {
    if (below.width() != target.width() || below.height() != target.height()) {
        return;
    }
    drawRegion(target, list, {std::nullopt, &below}, region, pool);
}

}  // namespace engine::render
