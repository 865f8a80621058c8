// Draw lists: a frame drawn in bands or in pieces equals one drawn whole, and the region
// two frames differ in holds every change.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/image/opaque_interior.h"
#include "engine/render/draw_list.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render::BandPool;
using render::DrawList;

// Fixed frame size for the band, piece, hidden-pixel and in-place tests; the tests that place
// small squares use a 100 x 100 target of their own.
constexpr int width = 300, height = 260;

// The generator is seeded afresh on each call, so one seed and one set of pictures give the same
// frame again. The quads take keys 1 to 80 and the fill takes 1000, so no two items share a key.
DrawList randomFrame(std::uint32_t seed, const std::vector<Texture>& pictures) {
    test::Rng rng(seed);
    DrawList list(width, height);
    for (std::uint64_t key = 1; key <= 80; ++key) {
        Quad q = test::randomQuad(rng, pictures);
        // Spread over the whole target, the big ones across many bands.
        q.transform = Affine{2.5f, 0, 0, 2.5f, 0, 0} * q.transform;
        list.addQuad(q, key);
        // The translucent fill goes between quads 40 and 41, so it has to tint the lower half of
        // the list and leave the upper half alone, in whatever bands or pieces the frame is drawn.
        if (key == 40) {
            list.addFill({0, 0, 30, 90}, 1000);
        }
    }
    return list;
}

TEST(BandPool, RunsEveryBandOnceFrameAfterFrameAndReturnsWhenAllAreDone) {
    BandPool pool(3);
    for (int frame = 0; frame < 300; ++frame) {
        // The count cycles through 1 to 40: frame 0 has a single band, fewer than the 3 the pool
        // is built with, frame 39 has 40, and frame 40 starts again at 1.
        const int bands = 1 + frame % 40;
        // The counters live only for this frame and the bands reach them by reference, so run()
        // must not return while a band is still working.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
        pool.run(bands, [&](int band) {
            // Uneven bands, so that the threads finish out of turn.
            if (band % 7 == 0) {
                std::this_thread::yield();
            }
            runs[static_cast<std::size_t>(band)].fetch_add(1);
        });
        for (int band = 0; band < bands; ++band) {
            // A skipped band would leave 0 here and one handed out twice would leave 2. Reading
            // straight after run() also catches a return before the last band is done.
            ASSERT_EQ(runs[static_cast<std::size_t>(band)].load(), 1)
                << "band " << band << " of frame " << frame;
        }
    }
}

TEST(DrawList, AFrameDrawnInBandsOnSeveralThreadsOrPieceByPieceEqualsOneDrawnWhole) {
    const std::vector<Texture> pictures = test::randomPictures(21);
    BandPool one(1), four(4);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const DrawList list = randomFrame(seed, pictures);
        Framebuffer whole(width, height);
        render::drawList(whole, list, Color4B{0, 0, 0, 255}, std::nullopt, one);
        // Starting from noise instead of a blank target means that a pixel no band writes keeps
        // its noise and fails the comparison.
        Framebuffer banded = test::noiseFramebuffer(width, height, seed);
        render::drawList(banded, list, Color4B{0, 0, 0, 255}, std::nullopt, four);
        ASSERT_EQ(test::pixelsOf(banded), test::pixelsOf(whole)) << "seed " << seed;

        // Scribbled over in odd rectangles, each redrawn on its own.
        test::Rng rng(seed);
        for (int piece = 0; piece < 12; ++piece) {
            // The corner lies inside the target and each side is at least 1, so a piece is never
            // empty, but it may stick out: left 299 plus 120 gives a right edge of 419 on a target
            // 300 wide. The region is passed on unclipped on purpose of that case.
            const int left = static_cast<int>(rng() % width),
                      top = static_cast<int>(rng() % height);
            const PixelRect rect{left, top, left + 1 + static_cast<int>(rng() % 120),
                                 top + 1 + static_cast<int>(rng() % 100)};
            const Framebuffer noise = test::noiseFramebuffer(width, height, rng());
            // Only the scribbling is clipped to the target here, since writing past a row's end
            // would leave the framebuffer's pixels.
            for (int row = rect.top; row < std::min(rect.bottom, height); ++row) {
                for (int x = rect.left; x < std::min(rect.right, width); ++x) {
                    banded.row(row)[x] = noise.row(row)[x];
                }
            }
            PixelRegion region(rect);
            // A second rectangle makes the region more than one box. For a piece at left 100, top
            // 90 it spans columns 50 to 79 and rows 30 to 49, pixels that were not scribbled on
            // and must come out unchanged when drawn again.
            region.add({rect.left / 2, rect.top / 3, rect.left / 2 + 30, rect.top / 3 + 20});
            render::drawList(banded, list, Color4B{0, 0, 0, 255}, region, piece % 2 ? four : one);
        }
        // Compared once after all twelve pieces, so noise left behind by one piece shows up unless
        // a later piece happened to redraw it.
        ASSERT_EQ(test::pixelsOf(banded), test::pixelsOf(whole)) << "seed " << seed;
    }
}

