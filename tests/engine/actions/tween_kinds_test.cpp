// What each tween kind does to its node halfway and at the end, and the exact end points
// of jumps and eased moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "action_test_support.h"
#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine::test {
namespace {

using Tweens = ActionTest;

// A property read back as up to three numbers.
struct Reading {
    // Parts that a property lacks stay 0 in both the reading and the expected value, so one
    // comparison of three numbers serves every kind.
    float a = 0, b = 0, c = 0;
};

// One row of the table. The set-up runs on a fresh node before the tween is started, and make is a
// factory so that the table holds no tween with running state. The halfway reading is compared
// within 1e-3, the end exactly.
struct TweenCase {
    std::string name;
    std::function<void(Node&)> setUp;
    std::function<TweenPtr()> make;  // always 1 s long
    std::function<Reading(const Node&)> read;
    Reading halfway;
    Reading end;
};

// GoogleTest finds this by argument-dependent lookup and uses it for the parameter in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const TweenCase& c, std::ostream* os) {
    *os << c.name;
}

Reading position(const Node& n) {
    return {n.position().x, n.position().y};
}
Reading scale(const Node& n) {
    return {n.scaleX(), n.scaleY()};
}
Reading rotation(const Node& n) {
    return {n.rotation()};
}
Reading skew(const Node& n) {
    return {n.skewX(), n.skewY()};
}
Reading opacity(const Node& n) {
    // Opacity and colour are whole numbers on the node, so their halfway values in the table have
    // to be whole as well.
    return {static_cast<float>(n.opacity())};
}
Reading colour(const Node& n) {
    return {static_cast<float>(n.color().r), static_cast<float>(n.color().g),
            static_cast<float>(n.color().b)};
}

// Adds the case parameter to the fixture that the plain tests below use, as TEST_P needs both.
class TweenKinds : public Tweens, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenKinds, ReachHalfwayAtHalfTimeAndTheirEndExactly) {
    const TweenCase& c = GetParam();
    auto node = Node::create();
    c.setUp(*node);
    node->runAction(c.make());
    // The first step is at time 0, so 31 steps reach 0.5 s and the 30 after them reach 1 s.
    stepFrames(31);
    const Reading half = c.read(*node);
    EXPECT_NEAR(half.a, c.halfway.a, 1e-3) << c.name;
    EXPECT_NEAR(half.b, c.halfway.b, 1e-3) << c.name;
    EXPECT_NEAR(half.c, c.halfway.c, 1e-3) << c.name;
    stepFrames(30);
    const Reading end = c.read(*node);
    // Equality without a tolerance: a tween that adds up small steps, or scales a difference and
    // adds it to its start, could miss the end by a rounding error.
    EXPECT_EQ(end.a, c.end.a) << c.name;
    EXPECT_EQ(end.b, c.end.b) << c.name;
    EXPECT_EQ(end.c, c.end.c) << c.name;
    EXPECT_EQ(node->numberOfRunningActions(), 0) << c.name;
}

