// Scene generation for the benchmarks: pictures painted from soft-edged ellipses, placed
// from a fixed seed.
#include "bench_scenes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/render/draw.h"
#include "engine/render/pixel.h"
#include "engine/render/raster.h"
#include "engine/render/span_kernels.h"

namespace bench {
namespace {

using engine::Texture;

// A seeded stream of draws for the scene builders. The standard fixes the numbers mt19937 gives
// for a seed, and reducing them with % avoids the library distributions, whose results differ
// between implementations. All builders share one stream per scene, so an added or removed draw
// changes every value drawn after it.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    // Both ends are included: between(30, 250) is 30 + below(221), so 30 to 250.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Steps of a millionth from 0 to 0.999999; 1 itself is not reached.
    float unit() { return static_cast<float>(engine_() % 1000000) / 1e6f; }

  private:
    std::mt19937 engine_;
};

Texture blankPicture(int width, int height) {
    Texture t;
    t.width = width;
    t.height = height;
    // Zero is transparent black, so a texel that no ellipse touches stays clear.
    t.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return t;
}

// Paints a straight-alpha colour as an ellipse whose edge fades over `soft` pixels,
// source-over onto what is there.
void paintEllipse(Texture& t, float cx, float cy, float rx, float ry, float soft,
                  engine::Color4B colour) {
    // The box is clipped to the picture, with x1 and y1 exclusive, so an ellipse may hang over any
    // side. The texel writes below have no bounds check of their own and rely on this.
    const int x0 = std::max(0, static_cast<int>(cx - rx - soft));
    const int x1 = std::min(t.width, static_cast<int>(cx + rx + soft) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - ry - soft));
    const int y1 = std::min(t.height, static_cast<int>(cy + ry + soft) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            // Roughly how far inside the rim the pixel's centre lies, in units of the fade width.
            // The fade runs inward: with both radii 40 and soft 12, a point 34 from the centre
            // gets (1 - 34/40) * 40 / 12 = 0.5, and full cover starts 28 from the centre. In a
            // long ellipse the fade is wider along the longer axis.
            const float edge = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry) / soft;
            const float cover = std::clamp(edge, 0.f, 1.f);
            if (cover <= 0) {
                continue;
            }
            engine::Color4B c = colour;
            // Cover scales the straight alpha before premultiplying, so the colour channels shrink
            // along with it.
            c.a = static_cast<std::uint8_t>(static_cast<float>(colour.a) * cover);
            const std::uint32_t src = engine::pixel::premultiplied(c);
            std::uint32_t& dst = t.pixels[static_cast<std::size_t>(y) * t.width + x];
            // A run of one texel, blended onto what earlier ellipses left there, so the order of
            // the paintEllipse calls shows in the picture.
            engine::render::scalarKernels().drawTexels(&src, 1, {}, &dst);
        }
    }
}

// Only the three colour channels are drawn from rng. A braced list is evaluated left to right, so
// red, green and blue take their draws in that order.
engine::Color4B randomColour(Rng& rng, int alpha) {
    return {static_cast<std::uint8_t>(rng.below(256)), static_cast<std::uint8_t>(rng.below(256)),
            static_cast<std::uint8_t>(rng.below(256)), static_cast<std::uint8_t>(alpha)};
}

// Layer 0 is an opaque backdrop; the others are mostly clear with opaque and
// half-transparent shapes, like a patient, a tray and shading over it.
Texture layer(Rng& rng, int index) {
    Texture t = blankPicture(screenWidth, screenHeight);
    if (index == 0) {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                // The divisors keep the channels within a byte at this screen size: 767 / 3 and
                // 1023 / 4 are both 255, and blue runs from 128 to 191. A larger screen needs
                // other divisors.
                t.pixels[static_cast<std::size_t>(y) * screenWidth + x] = engine::pixel::pack(
                    static_cast<std::uint32_t>(x / 3), static_cast<std::uint32_t>(y / 4),
                    static_cast<std::uint32_t>(128 + (x ^ y) % 64), 255);
            }
        }
    }
    // Layer 0 gets these shapes too; painting over opaque texels leaves it opaque.
    for (int i = 0; i < 6; ++i) {
        const bool half = rng.below(3) == 0;
        paintEllipse(t, static_cast<float>(rng.below(screenWidth)),
                     static_cast<float>(rng.below(screenHeight)),
                     static_cast<float>(rng.between(60, 260)),
                     static_cast<float>(rng.between(60, 320)),
                     static_cast<float>(rng.between(2, 30)), randomColour(rng, half ? 120 : 255));
    }
    return t;
}

