// The bar progress display: which part of its picture shows for a percentage, what it
// draws, and progress-to over time.
#include "engine/progress/progress_bar.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/actions/action_manager.h"
#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/progress/bar_geometry.h"
#include "engine/render/framebuffer.h"
#include "engine/scene/render_context.h"

namespace engine {
namespace {

// One row of the table below: what goes into barShownPart and the rectangle that must come out.
// Rectangles have their origin at the lower left, so a bar shown from the top down at 37 percent
// starts at y 63.
struct PartCase {
    std::string name;
    Vec2 midpoint;
    Vec2 rate;
    float percent;
    Rect expected;  // of a 40 x 100 picture
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PartCase. A failing case is then shown by its name.
void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(ShownPart, CoversTheShareFromTheMidpointAlongTheChangeRate) {
    const PartCase& c = GetParam();
    const Rect r = barShownPart({40, 100}, c.midpoint, c.rate, c.percent);
    // Compared with a tolerance of a few units in the last place, since shares such as 40 x 0.37 =
    // 14.8 are not exact in binary.
    EXPECT_FLOAT_EQ(r.origin.x, c.expected.origin.x);
    EXPECT_FLOAT_EQ(r.origin.y, c.expected.origin.y);
    EXPECT_FLOAT_EQ(r.size.width, c.expected.size.width);
    EXPECT_FLOAT_EQ(r.size.height, c.expected.size.height);
}

// Along each axis the expected share is 1 - rate x (1 - percent / 100), and the midpoint divides
// what is left over. From the centre at 50 percent, 20 of 40 columns show and half of the other 20
// lie to the left, hence x 10. At rate 0.5 and 0 percent, half the height remains; at rate 0 the
// axis is not cut.
INSTANTIATE_TEST_SUITE_P(
    Bars, ShownPart,
    ::testing::Values(
        // The syringe filling and the water level: vertical, from the bottom up.
        PartCase{"bottom up at 0", {0, 0}, {0, 1}, 0, {{0, 0}, {40, 0}}},
        PartCase{"bottom up at 37", {0, 0}, {0, 1}, 37, {{0, 0}, {40, 37}}},
        PartCase{"bottom up at 100", {0, 0}, {0, 1}, 100, {{0, 0}, {40, 100}}},
        PartCase{"left to right at 0", {0, 0}, {1, 0}, 0, {{0, 0}, {0, 100}}},
        PartCase{"left to right at 37", {0, 0}, {1, 0}, 37, {{0, 0}, {14.8f, 100}}},
        PartCase{"left to right at 100", {0, 0}, {1, 0}, 100, {{0, 0}, {40, 100}}},
        PartCase{"top down at 37", {0, 1}, {0, 1}, 37, {{0, 63}, {40, 37}}},
        PartCase{"from the centre both ways", {0.5f, 0.5f}, {1, 1}, 50, {{10, 25}, {20, 50}}},
        PartCase{"half rate shrinks half as much", {0, 0}, {0, 0.5f}, 0, {{0, 0}, {40, 50}}},
        PartCase{"above 100 counts as 100", {0, 0}, {0, 1}, 150, {{0, 0}, {40, 100}}},
        PartCase{"below 0 counts as 0", {0, 0}, {0, 1}, -5, {{0, 0}, {40, 0}}}),
    [](const auto& testCase) {
        // GoogleTest takes only letters, digits and underscores here, and names must stay unique
        // after the replacement: "top down at 37" becomes "top_down_at_37".
        std::string name = testCase.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

class Bar : public ::testing::Test {
  protected:
    void SetUp() override {
        // 4 x 10 opaque red.
        Texture t;
        t.width = 4;
        t.height = 10;
        // One value for each of the 4 x 10 pixels. Its bytes read the same in either byte order.
        t.pixels.assign(40, 0xff0000ffu);
        Director::shared().textureCache().add("bar_red.png", std::move(t));
    }
    // The manager is shared by all tests, so an action left behind would be stepped by later ones.
    // This fails in the test that left it.
    void TearDown() override { EXPECT_EQ(ActionManager::shared().size(), 0u); }
};

TEST_F(Bar, ItsContentIsTheWholePictureWhateverThePercentage) {
    auto bar = ProgressBar::create("bar_red.png");
    EXPECT_EQ(bar->percentage(), 0);
    EXPECT_EQ(bar->contentSize(), (Size{4, 10}));
    bar->setPercentage(250);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(Bar, DrawsOnlyTheRowsItsPercentageShowsFromTheBottom) {
    auto bar = ProgressBar::create("bar_red.png");
    bar->setAnchorPoint({0, 0});
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(37);  // 3.7 rows: pixel centres 0.5 to 3.5 up are covered
    Framebuffer target(4, 10);
    RenderContext context(target);
    bar->visit(context, Affine::identity());
    for (int y = 0; y < 10; ++y) {  // row 0 is the top
        // Counted from the top, rows 9 to 6 have their centres 0.5 to 3.5 up, below the edge at
        // 3.7; row 5 has its centre at 4.5.
        const bool covered = y >= 6;
        EXPECT_EQ(target.pixel(0, y).a, covered ? 255 : 0) << "row " << y;
        EXPECT_EQ(target.pixel(3, y).r, covered ? 255 : 0) << "row " << y;
    }
}

TEST_F(Bar, DrawsNothingAtZeroPercent) {
    auto bar = ProgressBar::create("bar_red.png");
    bar->setAnchorPoint({0, 0});
    Framebuffer target(4, 10);
    RenderContext context(target);
    bar->visit(context, Affine::identity());
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(target.pixel(0, y).a, 0);
    }
}

TEST_F(Bar, ProgressToFillsItOverItsDurationFromWhereItStands) {
    auto syringe = ProgressBar::create("bar_red.png");
    syringe->runAction(ProgressTo::create(0.9f, 100));
    syringe->setPercentage(10);  // read at the first step
    // The first step only starts the action and takes 10 as its start value; no time counts yet.
    ActionManager::shared().step(1.0f / 60);
    EXPECT_EQ(syringe->percentage(), 10);
    // 27 steps of 1/60 are 0.45 s, half the duration: 10 + 90 x 0.5 = 55.
    for (int i = 0; i < 27; ++i) {
        ActionManager::shared().step(1.0f / 60);
    }
    EXPECT_NEAR(syringe->percentage(), 55, 1e-3);
    for (int i = 0; i < 27; ++i) {
        ActionManager::shared().step(1.0f / 60);
    }
    // The end value must be hit exactly, despite the rounding in 54 summed steps, and the finished
    // action must be gone.
    EXPECT_EQ(syringe->percentage(), 100);
    EXPECT_EQ(syringe->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine
