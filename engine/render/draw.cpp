// drawQuad and fillOver: per covered row (in tiles, for turned quads), sample or take
// texels straight, modulate by tint and opacity and blend, in one pass of the span kernels.
#include "engine/render/draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/render/pixel.h"
#include "engine/render/raster.h"
#include "engine/render/span_kernels.h"

namespace engine {
namespace {

using render::SpanBlend;
using render::SpanFinish;
using render::SpanKernels;

// Blends other than the ones with kernels go through a buffer of this many pixels.
constexpr int chunkPixels = 256;
// Texel indices are shifted into 16.16 fixed point.
constexpr int maxPictureSide = 32767;
// A turned picture is read along a slant, so drawn a whole row at a time every pixel would
// fetch cache lines of its own; a few rows at a time they are still there for the next row.
constexpr int tileRows = 8;
constexpr int tileColumns = 256;

// A texel coordinate as a linear function of the target column and row.
struct Linear {
    double perColumn = 0;
    double perRow = 0;
    double constant = 0;
    double at(int column, int row) const { return constant + perColumn * column + perRow * row; }
};

// 16.16 fixed point, rounded half up and wrapped to 32 bits like the samplers' own steps
// (they clamp afterwards). No std::floor: on plain x86-64 it is a library call, and this
// runs per row.
std::uint32_t toFixed(double texels) {
    const double scaled = std::clamp(texels * 65536.0 + 0.5, -0x1p62, 0x1p62);
    const auto truncated = static_cast<std::int64_t>(scaled);
    const std::int64_t rounded = truncated - (scaled < static_cast<double>(truncated) ? 1 : 0);
    return static_cast<std::uint32_t>(rounded);
}

bool isWhole(double x) {
    return std::floor(x) == x;
}

BlendFunc normalized(BlendFunc blend) {
    const auto known = [](int f) {
        return f == BlendFunc::zero || f == BlendFunc::one || f == BlendFunc::srcAlpha ||
               f == BlendFunc::oneMinusSrcAlpha;
    };
    return known(blend.src) && known(blend.dst) ? blend : BlendFunc{};
}

// The kernel blend for the pair, if it has one.
bool kernelBlend(BlendFunc blend, SpanBlend& kind) {
    if (blend == BlendFunc{}) {
        kind = SpanBlend::over;
    } else if (blend == BlendFunc{BlendFunc::srcAlpha, BlendFunc::zero}) {
        kind = SpanBlend::eraser;
    } else if (blend == BlendFunc{BlendFunc::one, BlendFunc::zero}) {
        kind = SpanBlend::copy;
    } else if (blend == BlendFunc{BlendFunc::zero, BlendFunc::oneMinusSrcAlpha}) {
        kind = SpanBlend::erase;
    } else {
        return false;
    }
    return true;
}

// Where a quad's pixels come from: its texels and the map from target pixel centres to
// sample points (texel centres on whole numbers, rows counted from the top).
struct Source {
    TextureView texture;
    int colMin = 0, colMax = 0, rowMin = 0, rowMax = 0;  // the shown texels, for clamping
    Linear u, v;
    bool straight = false;  // whole-texel translation: texels are copied without filtering
    bool turned = false;    // sample rows run along a slant through the picture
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
    s.turned = s.u.perRow != 0 || s.v.perColumn != 0;
    return s;
}

// A turned quad walks its picture in no order the hardware can foresee, so every cache
// line it misses stalls it on its own. Reading the shown texels once in order first, one
// load per cache line, lets the hardware stream them in ahead (prefetch instructions
// instead, all at once or spread over the tiles, measured no faster).
void fetchTexels(const Source& s) {
    constexpr int texelsPerLine = 16;
    std::uint32_t sum = 0;
    for (int row = s.rowMin; row <= s.rowMax; ++row) {
        const std::uint32_t* texels = s.texture.pixels + static_cast<long>(row) * s.texture.width;
        for (int col = s.colMin; col <= s.colMax + texelsPerLine - 1; col += texelsPerLine) {
            sum += texels[std::min(col, s.colMax)];
        }
    }
    // The sum only has to look used.
    asm volatile("" : : "r"(sum));
}

render::Span clipped(render::Span span, PixelRect clip) {
    return {std::max(span.begin, clip.left), std::min(span.end, clip.right)};
}

// Draws runs of one quad: `count` pixels from `column` of `row` into `dst`. Filtered runs
// are handed to the kernels a batch at a time; flush() draws what is left.
class RunPainter {
  public:
    // Sample points are stepped from the anchor column, so that a pixel's sample does not
    // depend on where its run begins.
    RunPainter(const Source& source, BlendFunc blend, std::uint32_t factors, int anchor)
        : s_(source), kernels_(render::activeKernels()), blend_(blend), anchor_(anchor) {
        finish_.factors = factors;
        hasKernel_ = kernelBlend(blend, finish_.blend);
        source_.texels = s_.texture.pixels;
        source_.stride = s_.texture.width;
        source_.uMin = s_.colMin << 16;
        source_.uMax = s_.colMax << 16;
        source_.vMin = s_.rowMin << 16;
        source_.vMax = s_.rowMax << 16;
        source_.du = toFixed(s_.u.perColumn);
        source_.dv = toFixed(s_.v.perColumn);
    }
    RunPainter(const RunPainter&) = delete;
    RunPainter& operator=(const RunPainter&) = delete;

