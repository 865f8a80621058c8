// Draw lists turned into the WebGL2 drawer's vertices, draw calls and picture uploads.
#include "platform/web/gpu_renderer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/render/pixel.h"

// clang-format off
// The drawer reads pictures and vertices straight from the module's memory. The page
// says which renderer it uses, on the console.
EM_JS(int, carewynd_gpu_start, (), {
    const drawer = Module.carewyndRenderer !== "cpu" && typeof GlDrawer !== "undefined"
        ? new GlDrawer(Module.canvas, () => HEAPU8, !!Module.carewyndTimed) : null;
    Module.carewyndUsing = drawer && drawer.start() ? "gpu" : "cpu";
    if (Module.carewyndUsing === "gpu") {
        Module.carewyndGpu = drawer;
        console.info("carewynd: frames drawn by the GPU (WebGL2)");
        return 1;
    }
    console.info(Module.carewyndRenderer === "cpu"
        ? "carewynd: frames drawn on the CPU (asked for)"
        : "carewynd: frames drawn on the CPU (this browser has no WebGL2)");
    return 0;
});
// 0: the drawing buffer holds the last frame; 1: it was handed away (it starts blank);
// 2: the GL context was lost and came back (no pictures either).
EM_JS(int, carewynd_gpu_state, (), {
    return Module.carewyndGpu.takeState();
});
EM_JS(void, carewynd_gpu_upload, (int id, const void* pixels, int width, int height, int left,
                                  int top, int right, int bottom, int isNew), {
    Module.carewyndGpu.upload(id, pixels, width, height, left, top, right, bottom, isNew !== 0);
});
EM_JS(void, carewynd_gpu_forget, (int id), {
    Module.carewyndGpu.forget(id);
});
EM_JS(void, carewynd_gpu_draw, (int width, int height, const float* vertices, int quads,
                                const int* draws, int drawCount, int left, int top, int right,
                                int bottom), {
    Module.carewyndGpu.draw(width, height, vertices, quads, draws, drawCount,
                            left, top, right, bottom);
});
// clang-format on

namespace web {
namespace {

using engine::BlendFunc;
using engine::PixelRect;
using engine::render::DrawItem;
using engine::render::DrawList;

constexpr int kFloatsPerVertex = 18;
constexpr int kIntsPerDraw = 5;
// A picture left out of this many frames gives its GPU memory back (it is uploaded again
// if it returns).
constexpr std::uint64_t kUnusedFrames = 600;

// A few texels spread over the picture: memory freed and taken by another picture of the
// same size almost always reads differently there.
std::uint32_t fingerprintOf(const engine::TextureView& texture) {
    const long count = static_cast<long>(texture.width) * texture.height;
    std::uint32_t hash = 2166136261u;
    for (long i = 0; i < 16; ++i) {
        hash = (hash ^ texture.pixels[i * (count - 1) / 15]) * 16777619u;
    }
    return hash;
}

// The sprite blend constants as the drawer's GL factors; unknown pairs are the default.
BlendFunc normalized(BlendFunc blend) {
    const auto known = [](int f) {
        return f == BlendFunc::zero || f == BlendFunc::one || f == BlendFunc::srcAlpha ||
               f == BlendFunc::oneMinusSrcAlpha;
    };
    return known(blend.src) && known(blend.dst) ? blend : BlendFunc{};
}

}  // namespace

bool GpuRenderer::start() {
    return carewynd_gpu_start() != 0;
}

void GpuRenderer::upload(const Picture& picture, const std::uint32_t* pixels, PixelRect texels) {
    const bool isNew = texels == PixelRect::ofSize(picture.width, picture.height);
    carewynd_gpu_upload(picture.id, pixels, picture.width, picture.height, texels.left, texels.top,
                        texels.right, texels.bottom, isNew ? 1 : 0);
}

int GpuRenderer::pictureFor(const DrawItem& item) {
    const engine::TextureView& texture = item.quad.texture;
    const PixelRect whole = PixelRect::ofSize(texture.width, texture.height);
    auto found = pictures_.find(texture.pixels);
    if (found != pictures_.end()) {
        Picture& known = found->second;
        if (known.width == texture.width && known.height == texture.height) {
            if (known.stamp != item.stamp) {
                // Changed in place (a canvas): only the texels it says, when it knows.
                const auto changed =
                    item.history ? item.history->changedSince(known.stamp) : std::nullopt;
                const PixelRect part = changed ? intersection(*changed, whole) : whole;
                if (!part.empty()) {
                    carewynd_gpu_upload(known.id, texture.pixels, known.width, known.height,
                                        part.left, part.top, part.right, part.bottom, 0);
                }
                known.stamp = item.stamp;
                known.fingerprint = fingerprintOf(texture);
            } else if (known.fingerprint != fingerprintOf(texture)) {
                upload(known, texture.pixels, whole);
                known.fingerprint = fingerprintOf(texture);
            }
            known.lastUsed = frames_;
            return known.id;
        }
        carewynd_gpu_forget(known.id);
        pictures_.erase(found);
    }
    Picture picture{nextId_++,  texture.width,          texture.height,
                    item.stamp, fingerprintOf(texture), frames_};
    upload(picture, texture.pixels, whole);
    pictures_.emplace(texture.pixels, picture);
    return picture.id;
}

void GpuRenderer::keepInUse(const DrawItem& item) {
    if (!item.fill) {
        const auto found = pictures_.find(item.quad.texture.pixels);
        if (found != pictures_.end()) {
            found->second.lastUsed = frames_;
        }
    }
}

void GpuRenderer::forgetUnused() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frames_ - it->second.lastUsed > kUnusedFrames) {
            carewynd_gpu_forget(it->second.id);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Corners snapped to 1/256 pixel, as the CPU's coverage snaps them.
float snapped(float x) {
    return static_cast<float>(std::round(static_cast<double>(x) * 256.0) / 256.0);
}

// A texel coordinate as a function of the target pixel (y up), about a point of the quad
// so that the GPU's floats keep their precision.
struct TexelMap {
    double perX = 0, perY = 0, atOrigin = 0;
};

}  // namespace

