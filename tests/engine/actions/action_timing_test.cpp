// When actions are stepped: the first step at progress 0, exact ends, start order and
// actions started during the action stage.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "action_test_support.h"
#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine::test {
namespace {

using Timing = ActionTest;

// The first step applies progress 0 and does not yet advance time, so a dot that starts invisible
// does not jump to a visible size.
TEST_F(Timing, AScaleToFromZeroStillReadsZeroAfterItsFirstStep) {
    auto dot = Node::create();
    dot->setScale(0);
    dot->runAction(ScaleTo::create(0.8f, 1.8f));
    stepFrames(1);
    EXPECT_EQ(dot->scale(), 0.0f);
    stepFrames(1);
    EXPECT_GT(dot->scale(), 0.0f);
}

TEST_F(Timing, AToActionStartsFromWhereTheNodeIsAtItsFirstStep) {
    auto node = Node::create();
    node->runAction(MoveTo::create(1, {100, 0}));
    node->setPosition(50, 0);  // after the start, before the first step
    // 31 steps make 30/60 of the way, from 50 to 100, which is 75. Had the start been read in
    // runAction(), the result would be 50.
    stepFrames(31);
    EXPECT_FLOAT_EQ(node->position().x, 75);
}

// stepsAfterFirst is the duration times 60, for example 1.4 s gives 84. The step at progress 0
// comes on top of it.
struct EndCase {
    float seconds;
    int stepsAfterFirst;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter in its
// messages.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

// Deriving from the shared fixture keeps its check that no action is left over after each
// duration.
class EndsExactly : public Timing, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndsExactly, InTheStepThatReachesItsDuration) {
    const EndCase c = GetParam();
    auto node = Node::create();
    node->runAction(MoveTo::create(c.seconds, {100, 0}));
    // For 0.2 s these 12 steps reach only 11/12 of the way, about x 91.7; the 13th must land on
    // exactly 100.
    stepFrames(c.stepsAfterFirst);  // the first step and all but the last of the others
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_LT(node->position().x, 100);
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->position(), (Vec2{100, 0}));
}

// Many of these durations have no exact float value, so adding up frame times could end an action
// one step early or late.
INSTANTIATE_TEST_SUITE_P(Durations, EndsExactly,
                         ::testing::Values(EndCase{1.0f, 60}, EndCase{0.5f, 30}, EndCase{0.2f, 12},
                                           EndCase{0.3f, 18}, EndCase{1.4f, 84}, EndCase{2.4f, 144},
                                           EndCase{3.5f, 210}, EndCase{16.0f, 960}));

// With no duration there is no progress to divide out; the action must go straight to its end
// value instead of spending a step at progress 0.
TEST_F(Timing, AZeroDurationTweenEndsAtItsFirstStep) {
    auto node = Node::create();
    node->runAction(FadeTo::create(0, 20));
    stepFrames(1);
    EXPECT_EQ(node->opacity(), 20);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Timing, AnActionStartedDuringTheActionStageIsFirstSteppedInTheNextFrame) {
    auto starter = Node::create();
    auto other = Node::create();
    other->setScale(0);
    starter->runAction(CallFunc::create([&] {
        other->runAction(Hide::create());
        other->runAction(ScaleTo::create(1, 1));
    }));
    stepFrames(1);
    EXPECT_TRUE(other->isVisible());
    // Both actions count at once, although neither has been stepped yet.
    EXPECT_EQ(other->numberOfRunningActions(), 2);
    stepFrames(1);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(other->scale(), 0.0f);  // its first step: progress 0
    stepFrames(1);
    EXPECT_GT(other->scale(), 0.0f);
}

TEST_F(Timing, ActionsAreSteppedInTheOrderTheyWereStartedAcrossNodes) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    std::vector<std::string> order;
    const auto record = [&](std::string name) {
        // The name is copied because the parameter is gone when the call-back runs; the order
        // vector outlives the actions and is shared by reference.
        return CallFunc::create([&order, name] { order.push_back(name); });
    };
    b->runAction(record("b1"));
    a->runAction(record("a1"));
    c->runAction(record("c1"));
    b->runAction(record("b2"));
    stepFrames(1);
    // b2 comes last although its node was the first to run anything: the order is kept across all
    // actions, not grouped by node.
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "c1", "b2"}));
}

TEST_F(Timing, APlainDelayCountsAsARunningActionUntilItEnds) {
    auto background = Node::create();
    EXPECT_EQ(background->numberOfRunningActions(), 0);
    background->runAction(DelayTime::create(2.5f));
    EXPECT_EQ(background->numberOfRunningActions(), 1);  // started, not stepped yet
    // 150 steps bring the delay to 149/60 s, one frame short of 2.5 s.
    stepFrames(150);
    EXPECT_EQ(background->numberOfRunningActions(), 1);
    stepFrames(1);
    EXPECT_EQ(background->numberOfRunningActions(), 0);
}

TEST_F(Timing, StoppedActionsNoLongerRunOrCount) {
    auto node = Node::create();
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(DelayTime::create(1));
    // Ten frames of movement after the first step, so the node is stopped part of the way, at
    // about x 10.
    stepFrames(11);
    node->stopAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    const Vec2 stoppedAt = node->position();
    stepFrames(10);
    EXPECT_EQ(node->position(), stoppedAt);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// A running action holds its own progress and start position, so sharing one object would mix up
// the two nodes. The copy has to reach the eased move nested in the sequence.
TEST_F(Timing, RunningTheSameActionObjectOnTwoNodesRunsACopy) {
    auto a = Node::create();
    auto b = Node::create();
    const ActionPtr slide =
        Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {10, 0})), Hide::create());
    Action* first = a->runAction(slide);
    Action* second = b->runAction(slide);
    EXPECT_NE(first, second);
    stepFrames(31);
    for (const auto& node : {a, b}) {
        EXPECT_EQ(node->position(), (Vec2{10, 0}));
        EXPECT_FALSE(node->isVisible());
    }
}

TEST_F(Timing, AFinishedActionObjectCanBeRunAgainFromTheStart) {
    auto node = Node::create();
    const ActionPtr move = MoveBy::create(0.5f, {10, 0});
    node->runAction(move);
    stepFrames(31);
    // Once finished, the object is free again and is reused instead of copied. Its start is read
    // afresh, so the second run goes from 10 to 20.
    EXPECT_EQ(node->runAction(move), move.get());
    stepFrames(31);
    EXPECT_EQ(node->position(), (Vec2{20, 0}));
}

TEST_F(Timing, ARepeatedCycleKeepsItsExactLengthOverAThousandRounds) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.4f), CallFunc::create([&] { ++calls; }))));
    // A round is 144 frames, so these 144000 steps stop one frame before the thousandth call. If
    // each restart cost one extra frame, a round would take 145 and only about 993 calls would
    // have happened.
    stepFrames(1 + 144 * 1000 - 1);
    EXPECT_EQ(calls, 999);
    stepFrames(1);
    EXPECT_EQ(calls, 1000);
}

}  // namespace
}  // namespace engine::test
