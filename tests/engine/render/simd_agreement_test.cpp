// Every SIMD level gives the scalar reference's pixels, run by run and for whole scenes of
// random quads; random quads never touch pixels outside their bounds; drawing is
// repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "engine/render/span_kernels.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render::BilinearSource;
using render::Run;
using render::SpanBlend;
using render::SpanFinish;
using render::SpanKernels;

struct SimdTable {
    const char* name;
    const SpanKernels* kernels;
};

// The SIMD levels built and run here.
std::vector<SimdTable> simdTables() {
    std::vector<SimdTable> tables;
    for (const auto& [level, table] :
         {std::pair{SimdLevel::sse2, SimdTable{"sse2", render::sse2Kernels()}},
          std::pair{SimdLevel::avx2, SimdTable{"avx2", render::avx2Kernels()}},
          std::pair{SimdLevel::avx512, SimdTable{"avx512", render::avx512Kernels()}}}) {
        if (bestSimdLevel() >= level && table.kernels != nullptr) {
            tables.push_back(table);
        }
    }
    return tables;
}

std::vector<std::uint32_t> noiseRun(test::Rng& rng, int count) {
    std::vector<std::uint32_t> run(static_cast<std::size_t>(count));
    // Stretches of clear and of opaque pixels, as sprites have them.
    const std::uint32_t mode = rng() % 3;
    for (std::uint32_t& p : run) {
        p = mode == 0 ? 0 : mode == 1 ? (rng() | 0xFF000000u) : test::noisePixel(rng);
    }
    if (rng() % 4 == 0 && count > 0) {
        run[rng() % run.size()] = rng();  // not validly premultiplied: must still agree
    }
    return run;
}

// Every finish the kernels have: no modulation or a random one, with each blend.
std::vector<SpanFinish> finishes(test::Rng& rng) {
    std::vector<SpanFinish> all;
    for (SpanBlend blend :
         {SpanBlend::over, SpanBlend::eraser, SpanBlend::copy, SpanBlend::erase}) {
        all.push_back({0xFFFFFFFFu, blend});
        all.push_back({rng(), blend});
    }
    return all;
}

// A source showing part of a noise picture, stepping in any direction, and runs over it
// starting anywhere (also off the picture).
struct RandomRuns {
    BilinearSource source;
    std::vector<Run> runs;
    std::vector<std::vector<std::uint32_t>> targets;
};

RandomRuns randomRuns(test::Rng& rng, const Texture& tex, int trial) {
    const int w = tex.width, h = tex.height;
    const int c0 = static_cast<int>(rng() % w), r0 = static_cast<int>(rng() % h);
    RandomRuns r;
    BilinearSource& s = r.source;
    s.texels = tex.pixels.data();
    s.stride = w;
    s.uMin = c0 << 16;
    s.uMax = (c0 + static_cast<int>(rng() % (w - c0))) << 16;
    s.vMin = r0 << 16;
    s.vMax = (r0 + static_cast<int>(rng() % (h - r0))) << 16;
    // Every third source moves one texel per pixel along a row, as a picture at a
    // fractional position does, every third other one along a row at another speed; every
    // tenth wraps around with huge steps.
    const auto step = [&] {
        return trial % 10 == 0
                   ? rng()
                   : static_cast<std::uint32_t>(static_cast<int>(rng() % 262144) - 131072);
    };
    s.du = trial % 3 == 1 ? 65536 : step();
    s.dv = trial % 3 == 0 ? step() : 0;
    const int n = 1 + static_cast<int>(rng() % 5);
    r.targets.resize(static_cast<std::size_t>(n));
    for (auto& target : r.targets) {
        target = noiseRun(rng, static_cast<int>(rng() % 150));
        Run run;
        run.u = static_cast<std::uint32_t>((static_cast<int>(rng() % (w + 8)) - 4) << 16) +
                rng() % 65536;
        run.v = static_cast<std::uint32_t>((static_cast<int>(rng() % (h + 8)) - 4) << 16) +
                rng() % 65536;
        // Now and then on whole texels one way, as pictures moved by whole texels one way
        // and by a fraction the other are.
        if (rng() % 4 == 0) {
            (rng() % 2 == 0 ? run.u : run.v) &= 0xFFFF0000u;
        }
        run.count = static_cast<int>(target.size());
        r.runs.push_back(run);
    }
    // Now and then rows of one quad: the same columns, further down.
    if (n > 1 && rng() % 3 == 0) {
        for (std::size_t i = 1; i < r.runs.size(); ++i) {
            r.runs[i].u = r.runs[0].u;
            r.runs[i].count = r.runs[0].count;
            r.targets[i].resize(r.targets[0].size(), 0x80402010u);
        }
    }
    return r;
}

