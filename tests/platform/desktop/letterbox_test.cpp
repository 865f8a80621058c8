#include "platform/desktop/letterbox.h"

#include <gtest/gtest.h>

namespace {

using desktop::Letterbox;
using desktop::PixelRect;
using desktop::PixelSize;

TEST(Letterbox, ThePictureIsTheLargestCentredThreeByFourView) {
    const struct {
        PixelSize window;
        PixelRect view;
    } cases[] = {
        {{690, 920}, {0, 0, {690, 920}}},       // already 3:4: the whole window
        {{1920, 1080}, {555, 0, {810, 1080}}},  // landscape display: bars left and right
        {{600, 1200}, {0, 200, {600, 800}}},    // taller: bars above and below
        {{1001, 1000}, {125, 0, {750, 1000}}},  // an odd width leaves the extra pixel right
        {{3, 1}, {1, 0, {1, 1}}},               // never an empty picture
        {{0, 0}, {0, 0, {1, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Letterbox(c.window).view(), c.view) << c.window.width << "x" << c.window.height;
    }
}

TEST(Letterbox, PointsInTheBarsOrOutsideTheWindowGoToThePicturesNearestEdge) {
    const Letterbox box({600, 400});  // the picture is 300 x 400 from x = 150
    const struct {
        engine::Vec2 window;
        bool onPicture;
        engine::Vec2 picture;
    } cases[] = {
        {{150, 0}, true, {0, 0}},        {{449, 399}, true, {299, 399}},
        {{300, 200}, true, {150, 200}},  {{149, 200}, false, {0, 200}},
        {{450, 200}, false, {300, 200}}, {{20, -30}, false, {0, 0}},
        {{900, 999}, false, {300, 400}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.onPicture(c.window), c.onPicture) << c.window.x << "," << c.window.y;
        EXPECT_EQ(box.toPicture(c.window), c.picture) << c.window.x << "," << c.window.y;
    }
}

}  // namespace