    void operator()(int column, int row, int count, std::uint32_t* dst) {
        if (const std::uint32_t* texels = straightTexels(column, row, count)) {
            if (hasKernel_) {
                kernels_.drawTexels(texels, count, finish_, dst);
            } else {
                throughBuffer(count, dst, [&](int done, int n, std::uint32_t* out) {
                    kernels_.drawTexels(texels + done, n, copyFinish(), out);
                });
            }
            return;
        }
        const auto fromAnchor = static_cast<std::uint32_t>(column - anchor_);
        const std::uint32_t u = toFixed(s_.u.at(anchor_, row)) + fromAnchor * source_.du;
        const std::uint32_t v = toFixed(s_.v.at(anchor_, row)) + fromAnchor * source_.dv;
        if (hasKernel_) {
            // Filled in place: a copy of a run put together just before stalls the load.
            render::Run& run = batch_[batched_++];
            run.u = u;
            run.v = v;
            run.count = count;
            run.dst = dst;
            if (batched_ == batchRuns) {
                flush();
            }
            return;
        }
        throughBuffer(count, dst, [&](int done, int n, std::uint32_t* out) {
            const auto skip = static_cast<std::uint32_t>(done);
            const render::Run part{u + skip * source_.du, v + skip * source_.dv, n, out};
            kernels_.drawBilinear(source_, &part, 1, copyFinish());
        });
    }

    // The same `count` columns from `column` on in each row first .. end - 1, of a quad
    // that is not turned: its sample points step by the same amount from row to row.
    void rows(int column, int first, int end, int count, Framebuffer& target) {
        if (first >= end) {
            return;
        }
        const std::uint32_t* texels = straightTexels(column, first, count);
        if (texels != nullptr && hasKernel_ && straightTexels(column, end - 1, count) != nullptr) {
            // Whole rows of shown texels, one picture row further (or back) each time.
            const long step = static_cast<long>(s_.v.perRow) * s_.texture.width;
            for (int row = first; row < end; ++row, texels += step) {
                kernels_.drawTexels(texels, count, finish_, target.row(row) + column);
            }
            return;
        }
        // The kernels filter many rows at once in pieces of up to widestBatch columns, a
        // batch of runs at a time that all cover the same columns.
        const int pieces = (count + widestBatch - 1) / widestBatch;
        for (int piece = 0; piece < pieces; ++piece) {
            const int from = column + count * piece / pieces;
            const int to = column + count * (piece + 1) / pieces;
            for (int row = first; row < end; ++row) {
                (*this)(from, row, to - from, target.row(row) + from);
            }
            if (pieces > 1) {
                flush();
            }
        }
    }

    void flush() {
        if (batched_ > 0) {
            kernels_.drawBilinear(source_, batch_, batched_, finish_);
            batched_ = 0;
        }
    }

  private:
    static constexpr int batchRuns = 64;
    static constexpr int widestBatch = 512;

    // The texels a straight quad copies to the run, when all of them are shown ones.
    const std::uint32_t* straightTexels(int column, int row, int count) const {
        if (!s_.straight) {
            return nullptr;
        }
        const double texRow = s_.v.at(column, row);
        const double texCol = s_.u.at(column, row);
        if (texRow >= s_.rowMin && texRow <= s_.rowMax && texCol >= s_.colMin &&
            texCol + count - 1 <= s_.colMax) {
            return s_.texture.pixels + static_cast<long>(texRow) * s_.texture.width +
                   static_cast<long>(texCol);
        }
        return nullptr;
    }

    SpanFinish copyFinish() const { return {finish_.factors, SpanBlend::copy}; }

    // For a blend without a kernel: `fill(done, n, out)` puts the modulated source pixels
    // done .. done + n into out, which are then blended one by one.
    template <class Fill>
    void throughBuffer(int count, std::uint32_t* dst, Fill fill) const {
        alignas(32) std::uint32_t buffer[chunkPixels];
        for (int done = 0; done < count; done += chunkPixels) {
            const int n = std::min(chunkPixels, count - done);
            fill(done, n, buffer);
            render::blendGeneric(dst + done, buffer, n, blend_);
        }
    }

