// Owner stamping: the rasterizer's coverage walk, then one nearest texel per pixel.
#include "engine/render/owners.h"

#include <algorithm>
#include <cmath>

#include "engine/render/raster.h"

namespace engine {

// Keeps one owner id per target pixel in a top-row-first array, which stamp writes and at reads.
// For each quad, stamp finds the covered pixels, maps their centres back through the inverse
// transform to a texel, and overwrites the id where that texel is opaque enough. There is no depth
// test, so callers must stamp in drawing order. Negative sizes become 0 before ids_ is sized,
// which relies on width_ and height_ being declared first.
OwnerBuffer::OwnerBuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      ids_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kNobody) {}

std::uint32_t OwnerBuffer::at(int x, int y) const {
    // Each axis is tested by itself, since x == width_ would otherwise index the first pixel of
    // the next row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kNobody;
    }
    return ids_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)];
}

int OwnerBuffer::stamp(const Quad& quad, std::uint32_t id, std::uint8_t minAlpha) {
    const TextureView& picture = quad.texture;
    // Opacity 0 has to leave here: with minAlpha 0 the test below would pass as 0 >= 0.
    if (picture.empty() || quad.opacity == 0 || quad.blend.dst != BlendFunc::oneMinusSrcAlpha) {
        return 0;
    }
    const Rect shown = quad.source.value_or(
        Rect{{0, 0}, {static_cast<float>(picture.width), static_cast<float>(picture.height)}});
    const float w = shown.size.width;
    const float h = shown.size.height;
    // Only the size of the shown part matters here; its offset is added when sampling.
    const Vec2 corners[4] = {quad.transform.apply({0, 0}), quad.transform.apply({w, 0}),
                             quad.transform.apply({w, h}), quad.transform.apply({0, h})};
    const render::QuadCoverage coverage(corners, width_, height_);
    if (coverage.empty()) {
        return 0;
    }
    const Affine toLocal = quad.transform.inverted();
    int marked = 0;
    for (int row = coverage.rowBegin(); row < coverage.rowEnd(); ++row) {
        const render::Span span = coverage.span(row);
        // Pixel centres in target space are y up from the bottom; one pixel right is one
        // step of the inverse's first column.
        const Vec2 start = toLocal.apply(
            {static_cast<float>(span.begin) + 0.5f, static_cast<float>(height_ - row) - 0.5f});
        const Vec2 step{toLocal.a, toLocal.b};
        for (int x = span.begin; x < span.end; ++x) {
            const float steps = static_cast<float>(x - span.begin);
            Vec2 local{start.x + step.x * steps, start.y + step.y * steps};
            local.x = quad.flipX ? w - local.x : local.x;
            local.y = quad.flipY ? h - local.y : local.y;
            // A centre on the far edge gives local.x == w, one texel too far for a whole picture,
            // so it is clamped back.
            const int tx = std::clamp(static_cast<int>(std::floor(shown.minX() + local.x)), 0,
                                      picture.width - 1);
            const int ty = std::clamp(static_cast<int>(std::floor(shown.minY() + local.y)), 0,
                                      picture.height - 1);
            // ty counts up from the bottom but rows are stored top first: with height 4, ty 0
            // reads row 3.
            const std::uint32_t texel =
                picture.pixels[static_cast<std::size_t>(picture.height - 1 - ty) *
                                   static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(tx)];
            // Bytes R, G, B, A in memory order.
            const auto alpha = static_cast<int>(reinterpret_cast<const std::uint8_t*>(&texel)[3]);
            // Both sides are scaled by 255 to avoid a rounding division: at opacity 128 and
            // minAlpha 128, alpha 255 passes (32640 >= 32640) and 254 fails.
            if (alpha * quad.opacity >= minAlpha * 255) {
                ids_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)] = id;
                ++marked;
            }
        }
    }
    return marked;
}

}  // namespace engine