TEST(SimdAgreement, FilteredRunsMatchTheReferenceWithEveryFinish) {
    test::Rng rng(2024);
    for (int trial = 0; trial < 3000; ++trial) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
        const Texture tex = test::noiseTexture(w, h, rng());
        RandomRuns r = randomRuns(rng, tex, trial);
        // Draws the runs into copies of their targets.
        const auto draw = [&](const SpanKernels& k, const SpanFinish& finish) {
            std::vector<std::vector<std::uint32_t>> out = r.targets;
            for (std::size_t i = 0; i < out.size(); ++i) {
                r.runs[i].dst = out[i].data();
            }
            k.drawBilinear(r.source, r.runs.data(), static_cast<int>(r.runs.size()), finish);
            return out;
        };
        for (const SpanFinish& finish : finishes(rng)) {
            const auto expected = draw(render::scalarKernels(), finish);
            for (const SimdTable& table : simdTables()) {
                ASSERT_EQ(draw(*table.kernels, finish), expected)
                    << table.name << " trial " << trial << " blend "
                    << static_cast<int>(finish.blend) << " factors " << finish.factors;
            }
        }
    }
}

TEST(SimdAgreement, TexelRunsMatchTheReferenceWithEveryFinish) {
    test::Rng rng(77);
    for (int trial = 0; trial < 3000; ++trial) {
        const int count = static_cast<int>(rng() % 70);
        const std::vector<std::uint32_t> src = noiseRun(rng, count), dst = noiseRun(rng, count);
        for (const SpanFinish& finish : finishes(rng)) {
            std::vector<std::uint32_t> expected = dst;
            render::scalarKernels().drawTexels(src.data(), count, finish, expected.data());
            for (const SimdTable& table : simdTables()) {
                std::vector<std::uint32_t> got = dst;
                table.kernels->drawTexels(src.data(), count, finish, got.data());
                ASSERT_EQ(got, expected) << table.name << " trial " << trial;
            }
        }
    }
}

TEST(SimdAgreement, KernelBlendsMatchTheGenericFormula) {
    test::Rng rng(5);
    const std::vector<std::uint32_t> src = noiseRun(rng, 500), dst = noiseRun(rng, 500);
    const std::pair<SpanBlend, BlendFunc> pairs[] = {
        {SpanBlend::over, {}},
        {SpanBlend::eraser, {BlendFunc::srcAlpha, BlendFunc::zero}},
        {SpanBlend::copy, {BlendFunc::one, BlendFunc::zero}},
        {SpanBlend::erase, {BlendFunc::zero, BlendFunc::oneMinusSrcAlpha}},
    };
    for (const auto& [kernel, blend] : pairs) {
        std::vector<std::uint32_t> fast = dst, generic = dst;
        render::scalarKernels().drawTexels(src.data(), 500, {0xFFFFFFFFu, kernel}, fast.data());
        render::blendGeneric(generic.data(), src.data(), 500, blend);
        EXPECT_EQ(fast, generic) << blend.src << ", " << blend.dst;
    }
}

TEST(SimdAgreement, RandomScenesGiveTheSamePixelsAtEveryLevel) {
    const std::vector<Texture> pictures = test::randomPictures(9);
    test::Rng rng(31);
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<Quad> quads;
        for (int i = 0; i < 25; ++i) {
            quads.push_back(test::randomQuad(rng, pictures));
        }
        std::vector<std::uint32_t> reference;
        test::forEachSimdLevel([&](SimdLevel level) {
            Framebuffer fb = test::noiseFramebuffer(97, 75, 1);
            for (const Quad& q : quads) {
                drawQuad(fb, q);
            }
            if (level == SimdLevel::scalar) {
                reference = test::pixelsOf(fb);
            } else {
                ASSERT_EQ(test::pixelsOf(fb), reference) << "scene " << scene;
            }
        });
    }
}