// Four vertices: the target pixel (y up); a point of the quad and the texel coordinates
// (texel i spans i .. i + 1, rows from the top) as they change from it in x and y, so that
// the GPU finds each pixel centre's sample point from the pixel itself, as the CPU does;
// the shown texels' centres the sample is clamped to; and the tint and opacity factors,
// as drawQuad has them.
void GpuRenderer::addQuad(const DrawItem& item) {
    const engine::Quad& q = item.quad;
    const double texWidth = q.texture.width;
    const double texHeight = q.texture.height;
    const engine::Rect shown = q.source.value_or(
        engine::Rect{{0, 0}, {static_cast<float>(texWidth), static_cast<float>(texHeight)}});
    const double w = shown.size.width, h = shown.size.height;
    const double left = shown.minX(), bottom = shown.minY();
    const auto clampTo = [](double x, double hi) {
        return static_cast<float>(std::clamp(x, 0.0, hi));
    };
    const float colMin = clampTo(std::floor(shown.minX()), texWidth - 1);
    const float colMax = clampTo(std::ceil(shown.maxX()) - 1, texWidth - 1);
    const float rowMin = clampTo(texHeight - std::ceil(shown.maxY()), texHeight - 1);
    const float rowMax = clampTo(texHeight - 1 - std::floor(shown.minY()), texHeight - 1);
    const auto factor = [&](std::uint8_t channel) {
        return static_cast<float>(engine::pixel::mul255(channel, q.opacity)) / 255.0f;
    };
    const float colour[4] = {factor(q.color.r), factor(q.color.g), factor(q.color.b),
                             static_cast<float>(q.opacity) / 255.0f};
    // The inverse of the quad's transform, in double, then the flips and the shown part.
    const engine::Affine& t = q.transform;
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    if (det == 0) {
        return;
    }
    const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
    const double itx = (static_cast<double>(t.c) * t.ty - static_cast<double>(t.d) * t.tx) / det;
    const double ity = (static_cast<double>(t.b) * t.tx - static_cast<double>(t.a) * t.ty) / det;
    const engine::Vec2 origin = t.apply({0, 0});
    const double ox = snapped(origin.x), oy = snapped(origin.y);
    const double lx = ia * ox + ic * oy + itx, ly = ib * ox + id * oy + ity;
    const double sx = q.flipX ? -1 : 1, sy = q.flipY ? -1 : 1;
    const TexelMap u{sx * ia, sx * ic, left + (q.flipX ? w - lx : lx)};
    const TexelMap v{-sy * ib, -sy * id, texHeight - bottom - (q.flipY ? h - ly : ly)};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const engine::Vec2 corners[4] = {{0, 0}, {fw, 0}, {fw, fh}, {0, fh}};
    for (const engine::Vec2 local : corners) {
        const engine::Vec2 at = t.apply(local);
        const float vertex[kFloatsPerVertex] = {snapped(at.x),
                                                snapped(at.y),
                                                static_cast<float>(ox),
                                                static_cast<float>(oy),
                                                static_cast<float>(u.perX),
                                                static_cast<float>(u.perY),
                                                static_cast<float>(u.atOrigin),
                                                static_cast<float>(v.perX),
                                                static_cast<float>(v.perY),
                                                static_cast<float>(v.atOrigin),
                                                colMin + 0.5f,
                                                rowMin + 0.5f,
                                                colMax + 0.5f,
                                                rowMax + 0.5f,
                                                colour[0],
                                                colour[1],
                                                colour[2],
                                                colour[3]};
        vertices_.insert(vertices_.end(), vertex, vertex + kFloatsPerVertex);
    }
}