// Several rows pin a rule beyond plain interpolation. Rotation to 720 passes 360 without being
// reduced to one turn. Scale-by multiplies, so 0.5 times 3 ends at 1.5 with 1 halfway. Progress-to
// must leave a node that has no progress unharmed, for which the unchanged opacity of 255 stands.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKinds,
    ::testing::Values(
        TweenCase{"move to",
                  [](Node& n) { n.setPosition(-619, 142); },
                  [] {
                      // Halfway is (-619 + 381.3) / 2 = -118.85. The fractional target makes a
                      // rounding error at the end visible.
                      return MoveTo::create(1, {381.3f, 142});
                  },
                  position,
                  {-118.85f, 142},
                  {381.3f, 142}},
        TweenCase{"move by",
                  [](Node& n) { n.setPosition(0.1f, 5); },
                  [] {
                      // Starting from 0.1 makes the sum inexact in float, so the expected end is
                      // written as the same sum, start plus change, not as a decimal.
                      return MoveBy::create(1, {-2000, -90});
                  },
                  position,
                  {-999.9f, -40},
                  {0.1f - 2000, -85}},
        TweenCase{"scale to, uniform",
                  [](Node& n) { n.setScale(0); },
                  [] { return ScaleTo::create(1, 1.8f); },
                  scale,
                  {0.9f, 0.9f},
                  {1.8f, 1.8f}},
        TweenCase{"scale to, x and y",
                  [](Node&) {},
                  [] { return ScaleTo::create(1, 1.1f, 3); },
                  scale,
                  {1.05f, 2},
                  {1.1f, 3}},
        TweenCase{"scale by",
                  [](Node& n) { n.setScale(0.5f, 2); },
                  [] { return ScaleBy::create(1, 3); },
                  scale,
                  {1, 4},
                  {1.5f, 6}},
        TweenCase{"rotate to spins without wrapping",
                  [](Node&) {},
                  [] { return RotateTo::create(1, 720); },
                  rotation,
                  {360},
                  {720}},
        TweenCase{"rotate to a small angle",
                  [](Node& n) { n.setRotation(30); },
                  [] { return RotateTo::create(1, -11); },
                  rotation,
                  {9.5f},
                  {-11}},
        TweenCase{"rotate by",
                  [](Node& n) { n.setRotation(-30); },
                  [] { return RotateBy::create(1, 45); },
                  rotation,
                  {-7.5f},
                  {15}},
        TweenCase{"skew to",
                  [](Node&) {},
                  [] { return SkewTo::create(1, -2, 3); },
                  skew,
                  {-1, 1.5f},
                  {-2, 3}},
        TweenCase{"skew by",
                  [](Node& n) { n.setSkewX(1); },
                  [] { return SkewBy::create(1, 2, -3); },
                  skew,
                  {2, -1.5f},
                  {3, -3}},
        TweenCase{
            "fade to", [](Node&) {}, [] { return FadeTo::create(1, 161); }, opacity, {208}, {161}},
        TweenCase{"fade out",
                  [](Node& n) { n.setOpacity(100); },
                  [] { return FadeOut::create(1); },
                  opacity,
                  {50},
                  {0}},
        TweenCase{"fade in",
                  [](Node& n) { n.setOpacity(1); },
                  [] { return FadeIn::create(1); },
                  opacity,
                  {128},
                  {255}},
        TweenCase{"tint to",
                  [](Node&) {},
                  [] {
                      // The untouched node starts white. Green goes from 255 to 1 with 128
                      // halfway, blue from 255 to 11 with 133, and red has nowhere to go.
                      return TintTo::create(1, {255, 1, 11});
                  },
                  colour,
                  {255, 128, 133},
                  {255, 1, 11}},
        TweenCase{"tint by stays within a byte",
                  [](Node& n) {
                      // The target is limited to 0 to 255 before the tween runs, not each step's
                      // result. Red aims for 100 - 300, limited to 0, and is at 50 halfway;
                      // limiting each step would give 0 there. Green aims for 301, limited to 255,
                      // and passes 228.
                      n.setColor({100, 201, 0});
                  },
                  [] { return TintBy::create(1, -300, 100, 20); },
                  colour,
                  {50, 228, 10},
                  {0, 255, 20}},
        TweenCase{"progress-to on a plain node does nothing",
                  [](Node&) {},
                  [] { return ProgressTo::create(1, 50); },
                  opacity,
                  {255},
                  {255}}),
    [](const auto& testCase) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "scale to, x and y" becomes "scale_to__x_and_y", so two case names may not
        // differ in punctuation alone.
        std::string name = testCase.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST_F(Tweens, AJumpHopsAboveTheLineAndLandsExactlyOnItsTarget) {
    auto logo = Node::create();
    logo->setPosition(385, 861);
    logo->runAction(JumpTo::create(1.4f, {392, 838}, 5, 3));
    // Each hop lasts 28 frames; its top is 14 frames in, its landing 28.
    stepFrames(15);
    // 14 of 84 frames is a sixth of the way: the straight line has moved 7/6 right and 23/6 down,
    // and the hop adds its full height of 5.
    EXPECT_NEAR(logo->position().x, 385 + 7.0f / 6, 1e-3);
    EXPECT_NEAR(logo->position().y, 861 - 23.0f / 6 + 5, 1e-3);
    stepFrames(14);
    // After 28 frames the hop's height is back to 0 and just the line is left, a third of the way
    // down the 23 units.
    EXPECT_NEAR(logo->position().y, 861 - 23.0f / 3, 1e-3);
    // Brings the total to 85 steps, the first one at time 0 plus 84 frames for 1.4 s.
    stepFrames(56);
    EXPECT_EQ(logo->position(), (Vec2{392, 838}));
    EXPECT_EQ(logo->numberOfRunningActions(), 0);
}