// Noise pictures with an opaque block somewhere inside, and a wholly opaque one, their
// opaque interiors found as the texture cache finds them.
std::vector<Texture> partlyOpaquePictures(std::uint32_t seed) {
    std::vector<Texture> pictures = test::randomPictures(seed);
    pictures.push_back(test::solidTexture(40, 30, {200, 120, 40, 255}));
    test::Rng rng(seed);
    for (Texture& t : pictures) {
        const int left = static_cast<int>(rng() % static_cast<std::uint32_t>(t.width));
        const int top = static_cast<int>(rng() % static_cast<std::uint32_t>(t.height));
        // The limit draws a new random number for every row, so the block may stop up to two rows
        // short of the bottom. A block that starts on the last row can even turn out empty.
        for (int row = top; row < t.height - static_cast<int>(rng() % 3); ++row) {
            for (int col = left; col < t.width; ++col) {
                // Raises the alpha byte to 255 and keeps the colour bits, so the block is opaque
                // but still noisy, and a wrongly placed pixel remains visible.
                t.pixels[static_cast<std::size_t>(row) * t.width + col] |= 0xff000000u;
            }
        }
        // Has to come after the alpha is raised; an interior found earlier would not know about
        // the block.
        t.opaque = findOpaqueInterior(t);
    }
    return pictures;
}

// Each list is drawn with removal off and then on, from equal starting pixels, once over a plain
// colour and once over a kept picture within a region. The two settings must agree pixel for
// pixel.
TEST(DrawList, PixelsThatOpaquePicturesHideAreLeftOutWithoutChangingTheFrame) {
    const std::vector<Texture> pictures = partlyOpaquePictures(5);
    BandPool four(4);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        test::Rng rng(seed);
        DrawList list(width, height);
        for (std::uint64_t key = 1; key <= 80; ++key) {
            Quad q = test::randomQuad(rng, pictures);
            q.transform = Affine{2.5f, 0, 0, 2.5f, 0, 0} * q.transform;
            if (key % 2 == 0) {  // half of them plain, so that many hide something
                q.opacity = 255;
                q.blend = {};
            }
            list.addQuad(q, key);
            if (key == 60) {
                // Being opaque and above the first 60 quads, this fill hides them all, while the
                // last 20 are still drawn over it.
                list.addFill({0, 0, 0, 255}, 1000);  // the darkest moment of a fade
            }
        }
        long covered = 0;
        for (const render::DrawItem& item : list.items()) {
            covered += item.cover.area();
        }
        // Keeps the comparison below from passing on frames with little to hide: the covers must
        // add up to more than 300 x 260 = 78000 pixels, the size of the whole target.
        ASSERT_GT(covered, width * height) << "seed " << seed;

        const Framebuffer below = test::noiseFramebuffer(width, height, seed);
        Framebuffer everything[2], leftOut[2];
        for (const bool removing : {false, true}) {
            render::setHiddenPixelRemoval(removing);
            Framebuffer(&into)[2] = removing ? leftOut : everything;
            // Both passes start from the same noise, so a pixel that is left out though nothing
            // hides it keeps that noise in one result only and shows as a difference.
            into[0] = test::noiseFramebuffer(width, height, seed + 7);
            render::drawList(into[0], list, Color4B{0, 0, 0, 255}, std::nullopt, four);
            into[1] = Framebuffer(width, height);
            render::drawListOver(into[1], list, below, PixelRegion({20, 30, 250, 200}), four);
        }
        // The switch outlives the call that sets it. The last pass already leaves removal on;
        // setting it here keeps later tests independent of the loop's order.
        render::setHiddenPixelRemoval(true);
        EXPECT_EQ(test::pixelsOf(leftOut[0]), test::pixelsOf(everything[0])) << "seed " << seed;
        EXPECT_EQ(test::pixelsOf(leftOut[1]), test::pixelsOf(everything[1])) << "seed " << seed;
    }
}

// Pixels of the rectangle the region holds (its rectangles never overlap).
long overlap(const PixelRegion& region, PixelRect rect) {
    long total = 0;
    for (const PixelRect& r : region.rects()) {
        total += intersection(r, rect).area();
    }
    return total;
}