// Sprites as scenes place them, each in plain view, clipped, and over the target's edges:
// every SIMD level gives the scalar pixels.
TEST(SimdAgreement, PlacedSpritesGiveTheSamePixelsAtEveryLevel) {
    struct Placement {
        const char* what;
        float x, y;  // where the picture's bottom-left corner goes
        float degrees = 0, scale = 1;
        std::uint8_t opacity = 255;
    };
    const Placement placements[] = {
        {"whole pixels", 20, 15},
        {"half a pixel across", 20.5f, 15},
        {"half a pixel down", 20, 15.5f},
        {"half a pixel both ways", 20.5f, 15.5f},
        {"half a pixel across, faded", 20.5f, 15, 0, 1, 130},
        {"a third of a pixel across", 20.33f, 15},
        {"turned a little", 30, 10, 7},
        {"turned a quarter and a bit", 60, 10, 97},
        {"turned and faded", 40, 12, 200, 1, 90},
        {"shrunk", 20.25f, 15, 0, 0.6f},
        {"grown", 10.5f, 5, 0, 1.9f},
        {"grown and turned", 40, 20, 33, 1.5f},
    };
    // The clips: everything, a band through the middle, and a thin strip at the left.
    const PixelRect clips[] = {{0, 0, 97, 75}, {0, 30, 97, 41}, {3, 0, 9, 75}};
    // In plain view, and pushed past each edge of the target.
    const Vec2 pushes[] = {{0, 0}, {-40, 0}, {60, 0}, {0, -30}, {0, 50}};
    const Texture picture = test::noiseTexture(33, 28, 8);
    for (const Placement& p : placements) {
        for (const Vec2 push : pushes) {
            for (const PixelRect clip : clips) {
                Quad q;
                q.texture = picture;
                q.opacity = p.opacity;
                const float radians = p.degrees * 3.14159265f / 180;
                const float c = std::cos(radians) * p.scale, s = std::sin(radians) * p.scale;
                q.transform = Affine{c, -s, s, c, p.x + push.x, p.y + push.y};
                std::vector<std::uint32_t> reference;
                test::forEachSimdLevel([&](SimdLevel level) {
                    Framebuffer fb = test::noiseFramebuffer(97, 75, 4);
                    drawQuad(fb, q, clip);
                    if (level == SimdLevel::scalar) {
                        reference = test::pixelsOf(fb);
                    } else {
                        ASSERT_EQ(test::pixelsOf(fb), reference)
                            << p.what << " pushed by " << push.x << ", " << push.y
                            << " clipped to rows " << clip.top << ".." << clip.bottom;
                    }
                });
            }
        }
    }
}

TEST(Bounds, RandomQuadsTouchNothingOutsideTheirBoundingBox) {
    const std::vector<Texture> pictures = test::randomPictures(10);
    test::Rng rng(32);
    for (int trial = 0; trial < 400; ++trial) {
        Quad q = test::randomQuad(rng, pictures);
        q.blend = {BlendFunc::one, BlendFunc::zero};  // writes even clear texels
        Framebuffer fb = test::noiseFramebuffer(61, 47, 2);
        const std::vector<std::uint32_t> before = test::pixelsOf(fb);
        drawQuad(fb, q);
        const Size shown = q.source ? q.source->size
                                    : Size{static_cast<float>(q.texture.width),
                                           static_cast<float>(q.texture.height)};
        const Rect box = q.transform.applyToRect({{0, 0}, shown});
        for (int row = 0; row < 47; ++row) {
            for (int x = 0; x < 61; ++x) {
                const Vec2 centre{static_cast<float>(x) + 0.5f, 46.5f - static_cast<float>(row)};
                const Rect grown{{box.minX() - 0.01f, box.minY() - 0.01f},
                                 {box.size.width + 0.02f, box.size.height + 0.02f}};
                if (!grown.containsPoint(centre)) {
                    ASSERT_EQ(fb.row(row)[x], before[row * 61 + x]) << "trial " << trial;
                }
            }
        }
    }
}

TEST(Determinism, TheSameSceneDrawsTheSamePixelsEveryTime) {
    const std::vector<Texture> pictures = test::randomPictures(11);
    test::Rng rng(33);
    std::vector<Quad> quads;
    for (int i = 0; i < 60; ++i) {
        quads.push_back(test::randomQuad(rng, pictures));
    }
    const auto draw = [&] {
        Framebuffer fb = test::noiseFramebuffer(80, 60, 3);
        for (const Quad& q : quads) {
            drawQuad(fb, q);
        }
        fillOver(fb, {0, 0, 0, 90});
        return test::pixelsOf(fb);
    };
    EXPECT_EQ(draw(), draw());
}

}  // namespace
}  // namespace engine