// The first ellipse touches all four sides, so the sprite's corners stay clear; the second adds a
// half-transparent patch off centre.
Texture spritePicture(Rng& rng, int width, int height) {
    Texture t = blankPicture(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    paintEllipse(t, w / 2, h / 2, w / 2, h / 2, 3, randomColour(rng, 255));
    paintEllipse(t, w / 3, h / 3, w / 5, h / 5, 4, randomColour(rng, 160));
    return t;
}

Texture screenPicture(Rng& rng) {
    Texture t = layer(rng, 0);
    t.name = "canvas snapshot";
    return t;
}

}  // namespace

// Pictures and placements are pushed in step, each placement with a picture of its own: layers at
// 0 to 5, sprites from 6. A picture pushed in between would break the 6 + i below.
Scene busyFrame() {
    Rng rng(20240611);
    Scene scene;
    for (int i = 0; i < 6; ++i) {
        scene.pictures.push_back(layer(rng, i));
        Placement p;
        p.picture = i;
        // Centred on the screen, a layer of screen size lands texel on pixel.
        p.x = screenWidth / 2.f;
        p.y = screenHeight / 2.f;
        scene.placements.push_back(p);
    }
    for (int i = 0; i < 250; ++i) {
        scene.pictures.push_back(spritePicture(rng, rng.between(30, 250), rng.between(30, 250)));
        Placement p;
        p.picture = 6 + i;
        p.x = static_cast<float>(rng.below(screenWidth));
        p.y = static_cast<float>(rng.below(screenHeight));
        // The remainders mix the cases. Turned sprites have an even i and scaled ones an odd i, so
        // none is both; scaled and faded ones differ modulo 3. Sprites 8 and 20 are both turned
        // and faded.
        if (i % 4 == 0) {
            p.rotation = static_cast<float>(rng.between(1, 359));
        }
        if (i % 6 == 1) {
            p.scale = 0.5f + 1.5f * rng.unit();
        }
        if (i % 3 == 2) {
            // Stops at 254, so that a faded sprite never ends up with the full opacity of 255.
            p.opacity = static_cast<std::uint8_t>(rng.between(40, 254));
        }
        scene.placements.push_back(p);
    }
    return scene;
}

Scene razorStroke() {
    Rng rng(1154);
    Scene scene;
    Texture stamp = blankPicture(80, 80);
    paintEllipse(stamp, 40, 40, 40, 40, 12, {0, 0, 0, 255});
    // The stamp must go in first: the placements below leave picture at its default 0, and
    // startPicture names the backdrop as 1.
    scene.pictures.push_back(std::move(stamp));
    scene.pictures.push_back(screenPicture(rng));
    scene.startPicture = 1;
    // A fast swipe: one stamp per design unit along the finger's path.
    const float fromX = 150, fromY = 300, toX = 600, toY = 700;
    for (int i = 0; i < 300; ++i) {
        // f stops at 299/300, just short of the end point. The path is about 602 units long, so
        // neighbouring stamps lie about 2 units apart and overlap heavily.
        const float f = static_cast<float>(i) / 300;
        Placement p;
        p.x = fromX + (toX - fromX) * f;
        p.y = fromY + (toY - fromY) * f;
        p.rotation = static_cast<float>(rng.below(360));
        // The zero factor drops the target's old value: a stamp's quad replaces what it covers,
        // clear corners included.
        p.blend = {engine::BlendFunc::srcAlpha, engine::BlendFunc::zero};
        scene.placements.push_back(p);
    }
    return scene;
}

