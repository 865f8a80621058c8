/*
 * Checks that rectangles include their borders, and that affine maps combine, invert and bound
 * rectangles correctly.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

using engine::Affine;
using engine::Rect;
using engine::Vec2;

TEST(Rect, BordersCountForPointsAndBoxes) {
    const Rect box{{10, 20}, {30, 40}};
    EXPECT_TRUE(box.containsPoint({10, 20}));
    EXPECT_TRUE(box.containsPoint({40, 60}));
    EXPECT_FALSE(box.containsPoint({40.01f, 60}));

    // The box spans x 10 to 40, so this empty rectangle touches its right edge and still counts,
    // from either side.
    const Rect pointOnEdge{{40, 30}, {0, 0}};
    EXPECT_TRUE(box.intersectsRect(pointOnEdge));
    EXPECT_TRUE(pointOnEdge.intersectsRect(box));
    EXPECT_FALSE(box.intersectsRect(Rect{{40.5f, 30}, {0, 0}}));
}

TEST(Affine, InverseUndoesAndComposesInOrder) {
    const Affine move = Affine::translation(5, -3);
    const Affine scale{2, 0, 0, 4, 0, 0};
    // The right-hand map applies first: (1, 1) scales to (2, 4), then moves to (7, 1). The other
    // order would give (12, -8).
    const Vec2 p = (move * scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 1);
    const Vec2 back = (move * scale).inverted().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(Affine, BoundsOfARotatedRectangle) {
    // A quarter turn clockwise maps (x, y) to (y, -x).
    const Affine quarter{0, -1, 1, 0, 0, 0};
    const Rect r = quarter.applyToRect({{0, 0}, {10, 2}});
    EXPECT_FLOAT_EQ(r.minX(), 0);
    EXPECT_FLOAT_EQ(r.maxX(), 2);
    EXPECT_FLOAT_EQ(r.minY(), -10);
    EXPECT_FLOAT_EQ(r.maxY(), 0);
}
