// drawQuad and fillOver: per covered row, sample (or take texels straight), modulate by
// tint and opacity, then blend, in chunks that fit a small stack buffer.
#include "engine/render/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/pixel.h"
#include "engine/render/raster.h"
#include "engine/render/span_kernels.h"

namespace engine {
namespace {

using render::BilinearRun;
using render::SpanKernels;

constexpr int chunkPixels = 256;
// Texel indices are shifted into 16.16 fixed point.
constexpr int maxPictureSide = 32767;

// A texel coordinate as a linear function of the target column and row.
struct Linear {
    double perColumn = 0;
    double perRow = 0;
    double constant = 0;
    double at(int column, int row) const { return constant + perColumn * column + perRow * row; }
};

// 16.16 fixed point, rounded half up; far-off values are clamped (the sampler clamps them
// again anyway). No std::floor: on plain x86-64 it is a library call, and this runs per row.
std::uint32_t toFixed(double texels) {
    const double scaled = std::clamp(texels * 65536.0 + 0.5, -1073741824.0, 1073741824.0);
    const auto truncated = static_cast<std::int32_t>(scaled);
    const std::int32_t rounded = truncated - (scaled < truncated ? 1 : 0);
    return static_cast<std::uint32_t>(rounded);
}

bool isWhole(double x) {
    return std::floor(x) == x;
}

enum class BlendKind { over, eraser, copy, generic };

BlendFunc normalized(BlendFunc blend) {
    const auto known = [](int f) {
        return f == BlendFunc::zero || f == BlendFunc::one || f == BlendFunc::srcAlpha ||
               f == BlendFunc::oneMinusSrcAlpha;
    };
    return known(blend.src) && known(blend.dst) ? blend : BlendFunc{};
}

BlendKind kindOf(BlendFunc blend) {
    if (blend == BlendFunc{}) {
        return BlendKind::over;
    }
    if (blend == BlendFunc{BlendFunc::srcAlpha, BlendFunc::zero}) {
        return BlendKind::eraser;
    }
    if (blend == BlendFunc{BlendFunc::one, BlendFunc::zero}) {
        return BlendKind::copy;
    }
    return BlendKind::generic;
}

struct Blender {
    const SpanKernels& kernels;
    BlendKind kind;
    BlendFunc blend;

