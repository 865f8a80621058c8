// Every SIMD level gives the scalar reference's pixels, stage by stage and for whole
// scenes of random quads; random quads never touch pixels outside their bounds; drawing
// is repeatable.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/render/span_kernels.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render::BilinearRun;
using render::SpanKernels;

std::vector<const SpanKernels*> simdTables() {
    std::vector<const SpanKernels*> tables;
    if (bestSimdLevel() >= SimdLevel::sse2 && render::sse2Kernels() != nullptr) {
        tables.push_back(render::sse2Kernels());
    }
    if (bestSimdLevel() >= SimdLevel::avx2 && render::avx2Kernels() != nullptr) {
        tables.push_back(render::avx2Kernels());
    }
    return tables;
}

std::vector<std::uint32_t> noiseRun(test::Rng& rng, int count) {
    std::vector<std::uint32_t> run(static_cast<std::size_t>(count));
    // Stretches of clear and of opaque pixels, so the shortcuts for whole steps are taken.
    const std::uint32_t mode = rng() % 3;
    for (std::uint32_t& p : run) {
        p = mode == 0 ? 0 : mode == 1 ? (rng() | 0xFF000000u) : test::noisePixel(rng);
    }
    if (rng() % 4 == 0 && count > 0) {
        run[rng() % run.size()] = rng();  // not validly premultiplied: must still agree
    }
    return run;
}

TEST(SimdAgreement, BilinearSamplingMatchesTheReference) {
    test::Rng rng(2024);
    for (int trial = 0; trial < 3000; ++trial) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
        const Texture tex = test::noiseTexture(w, h, rng());
        const int c0 = static_cast<int>(rng() % w), r0 = static_cast<int>(rng() % h);
        BilinearRun run;
        run.texels = tex.pixels.data();
        run.stride = w;
        run.uMin = c0 << 16;
        run.uMax = (c0 + static_cast<int>(rng() % (w - c0))) << 16;
        run.vMin = r0 << 16;
        run.vMax = (r0 + static_cast<int>(rng() % (h - r0))) << 16;
        run.u = static_cast<std::uint32_t>((static_cast<int>(rng() % (w + 8)) - 4) << 16) +
                rng() % 65536;
        run.v = static_cast<std::uint32_t>((static_cast<int>(rng() % (h + 8)) - 4) << 16) +
                rng() % 65536;
        // Every third run moves one texel per pixel along a row, as a picture at a
        // fractional position does; every tenth wraps around with huge steps.
        const auto step = [&] {
            return trial % 10 == 0
                       ? rng()
                       : static_cast<std::uint32_t>(static_cast<int>(rng() % 262144) - 131072);
        };
        run.du = trial % 3 == 1 ? 65536 : step();
        run.dv = trial % 3 == 1 ? 0 : step();
        const int count = static_cast<int>(rng() % 70);
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(count)), got(expected);
        render::scalarKernels().sampleBilinear(run, count, expected.data());
        for (const SpanKernels* k : simdTables()) {
            k->sampleBilinear(run, count, got.data());
            ASSERT_EQ(got, expected) << "trial " << trial;
        }
    }
}

TEST(SimdAgreement, ModulateAndBlendsMatchTheReference) {
    test::Rng rng(77);
    for (int trial = 0; trial < 3000; ++trial) {
        const int count = static_cast<int>(rng() % 70);
        const std::vector<std::uint32_t> src = noiseRun(rng, count), dst = noiseRun(rng, count);
        const std::uint32_t factors = rng();
        const SpanKernels& ref = render::scalarKernels();
        std::vector<std::uint32_t> modulated = src, over = dst, erased = dst;
        ref.modulate(modulated.data(), count, factors);
        ref.blendOver(over.data(), src.data(), count);
        ref.blendEraser(erased.data(), src.data(), count);
        for (const SpanKernels* k : simdTables()) {
            std::vector<std::uint32_t> m = src, o = dst, e = dst;
            k->modulate(m.data(), count, factors);
            k->blendOver(o.data(), src.data(), count);
            k->blendEraser(e.data(), src.data(), count);
            ASSERT_EQ(m, modulated);
            ASSERT_EQ(o, over);
            ASSERT_EQ(e, erased);
        }
    }
}

