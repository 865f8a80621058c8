// Drawn parts from the pictures' alpha, measured when a tool is let go (a picture is
// sampled at most about 40000 times, well under a millisecond).
#include "app/tool_sight.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"

namespace carewynd {

using engine::Rect;
using engine::Vec2;

namespace {

Rect screen() {
    return {{0, 0}, engine::Director::shared().winSize()};
}

// The opaque texels' box in the picture's own space (texels, origin bottom left).
Rect opaqueTexels(const engine::Texture& picture) {
    int x0 = picture.width, x1 = -1, y0 = picture.height, y1 = -1;
    for (int row = 0; row < picture.height; ++row) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t texel = picture.pixels[static_cast<std::size_t>(row) *
                                                           static_cast<std::size_t>(picture.width) +
                                                       static_cast<std::size_t>(x)];
            // Bytes R, G, B, A in memory order.
            if (reinterpret_cast<const std::uint8_t*>(&texel)[3] >= 128) {
                const int y = picture.height - 1 - row;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < x0) {
        return {};
    }
    return {{static_cast<float>(x0), static_cast<float>(y0)},
            {static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)}};
}

float area(const Rect& r) {
    return std::max(r.size.width, 0.0f) * std::max(r.size.height, 0.0f);
}

}  // namespace

Rect drawnScreenBox(const engine::Sprite& sprite) {
    const engine::Affine toScreen = sprite.nodeToWorldTransform();
    const engine::TexturePtr& picture = sprite.texture();
    const Rect local = picture ? opaqueTexels(*picture) : Rect{};
    if (area(local) <= 0) {
        return {toScreen.apply({0, 0}), {0, 0}};
    }
    return toScreen.applyToRect(local);
}

bool toolInSight(const engine::Sprite& tool, std::span<const Rect> covers) {
    const engine::TexturePtr& picture = tool.texture();
    if (!picture || picture->empty()) {
        return false;
    }
    // Opaque texels sampled on a grid of at most about 40000 points, each standing for the
    // screen area of stride x stride texels.
    const int stride = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(picture->width) *
                                                              picture->height / 40000)));
    const engine::Affine toScreen = tool.nodeToWorldTransform();
    const float cell = std::abs(toScreen.determinant()) * static_cast<float>(stride * stride);
    const Rect bounds = screen();
    float total = 0;
    float seen = 0;
    for (int row = 0; row < picture->height; row += stride) {
        for (int x = 0; x < picture->width; x += stride) {
            const std::uint32_t texel =
                picture->pixels[static_cast<std::size_t>(row) *
                                    static_cast<std::size_t>(picture->width) +
                                static_cast<std::size_t>(x)];
            if (reinterpret_cast<const std::uint8_t*>(&texel)[3] < 128) {
                continue;
            }
            total += cell;
            const Vec2 at = toScreen.apply(
                {static_cast<float>(x) + 0.5f, static_cast<float>(picture->height - row) - 0.5f});
            const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Rect& cover) {
                return area(cover) > 0 && cover.containsPoint(at);
            });
            if (bounds.containsPoint(at) && !covered) {
                seen += cell;
            }
        }
    }
    // Less than a third of a tool in view reads as gone: a stick at the screen's edge is
    // not a tool a child would think to pick up.
    const float enough = total / 3;
    return total > 0 && seen >= enough;
}

void pullOntoScreen(engine::Sprite& sprite) {
    const Rect drawn = drawnScreenBox(sprite);
    const Rect bounds = screen();
    const auto shiftInto = [](float low, float high, float boundLow, float boundHigh) {
        if (high - low > boundHigh - boundLow) {
            return (boundLow + boundHigh) / 2 - (low + high) / 2;
        }
        return low < boundLow ? boundLow - low : high > boundHigh ? boundHigh - high : 0.0f;
    };
    const Vec2 shift{shiftInto(drawn.minX(), drawn.maxX(), bounds.minX(), bounds.maxX()),
                     shiftInto(drawn.minY(), drawn.maxY(), bounds.minY(), bounds.maxY())};
    if (shift.x == 0 && shift.y == 0) {
        return;
    }
    // The shift is in screen units; the parent may be scaled (a zoomed scene).
    const engine::Node* parent = sprite.parent();
    if (!parent) {
        sprite.setPosition(sprite.position() + shift);
        return;
    }
    const Vec2 at = parent->convertToWorldSpace(sprite.position());
    sprite.setPosition(parent->convertToNodeSpace(at + shift));
}

}  // namespace carewynd