    const Source& s_;
    const SpanKernels& kernels_;
    BlendFunc blend_;
    int anchor_;
    SpanFinish finish_;
    bool hasKernel_ = false;
    render::BilinearSource source_;
    render::Run batch_[batchRuns];
    int batched_ = 0;
};

// The covered pixels of rows firstRow .. endRow - 1 within the clip's columns, tileRows rows at
// a time, in tiles of tileColumns columns counted from column 0.
void drawTiles(const render::QuadCoverage& coverage, int firstRow, int endRow, PixelRect clip,
               RunPainter& paint, Framebuffer& target) {
    render::Span spans[tileRows];
    render::QuadCoverage::Rows walk(coverage, firstRow);
    for (int top = firstRow; top < endRow; top += tileRows) {
        const int rows = std::min(tileRows, endRow - top);
        int left = INT_MAX, right = INT_MIN;
        for (int r = 0; r < rows; ++r) {
            spans[r] = clipped(walk.next(), clip);
            if (!spans[r].empty()) {
                left = std::min(left, spans[r].begin);
                right = std::max(right, spans[r].end);
            }
        }
        for (int x = left - left % tileColumns; x < right; x += tileColumns) {
            for (int r = 0; r < rows; ++r) {
                const int begin = std::max(spans[r].begin, x);
                const int end = std::min(spans[r].end, x + tileColumns);
                if (begin < end) {
                    paint(begin, top + r, end - begin, target.row(top + r) + begin);
                }
            }
        }
    }
}

}  // namespace

void drawQuad(Framebuffer& target, const Quad& quad) {
    drawQuad(target, quad, PixelRect::ofSize(target.width(), target.height()));
}

void drawQuad(Framebuffer& target, const Quad& quad, PixelRect clip) {
    const TextureView& tex = quad.texture;
    clip = intersection(clip, PixelRect::ofSize(target.width(), target.height()));
    if (tex.empty() || clip.empty() || tex.width > maxPictureSide || tex.height > maxPictureSide) {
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
    const int first = std::max(coverage.rowBegin(), clip.top);
    const int end = std::min(coverage.rowEnd(), clip.bottom);
    if (first >= end || t.determinant() == 0) {
        return;
    }
    const Source source = makeSource(quad, shown, target.height());
    const std::uint32_t factors = pixel::pack(
        pixel::mul255(quad.color.r, quad.opacity), pixel::mul255(quad.color.g, quad.opacity),
        pixel::mul255(quad.color.b, quad.opacity), quad.opacity);
    const float leftmost = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const int anchor = static_cast<int>(std::floor(std::clamp(leftmost, -1e9f, 1e9f)));
    RunPainter paint(source, blendFunc, factors, anchor);
    if (source.turned) {
        // Not for a picture shrunk a lot (its pixels read few of the texels), nor for a
        // small part of a quad (a band, a changed region).
        const double texels =
            (source.colMax - source.colMin + 1.0) * (source.rowMax - source.rowMin + 1.0);
        const double drawnShare =
            static_cast<double>(end - first) / (coverage.rowEnd() - coverage.rowBegin());
        if (texels <= 4 * drawnShare * std::fabs(static_cast<double>(t.determinant())) * w * h) {
            fetchTexels(source);
        }
        drawTiles(coverage, first, end, clip, paint, target);
        paint.flush();
        return;
    }
    render::QuadCoverage::Rows walk(coverage, first);
    if (const auto block = walk.block()) {
        const render::Span span = clipped(block->span, clip);
        if (!span.empty()) {
            paint.rows(span.begin, std::max(block->first, first), std::min(block->end, end),
                       span.end - span.begin, target);
        }
        paint.flush();
        return;
    }
    for (int row = first; row < end; ++row) {
        const render::Span span = clipped(walk.next(), clip);
        if (!span.empty()) {
            paint(span.begin, row, span.end - span.begin, target.row(row) + span.begin);
        }
    }
    paint.flush();
}

void fillOver(Framebuffer& target, Color4B premultiplied) {
    fillOver(target, premultiplied, PixelRect::ofSize(target.width(), target.height()));
}

void fillOver(Framebuffer& target, Color4B premultiplied, PixelRect clip) {
    const std::uint32_t colour = pixel::pack(premultiplied);
    clip = intersection(clip, PixelRect::ofSize(target.width(), target.height()));
    if (colour == 0 || clip.empty()) {
        return;
    }
    const SpanKernels& kernels = render::activeKernels();
    alignas(32) std::uint32_t run[chunkPixels];
    std::fill(run, run + chunkPixels, colour);
    for (int row = clip.top; row < clip.bottom; ++row) {
        std::uint32_t* pixels = target.row(row);
        if (premultiplied.a == 255) {
            std::fill(pixels + clip.left, pixels + clip.right, colour);
            continue;
        }
        for (int done = clip.left; done < clip.right; done += chunkPixels) {
            kernels.drawTexels(run, std::min(chunkPixels, clip.right - done), {}, pixels + done);
        }
    }
}

}  // namespace engine
