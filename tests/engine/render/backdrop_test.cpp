// The backdrop: frames redrawn over the kept lower items, as the game draws them (only
// where they changed), equal the same frames drawn whole, however the lower items, the
// top ones and the target's size change.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/backdrop.h"
#include "render_test_support.h"

namespace engine {
namespace {

using render::Backdrop;
using render::BandPool;
using render::DrawList;

// Eighty random quads of which the caller moves some, and a fade over all of them.
DrawList frameOf(int width, int height, const std::vector<Texture>& pictures,
                 const std::vector<float>& shifts, std::uint8_t fade) {
    test::Rng rng(4);
    DrawList list(width, height);
    for (std::uint64_t key = 1; key <= 80; ++key) {
        Quad q = test::randomQuad(rng, pictures);
        q.transform =
            Affine::translation(shifts[key - 1], 0) * Affine{2.5f, 0, 0, 2.5f, 0, 0} * q.transform;
        list.addQuad(q, key);
    }
    list.addFill({0, 0, 0, fade}, 1000);
    return list;
}

TEST(Backdrop, FramesRedrawnOverTheKeptLowerItemsEqualTheFramesDrawnWhole) {
    const std::vector<Texture> pictures = test::randomPictures(8);
    BandPool pool(3), one(1);
    struct Phase {
        const char* what;
        int frames;
        int width, height;
        int movingFrom;  // the lowest item that moves every frame (80: none)
        int movedOnce;   // an item moved once as the phase starts (-1: none)
        bool fading;     // the fade over everything changes every frame
    };
    const Phase phases[] = {
        {"the top half moving", 12, 300, 260, 40, -1, false},
        {"a kept item moved once", 12, 300, 260, 40, 10, false},
        {"only the top item moving", 12, 300, 260, 79, -1, false},
        {"everything still", 6, 300, 260, 80, -1, false},
        {"fading over everything", 16, 300, 260, 80, -1, true},
        {"the lowest item moving", 8, 300, 260, 0, -1, false},
        {"another size", 12, 200, 300, 30, -1, false},
    };
    // By a phase's end every item below the lowest one that moves is kept (quads off the
    // target are not in the list).
    const auto stillItems = [](const DrawList& list, const Phase& phase) {
        std::size_t still = 0;
        for (const render::DrawItem& item : list.items()) {
            const bool moves =
                item.fill ? phase.fading : static_cast<int>(item.key) > phase.movingFrom;
            if (moves) {
                break;
            }
            ++still;
        }
        return still;
    };
    Backdrop backdrop;
    Framebuffer target;
    DrawList shown;
    std::vector<float> shifts(80, 0);
    std::uint8_t fade = 0;
    int frame = 0;
    for (const Phase& phase : phases) {
        if (target.width() != phase.width || target.height() != phase.height) {
            target = Framebuffer(phase.width, phase.height);
            shown = DrawList();
        }
        if (phase.movedOnce >= 0) {
            shifts[static_cast<std::size_t>(phase.movedOnce)] += 7.5f;
        }
        for (int i = 0; i < phase.frames; ++i, ++frame) {
            for (int item = phase.movingFrom; item < 80; ++item) {
                shifts[static_cast<std::size_t>(item)] += 0.75f;
            }
            fade = static_cast<std::uint8_t>(phase.fading ? fade + 9 : fade);
            const DrawList list = frameOf(phase.width, phase.height, pictures, shifts, fade);
            std::optional<PixelRegion> region;
            if (shown.width() == phase.width && shown.height() == phase.height) {
                region = render::changedRegion(shown, list);
            }
            backdrop.draw(target, list, shown, {0, 0, 0, 255}, region, pool);
            shown = list;
            Framebuffer whole(phase.width, phase.height);
            render::drawList(whole, list, Color4B{0, 0, 0, 255}, std::nullopt, one);
            ASSERT_EQ(test::pixelsOf(target), test::pixelsOf(whole))
                << phase.what << ", frame " << frame;
        }
        EXPECT_EQ(backdrop.keptItems(), stillItems(shown, phase)) << phase.what;
    }
}

}  // namespace
}  // namespace engine