TEST(SimdAgreement, FastBlendsMatchTheGenericFormula) {
    test::Rng rng(5);
    const std::vector<std::uint32_t> src = noiseRun(rng, 500), dst = noiseRun(rng, 500);
    std::vector<std::uint32_t> fast = dst, generic = dst;
    render::scalarKernels().blendOver(fast.data(), src.data(), 500);
    render::blendGeneric(generic.data(), src.data(), 500, {});
    EXPECT_EQ(fast, generic);
    fast = dst;
    generic = dst;
    render::scalarKernels().blendEraser(fast.data(), src.data(), 500);
    render::blendGeneric(generic.data(), src.data(), 500, {BlendFunc::srcAlpha, BlendFunc::zero});
    EXPECT_EQ(fast, generic);
}

// A random quad: any mix of turn, scale, skew and mirror, partly or wholly off the
// target, sometimes tiny or huge, with a random tint, opacity, blend and source part.
Quad randomQuad(test::Rng& rng, const std::vector<Texture>& pictures) {
    std::uniform_real_distribution<float> unit(0, 1);
    const Texture& tex = pictures[rng() % pictures.size()];
    Quad q;
    q.texture = tex;
    const float angle = unit(rng) * 6.3f;
    const float sx =
        (unit(rng) < 0.1f ? 0.01f : 0.2f + 3 * unit(rng)) * (rng() % 5 == 0 ? -1.f : 1.f);
    const float sy = rng() % 7 == 0 ? 40 * unit(rng) : 0.2f + 3 * unit(rng);
    const float skew = rng() % 3 == 0 ? unit(rng) - 0.5f : 0;
    const Affine turn{std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle), 0, 0};
    const Affine shape{sx, 0, skew * sx, sy, 0, 0};
    q.transform = Affine::translation(unit(rng) * 120 - 30, unit(rng) * 100 - 25) * turn * shape;
    if (rng() % 4 == 0) {
        q.transform =
            Affine::translation(std::round(unit(rng) * 80 - 20), std::round(unit(rng) * 70 - 20));
    }
    q.flipX = rng() % 3 == 0;
    q.flipY = rng() % 3 == 0;
    if (rng() % 3 == 0) {
        q.source = Rect{{unit(rng) * static_cast<float>(tex.width) - 2,
                         unit(rng) * static_cast<float>(tex.height) - 2},
                        {unit(rng) * static_cast<float>(tex.width) + 1,
                         unit(rng) * static_cast<float>(tex.height) + 1}};
    }
    if (rng() % 3 == 0) {
        q.color = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                   static_cast<std::uint8_t>(rng())};
    }
    if (rng() % 3 == 0) {
        q.opacity = static_cast<std::uint8_t>(rng());
    }
    const int factors[] = {0, 1, 770, 771};
    if (rng() % 2 == 0) {
        q.blend = {factors[rng() % 4], factors[rng() % 4]};
    }
    return q;
}

std::vector<Texture> randomPictures(std::uint32_t seed) {
    test::Rng rng(seed);
    std::vector<Texture> pictures;
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {17, 5}, {33, 40}, {64, 64}};
    for (const auto& s : sizes) {
        pictures.push_back(test::noiseTexture(s[0], s[1], rng()));
    }
    return pictures;
}

TEST(SimdAgreement, RandomScenesGiveTheSamePixelsAtEveryLevel) {
    const std::vector<Texture> pictures = randomPictures(9);
    test::Rng rng(31);
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<Quad> quads;
        for (int i = 0; i < 25; ++i) {
            quads.push_back(randomQuad(rng, pictures));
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

TEST(Bounds, RandomQuadsTouchNothingOutsideTheirBoundingBox) {
    const std::vector<Texture> pictures = randomPictures(10);
    test::Rng rng(32);
    for (int trial = 0; trial < 400; ++trial) {
        Quad q = randomQuad(rng, pictures);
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
    const std::vector<Texture> pictures = randomPictures(11);
    test::Rng rng(33);
    std::vector<Quad> quads;
    for (int i = 0; i < 60; ++i) {
        quads.push_back(randomQuad(rng, pictures));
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