    void operator()(std::uint32_t* dst, const std::uint32_t* src, int count) const {
        switch (kind) {
            case BlendKind::over:
                kernels.blendOver(dst, src, count);
                break;
            case BlendKind::eraser:
                kernels.blendEraser(dst, src, count);
                break;
            case BlendKind::copy:
                std::memcpy(dst, src, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
                break;
            case BlendKind::generic:
                render::blendGeneric(dst, src, count, blend);
                break;
        }
    }
};

// Where a quad's pixels come from: its texels and the map from target pixel centres to
// sample points (texel centres on whole numbers, rows counted from the top).
struct Source {
    TextureView texture;
    int colMin = 0, colMax = 0, rowMin = 0, rowMax = 0;  // the shown texels, for clamping
    Linear u, v;
    bool straight = false;  // whole-texel translation: texels are copied without filtering
};

Source makeSource(const Quad& quad, const Rect& shown, int targetHeight) {
    const TextureView& tex = quad.texture;
    Source s;
    s.texture = tex;
    const auto clampCol = [&](double c) {
        return static_cast<int>(std::clamp(c, 0.0, tex.width - 1.0));
    };
    const auto clampRow = [&](double r) {
        return static_cast<int>(std::clamp(r, 0.0, tex.height - 1.0));
    };
    const double left = shown.minX(), right = shown.maxX();
    const double bottom = shown.minY(), top = shown.maxY();
    const double texHeight = tex.height;
    s.colMin = clampCol(std::floor(left));
    s.colMax = clampCol(std::ceil(right) - 1);
    s.rowMin = clampRow(texHeight - std::ceil(top));
    s.rowMax = clampRow(texHeight - 1 - std::floor(bottom));

    // Inverse of the quad's transform, in double.
    const Affine& t = quad.transform;
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
    const double itx = (static_cast<double>(t.c) * t.ty - static_cast<double>(t.d) * t.tx) / det;
    const double ity = (static_cast<double>(t.b) * t.tx - static_cast<double>(t.a) * t.ty) / det;
    // Pixel (column, row) has its centre at x = column + 0.5, y = height - 0.5 - row.
    const double yTop = targetHeight - 0.5;
    const Linear lx{ia, -ic, ia * 0.5 + ic * yTop + itx};
    const Linear ly{ib, -id, ib * 0.5 + id * yTop + ity};
    const double sx = quad.flipX ? -1 : 1;
    const double sy = quad.flipY ? -1 : 1;
    const double w = shown.size.width, h = shown.size.height;
    s.u = {sx * lx.perColumn, sx * lx.perRow, sx * lx.constant + (quad.flipX ? w : 0) + left - 0.5};
    s.v = {-sy * ly.perColumn, -sy * ly.perRow,
           texHeight - bottom - 0.5 - (quad.flipY ? h : 0) - sy * ly.constant};
    s.straight = s.u.perColumn == 1 && s.u.perRow == 0 && s.v.perColumn == 0 &&
                 std::fabs(s.v.perRow) == 1 && isWhole(s.u.constant) && isWhole(s.v.constant);
    return s;
}

// A turned quad walks its picture across the rows, where the hardware sees no pattern to
// fetch ahead; asking for every cache line of the shown texels up front lets the fetches
// overlap instead of stalling one by one.
void prefetchTexels(const Source& s) {
    constexpr int texelsPerLine = 16;
    for (int row = s.rowMin; row <= s.rowMax; ++row) {
        const std::uint32_t* texels = s.texture.pixels + static_cast<long>(row) * s.texture.width;
        for (int col = s.colMin; col <= s.colMax + texelsPerLine - 1; col += texelsPerLine) {
            __builtin_prefetch(texels + std::min(col, s.colMax));
        }
    }
}

// Blends `count` pixels starting at `column` of `row` from the source into `dst`.
void drawRun(const Source& s, const SpanKernels& kernels, const Blender& blend,
             std::uint32_t factors, int column, int row, int count, std::uint32_t* dst) {
    const bool modulated = factors != 0xFFFFFFFFu;
    if (s.straight) {
        const double texRow = s.v.at(column, row);
        const double texCol = s.u.at(column, row);
        if (texRow >= s.rowMin && texRow <= s.rowMax && texCol >= s.colMin &&
            texCol + count - 1 <= s.colMax) {
            const std::uint32_t* texels = s.texture.pixels +
                                          static_cast<long>(texRow) * s.texture.width +
                                          static_cast<long>(texCol);
            if (!modulated) {
                blend(dst, texels, count);
                return;
            }
            alignas(32) std::uint32_t scratch[chunkPixels];
            for (int done = 0; done < count; done += chunkPixels) {
                const int n = std::min(chunkPixels, count - done);
                std::memcpy(scratch, texels + done,
                            sizeof(std::uint32_t) * static_cast<std::size_t>(n));
                kernels.modulate(scratch, n, factors);
                blend(dst + done, scratch, n);
            }
            return;
        }
    }
    BilinearRun run;
    run.texels = s.texture.pixels;
    run.stride = s.texture.width;
    run.uMin = s.colMin << 16;
    run.uMax = s.colMax << 16;
    run.vMin = s.rowMin << 16;
    run.vMax = s.rowMax << 16;
    run.u = toFixed(s.u.at(column, row));
    run.v = toFixed(s.v.at(column, row));
    run.du = toFixed(s.u.perColumn);
    run.dv = toFixed(s.v.perColumn);
    alignas(32) std::uint32_t scratch[chunkPixels];
    for (int done = 0; done < count; done += chunkPixels) {
        const int n = std::min(chunkPixels, count - done);
        kernels.sampleBilinear(run, n, scratch);
        if (modulated) {
            kernels.modulate(scratch, n, factors);
        }
        blend(dst + done, scratch, n);
        run.u += run.du * chunkPixels;
        run.v += run.dv * chunkPixels;
    }
}

}  // namespace

void drawQuad(Framebuffer& target, const Quad& quad) {
    const TextureView& tex = quad.texture;
    if (tex.empty() || target.empty() || tex.width > maxPictureSide ||
        tex.height > maxPictureSide) {
        return;
    }
    const Rect shown = quad.source.value_or(
        Rect{{0, 0}, {static_cast<float>(tex.width), static_cast<float>(tex.height)}});
    if (!(shown.size.width > 0 && shown.size.height > 0)) {
        return;
    }
    const BlendFunc blendFunc = normalized(quad.blend);
    // A fully faded source adds nothing; only destination factors other than "keep" act.
    if (quad.opacity == 0 &&
        (blendFunc.dst == BlendFunc::one || blendFunc.dst == BlendFunc::oneMinusSrcAlpha)) {
        return;
    }
    const Affine& t = quad.transform;
    const float w = shown.size.width, h = shown.size.height;
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({w, h}), t.apply({0, h})};
    const render::QuadCoverage coverage(corners, target.width(), target.height());
    if (coverage.empty() || t.determinant() == 0) {
        return;
    }
    const Source source = makeSource(quad, shown, target.height());
    if (source.u.perRow != 0 || source.v.perColumn != 0) {
        prefetchTexels(source);
    }
    const SpanKernels& kernels = render::activeKernels();
    const Blender blend{kernels, kindOf(blendFunc), blendFunc};
    const std::uint32_t factors = pixel::pack(
        pixel::mul255(quad.color.r, quad.opacity), pixel::mul255(quad.color.g, quad.opacity),
        pixel::mul255(quad.color.b, quad.opacity), quad.opacity);
    for (int row = coverage.rowBegin(); row < coverage.rowEnd(); ++row) {
        const render::Span span = coverage.span(row);
        if (!span.empty()) {
            drawRun(source, kernels, blend, factors, span.begin, row, span.end - span.begin,
                    target.row(row) + span.begin);
        }
    }
}

void fillOver(Framebuffer& target, Color4B premultiplied) {
    const std::uint32_t colour = pixel::pack(premultiplied);
    if (colour == 0 || target.empty()) {
        return;
    }
    std::uint32_t* pixels = target.pixels();
    const std::size_t total = static_cast<std::size_t>(target.width()) * target.height();
    if (premultiplied.a == 255) {
        std::fill(pixels, pixels + total, colour);
        return;
    }
    alignas(32) std::uint32_t run[chunkPixels];
    std::fill(run, run + chunkPixels, colour);
    const SpanKernels& kernels = render::activeKernels();
    for (std::size_t done = 0; done < total; done += chunkPixels) {
        const int n = static_cast<int>(std::min<std::size_t>(chunkPixels, total - done));
        kernels.blendOver(pixels + done, run, n);
    }
}

}  // namespace engine