TEST(PixelRegion, HoldsEveryRectangleAddedInAFewThatNeverOverlap) {
    test::Rng rng(5);
    for (int trial = 0; trial < 50; ++trial) {
        PixelRegion region;
        std::vector<PixelRect> added;
        for (int i = 0; i < 1 + trial % 12; ++i) {
            const int left = static_cast<int>(rng() % 500), top = static_cast<int>(rng() % 500);
            added.push_back({left, top, left + 1 + static_cast<int>(rng() % 80),
                             top + 1 + static_cast<int>(rng() % 80)});
            region.add(added.back());
        }
        ASSERT_LE(region.rects().size(), PixelRegion::maxRects);
        for (const PixelRect& r : added) {
            // Equality means the whole rectangle is held: a missing pixel would make the sum
            // smaller, and a pixel held twice would make it larger.
            ASSERT_EQ(overlap(region, r), r.area()) << "trial " << trial;
        }
        long sum = 0;
        for (const PixelRect& r : region.rects()) {
            sum += overlap(region, r);
        }
        // Each rectangle meets itself in full and counts pixels shared with others again. Two of
        // 100 pixels sharing 5 would give 105 + 105 = 210, more than the 200 they have between
        // them.
        ASSERT_EQ(sum, region.area()) << "overlapping rectangles in trial " << trial;
    }
}

// A 10 x 10 picture placed at (x, y) of the target (y up).
Quad square(const Texture& picture, float x, float y) {
    Quad q;
    q.texture = picture;
    q.transform = Affine::translation(x, y);
    return q;
}

TEST(DrawList, TheChangedRegionHoldsWhatMovedChangedCameOrWent) {
    const Texture red = test::solidTexture(10, 10, {255, 0, 0, 255});
    const Texture blue = test::solidTexture(10, 10, {0, 0, 255, 255});
    DrawList before(100, 100);
    before.addQuad(square(red, 10, 80), 1);  // rows 10..19, columns 10..19
    before.addQuad(square(blue, 50, 50), 2);
    before.addQuad(square(red, 70, 10), 3);
    const PixelRect firstBox = before.items()[0].box;
    const PixelRect thirdBox = before.items()[2].box;
    const PixelRect secondBox = before.items()[1].box;

    struct Case {
        const char* change;
        std::function<void(DrawList&)> build;
        PixelRect mustHold;  // empty: nothing may be redrawn
    };
    // Rebuilds the first list in order with the same keys. A skip of -1 keeps all items; otherwise
    // that item is dropped, or replaced in its place under its old key, so that it counts as the
    // same item altered.
    const auto same = [&](DrawList& l, int skip, const Quad* replacement) {
        for (std::size_t i = 0; i < before.items().size(); ++i) {
            const auto& item = before.items()[i];
            if (static_cast<int>(i) == skip) {
                if (replacement) {
                    l.addQuad(*replacement, item.key);
                }
                continue;
            }
            l.addQuad(item.quad, item.key);
        }
    };
    // tinted is copied before faded gets its opacity, so each variant differs from the first
    // square in one respect only.
    Quad moved = square(red, 10.25f, 80), faded = square(red, 10, 80), tinted = faded,
         repainted = square(blue, 10, 80);
    faded.opacity = 200;
    tinted.color = {0, 255, 0};
    const Case cases[] = {
        {"nothing", [&](DrawList& l) { same(l, -1, nullptr); }, {}},
        {"moved by a quarter pixel", [&](DrawList& l) { same(l, 0, &moved); }, firstBox},
        {"faded", [&](DrawList& l) { same(l, 0, &faded); }, firstBox},
        {"tinted", [&](DrawList& l) { same(l, 0, &tinted); }, firstBox},
        {"another picture", [&](DrawList& l) { same(l, 0, &repainted); }, firstBox},
        {"removed", [&](DrawList& l) { same(l, 2, nullptr); }, thirdBox},
        {"added", [&](DrawList& l) { same(l, -1, nullptr), l.addQuad(square(blue, 5, 5), 9); },
         PixelRect{5, 85, 15, 95}},
        {"its pixels changed in place",
         [&](DrawList& l) {
             // The quad comes back with equal contents and key, and only the stamp 7 tells that
             // its pixels are new. It now stands last instead of first, but the three squares do
             // not overlap, so the order alone changes no pixel.
             same(l, 0, nullptr);
             l.addQuad(before.items()[0].quad, 1, 7);
         },
         firstBox},
        {"faded over",
         [&](DrawList& l) {
             same(l, -1, nullptr), l.addFill({0, 0, 0, 10}, 5);
         },
         PixelRect::ofSize(100, 100)},
    };
    for (const Case& c : cases) {
        DrawList after(100, 100);
        c.build(after);
        const PixelRegion changed = render::changedRegion(before, after);
        if (c.mustHold.empty()) {
            EXPECT_TRUE(changed.empty()) << c.change;
            continue;
        }
        // A lower bound only: the region may hold some pixels around the change, but none of the
        // change may be missing.
        EXPECT_EQ(overlap(changed, c.mustHold), c.mustHold.area()) << c.change;
        // Only near what changed: the square at (50, 50) stays out of every case but the fade.
        if (c.mustHold.area() < 10000) {
            EXPECT_EQ(overlap(changed, secondBox), 0) << c.change;
        }
    }
}

