// The owner buffer: the last picture stamped at a pixel owns it where it is opaque enough.
#include <gtest/gtest.h>

#include "engine/render/owners.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

constexpr Color4B kSolid{255, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// 4 x 2 texels: the left half opaque, the right half see-through.
Texture halfOpaque() {
    return test::makeTexture(4, 2,
                             {kSolid, kSolid, kClear, kClear, kSolid, kSolid, kClear, kClear});
}

Quad quadAt(const Texture& picture, float x, float y) {
    Quad quad;
    quad.texture = picture;
    quad.transform = Affine::translation(x, y);
    return quad;
}

TEST(OwnerBuffer, SeeThroughTexelsLeaveThePixelToWhatLiesBelow) {
    const Texture under = test::makeTexture(4, 2, std::vector<Color4B>(8, kSolid));
    const Texture over = halfOpaque();
    OwnerBuffer owners(6, 4);
    EXPECT_EQ(owners.stamp(quadAt(under, 1, 1), 1), 8);
    EXPECT_EQ(owners.stamp(quadAt(over, 1, 1), 2), 4);
    // Rows count from the top: the quad covers rows 1 and 2 of the 4.
    EXPECT_EQ(owners.at(1, 1), 2u);
    EXPECT_EQ(owners.at(2, 2), 2u);
    EXPECT_EQ(owners.at(3, 1), 1u);
    EXPECT_EQ(owners.at(4, 2), 1u);
    EXPECT_EQ(owners.at(0, 0), OwnerBuffer::kNobody);
    EXPECT_EQ(owners.at(9, 9), OwnerBuffer::kNobody);

    // Mirrored, the opaque half lands on the right.
    Quad mirrored = quadAt(over, 1, 1);
    mirrored.flipX = true;
    owners.stamp(mirrored, 3);
    EXPECT_EQ(owners.at(4, 1), 3u);
    EXPECT_EQ(owners.at(1, 1), 2u);
}

TEST(OwnerBuffer, FadedOrErasingPicturesLeaveNoMark) {
    const Texture solid = test::makeTexture(2, 2, std::vector<Color4B>(4, kSolid));
    OwnerBuffer owners(4, 4);
    Quad faded = quadAt(solid, 0, 0);
    faded.opacity = 100;
    EXPECT_EQ(owners.stamp(faded, 1), 0);
    Quad eraser = quadAt(solid, 0, 0);
    eraser.blend = {BlendFunc::srcAlpha, BlendFunc::zero};
    EXPECT_EQ(owners.stamp(eraser, 2), 0);
    EXPECT_EQ(owners.at(0, 3), OwnerBuffer::kNobody);
}

}  // namespace
}  // namespace engine