void GpuRenderer::addFill(engine::Color4B premultiplied, PixelRect box, int targetHeight) {
    const auto x = [](int column) { return static_cast<float>(column); };
    const auto y = [&](int row) { return static_cast<float>(targetHeight - row); };
    const engine::Vec2 corners[4] = {{x(box.left), y(box.bottom)},
                                     {x(box.right), y(box.bottom)},
                                     {x(box.right), y(box.top)},
                                     {x(box.left), y(box.top)}};
    const float colour[4] = {premultiplied.r / 255.0f, premultiplied.g / 255.0f,
                             premultiplied.b / 255.0f, premultiplied.a / 255.0f};
    for (const engine::Vec2 at : corners) {
        // The drawer's white texel, whatever the pixel.
        const float vertex[kFloatsPerVertex] = {
            at.x, at.y, 0,    0,    0,    0,         0.5f,      0,         0,
            0.5f, 0.5f, 0.5f, 0.5f, 0.5f, colour[0], colour[1], colour[2], colour[3]};
        vertices_.insert(vertices_.end(), vertex, vertex + kFloatsPerVertex);
    }
}

void GpuRenderer::endBatch(int picture, BlendFunc blend) {
    const int quads = static_cast<int>(vertices_.size() / (4 * kFloatsPerVertex));
    if (quads > batchStart_) {
        const std::int32_t draw[kIntsPerDraw] = {picture, blend.src, blend.dst, batchStart_,
                                                 quads - batchStart_};
        draws_.insert(draws_.end(), draw, draw + kIntsPerDraw);
    }
    batchStart_ = quads;
}

void GpuRenderer::present(const DrawList& list) {
    const int state = carewynd_gpu_state();
    if (state == 2) {
        pictures_.clear();  // every picture is uploaded again
    }
    if (state != 0) {
        shown_ = {};
    }
    const int width = list.width();
    const int height = list.height();
    const PixelRect whole = PixelRect::ofSize(width, height);
    PixelRect redraw = whole;
    if (shown_.width() == width && shown_.height() == height) {
        const engine::PixelRegion changed = engine::render::changedRegion(shown_, list);
        PixelRect bounds;
        for (const PixelRect& rect : changed.rects()) {
            bounds = unite(bounds, intersection(rect, whole));
        }
        // A GPU draws the whole frame about as fast as most of it: only small changes pay.
        redraw = bounds.area() * 2 > whole.area() ? whole : bounds;
    }
    ++frames_;
    if (!redraw.empty()) {
        vertices_.clear();
        draws_.clear();
        batchStart_ = 0;
        int batchPicture = -1;
        BlendFunc batchBlend;
        for (const DrawItem& item : list.items()) {
            if (intersection(item.box, redraw).empty()) {
                keepInUse(item);
                continue;
            }
            const int picture = item.fill ? 0 : pictureFor(item);
            const BlendFunc blend = item.fill ? BlendFunc{} : normalized(item.quad.blend);
            if (picture != batchPicture || blend != batchBlend) {
                endBatch(batchPicture, batchBlend);
                batchPicture = picture;
                batchBlend = blend;
            }
            if (item.fill) {
                addFill(*item.fill, item.box, height);
            } else {
                addQuad(item);
            }
        }
        endBatch(batchPicture, batchBlend);
        carewynd_gpu_draw(width, height, vertices_.data(),
                          static_cast<int>(vertices_.size() / (4 * kFloatsPerVertex)),
                          draws_.data(), static_cast<int>(draws_.size() / kIntsPerDraw),
                          redraw.left, redraw.top, redraw.right, redraw.bottom);
    }
    if (redraw.empty()) {
        for (const DrawItem& item : list.items()) {
            keepInUse(item);
        }
    }
    forgetUnused();
    shown_ = list;
}

}  // namespace web