// A canvas-like picture, grown a lot and turned a little, scribbled on in small patches frame
// after frame: each frame redraws only near the patch and equals the frame drawn whole;
// once the history no longer reaches the frame shown, the whole picture is redrawn.
TEST(DrawList, APictureChangedInPlaceIsRedrawnOnlyNearItsChangesWhileItsHistoryReaches) {
    Framebuffer picture = test::noiseFramebuffer(60, 50, 7);
    render::ChangeHistory history;
    // Transform and key stay the same from frame to frame; the stamp says that the pixels changed
    // and the history says where.
    const auto frame = [&](std::uint64_t stamp) {
        DrawList list(width, height);
        Quad q;
        q.texture = picture.texture();
        q.transform = Affine::translation(12.5f, 15.25f) * Affine{4.5f, 0.2f, -0.2f, 4.5f, 0, 0};
        list.addQuad(q, 1, stamp, &history);
        return list;
    };
    BandPool one(1);
    const Color4B black{0, 0, 0, 255};
    DrawList shown = frame(0);
    Framebuffer screen(width, height);
    render::drawList(screen, shown, black, std::nullopt, one);
    const long pictureBox = shown.items()[0].box.area();
    test::Rng rng(8);
    std::uint64_t stamp = 0;
    for (int change = 0; change < 12; ++change) {
        // The patch stays inside the 60 x 50 picture without clipping: at most 54 + 5 = 59 across
        // and 44 + 5 = 49 down.
        const int left = static_cast<int>(rng() % 55), top = static_cast<int>(rng() % 45);
        const PixelRect patch{left, top, left + 1 + static_cast<int>(rng() % 5),
                              top + 1 + static_cast<int>(rng() % 5)};
        for (int row = patch.top; row < patch.bottom; ++row) {
            for (int x = patch.left; x < patch.right; ++x) {
                picture.row(row)[x] = test::noisePixel(rng);
            }
        }
        // The pixels are written first, then recorded under a new stamp, and the next list carries
        // that same stamp, so the history covers the step from the frame shown to the next one.
        history.record(++stamp, patch);
        const DrawList next = frame(stamp);
        const PixelRegion changed = render::changedRegion(shown, next);
        // The picture's box is roughly 280 x 237 pixels, so a twentieth is about 3300. A patch of
        // 5 x 5 texels grows to about 24 x 24, under 600, which leaves room for a margin around
        // it.
        EXPECT_LT(changed.area(), pictureBox / 20) << "change " << change;
        // The screen is never redrawn whole after the first frame, so a pixel missed in one step
        // stays wrong and is caught by the comparison.
        render::drawList(screen, next, black, changed, one);
        Framebuffer whole(width, height);
        render::drawList(whole, next, black, std::nullopt, one);
        ASSERT_EQ(test::pixelsOf(screen), test::pixelsOf(whole)) << "change " << change;
        shown = next;
    }
    for (int change = 0; change < 20; ++change) {
        history.record(++stamp, {0, 0, 1, 1});
    }
    // The frame shown has stamp 12 and the newest is 32. The records since then name a single
    // texel, so a region as large as the whole box can only come from giving up on the history.
    EXPECT_EQ(render::changedRegion(shown, frame(stamp)).area(), pictureBox);
}

// Neither picture moves or changes, so comparing items key by key would find no difference; only
// their order tells that blue no longer lies over red.
TEST(DrawList, TwoOverlappingPicturesThatSwapPlacesChangeWhereTheyOverlap) {
    const Texture red = test::solidTexture(10, 10, {255, 0, 0, 255});
    const Texture blue = test::solidTexture(10, 10, {0, 0, 255, 255});
    DrawList before(100, 100), after(100, 100);
    before.addQuad(square(red, 10, 10), 1);
    before.addQuad(square(blue, 15, 15), 2);
    after.addQuad(square(blue, 15, 15), 2);
    after.addQuad(square(red, 10, 10), 1);
    const PixelRect where{15, 80, 20, 85};  // rows from the top
    EXPECT_EQ(overlap(render::changedRegion(before, after), where), where.area());
}

}  // namespace
}  // namespace engine