// The first match wins, so a sprite both turned and scaled counts as turned, and a scaled
// full-screen picture as scaled. The placement's position is not looked at.
Reach reachOf(const Scene& scene, const Placement& p) {
    const Texture& picture = scene.pictures[static_cast<std::size_t>(p.picture)];
    if (p.rotation != 0) {
        return Reach::turned;
    }
    if (p.scale != 1) {
        return Reach::scaled;
    }
    if (picture.width == screenWidth && picture.height == screenHeight) {
        return Reach::layer;
    }
    // Assumes a whole-pixel centre: a picture 31 wide centred at x = 100 starts at 84.5, half a
    // texel off the pixel grid, while one 30 wide starts at 85.
    return picture.width % 2 != 0 || picture.height % 2 != 0 ? Reach::halfShifted : Reach::straight;
}

Scene onlyReached(const Scene& scene, Reach reach) {
    Scene part;
    // Old picture index to new one, -1 until the picture is first needed, so a picture shared by
    // several placements is copied once.
    std::vector<int> renumbered(scene.pictures.size(), -1);
    // Taken by value because the picture index is rewritten. reachOf has to see the old index, so
    // it is asked first. The part keeps the default startPicture of -1.
    for (Placement p : scene.placements) {
        if (reachOf(scene, p) != reach) {
            continue;
        }
        int& picture = renumbered[static_cast<std::size_t>(p.picture)];
        if (picture < 0) {
            picture = static_cast<int>(part.pictures.size());
            part.pictures.push_back(scene.pictures[static_cast<std::size_t>(p.picture)]);
        }
        p.picture = picture;
        part.placements.push_back(p);
    }
    return part;
}

engine::Affine transformOf(const Placement& p, const Texture& picture) {
    const float radians = p.rotation * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians) * p.scale, s = std::sin(radians) * p.scale;
    // Clockwise on screen in a y-up space.
    const engine::Affine turn{c, -s, s, c, p.x, p.y};
    // The right-hand factor acts first: the picture's centre moves to the origin, is turned and
    // scaled there, then lands on (p.x, p.y). For an 80 x 80 stamp, texel point (40, 40) ends
    // exactly at the placement's position.
    return turn * engine::Affine::translation(-static_cast<float>(picture.width) / 2,
                                              -static_cast<float>(picture.height) / 2);
}

// Draws over whatever the target holds. startPicture is not read here, so the caller has to put
// that picture into the target beforehand.
void drawScene(engine::Framebuffer& target, const Scene& scene) {
    for (const Placement& p : scene.placements) {
        const Texture& picture = scene.pictures[static_cast<std::size_t>(p.picture)];
        engine::Quad q;
        q.texture = picture;
        q.transform = transformOf(p, picture);
        q.opacity = p.opacity;
        q.blend = p.blend;
        engine::drawQuad(target, q);
    }
}

long coveredPixels(const Scene& scene) {
    long total = 0;
    for (const Placement& p : scene.placements) {
        const Texture& picture = scene.pictures[static_cast<std::size_t>(p.picture)];
        const engine::Affine t = transformOf(p, picture);
        const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
        // The corners go round the outline in order, not row by row.
        const engine::Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({w, h}),
                                         t.apply({0, h})};
        const engine::render::QuadCoverage coverage(corners, screenWidth, screenHeight);
        for (int row = coverage.rowBegin(); row < coverage.rowEnd(); ++row) {
            const engine::render::Span s = coverage.span(row);
            // Pixels under several quads count once for each, and clear texels count as well, so
            // this measures blending work rather than screen area. The max keeps a row with no
            // pixels from lowering the sum.
            total += std::max(0, s.end - s.begin);
        }
    }
    return total;
}

}  // namespace bench