TEST_F(Tweens, AJumpInPlaceEndsWhereItStarted) {
    auto button = Node::create();
    button->setPosition(226.3f, 196.7f);
    button->runAction(JumpBy::create(2, {0, 0}, 20, 3));
    float highest = 0;
    // 2 s are 120 frames plus the first step. Each of the three hops lasts 40 frames, so its top
    // falls exactly on a frame and the highest sample can reach the full 20.
    for (int i = 0; i < 121; ++i) {
        stepFrames(1);
        highest = std::max(highest, button->position().y - 196.7f);
    }
    EXPECT_NEAR(highest, 20, 1e-3);
    // Fractional coordinates with an exact comparison: the hop must leave no rounding error
    // behind, or a button that jumps repeatedly would drift.
    EXPECT_EQ(button->position(), (Vec2{226.3f, 196.7f}));
}

TEST_F(Tweens, AnEasedMoveOvershootsBothWaysAndEndsExactly) {
    auto panel = Node::create();
    panel->setPosition(-619, 142);
    panel->runAction(EaseBackInOut::create(MoveTo::create(1, {381, 142})));
    // Both extremes begin at the start position, so they record how far the panel leaves the span
    // from -619 to 381 on either side.
    float lowest = -619, highest = -619;
    for (int i = 0; i < 61; ++i) {
        stepFrames(1);
        lowest = std::min(lowest, panel->position().x);
        highest = std::max(highest, panel->position().x);
    }
    // The curve overshoots by about a tenth, here about 100 of 1000 units. Half of that is asked
    // for, which leaves room for peaks that fall between two frames.
    EXPECT_LT(lowest, -619 - 50);
    EXPECT_GT(highest, 381 + 50);
    EXPECT_EQ(panel->position(), (Vec2{381, 142}));
}

TEST_F(Tweens, AnEasedMoveReadsItsStartAtItsFirstStepLikeAnyToAction) {
    auto shakePanel = Node::create();
    // The place action moves the node in the same step in which the eased move begins. The move
    // must read 2156 as its start then; a start read at creation would be the node's old position.
    shakePanel->runAction(Sequence::create(Place::create({2156, 548}),
                                           EaseBackOut::create(MoveTo::create(1, {656, 548}))));
    stepFrames(1);
    EXPECT_EQ(shakePanel->position(), (Vec2{2156, 548}));
    // The panel travels left, so its overshoot shows as an x below the target of 656.
    float lowest = 2156;
    for (int i = 0; i < 60; ++i) {
        stepFrames(1);
        lowest = std::min(lowest, shakePanel->position().x);
    }
    EXPECT_LT(lowest, 656);
    EXPECT_EQ(shakePanel->position(), (Vec2{656, 548}));
}

TEST_F(Tweens, AnEaseBackInPullsBackFirst) {
    auto node = Node::create();
    node->runAction(EaseBackIn::create(MoveBy::create(1, {100, 0})));
    // 20 frames are a third of the time, where the curve is still negative and the node is left of
    // its start although it is to move right.
    stepFrames(21);
    EXPECT_LT(node->position().x, 0);
    stepFrames(40);
    EXPECT_EQ(node->position().x, 100);
}

}  // namespace
}  // namespace engine::test
