// Sequences, parallel groups and repeats: at which frames their parts run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_test_support.h"
#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine::test {
namespace {

using Composites = ActionTest;

// Steps frames one by one and lists the frames (1 = the actions' first step) in which
// the node's visibility changed.
std::vector<int> visibilityChanges(const Node& node, int frames) {
    // Compares visibility after each whole step, so a hide and a show within one frame would
    // cancel out unseen. The starting value is read before any step, which lets a change in frame
    // 1 count.
    std::vector<int> changes;
    bool visible = node.isVisible();
    for (int frame = 1; frame <= frames; ++frame) {
        stepFrames(1);
        if (node.isVisible() != visible) {
            visible = node.isVisible();
            changes.push_back(frame);
        }
    }
    return changes;
}

TEST_F(Composites, TheDoctorBlinkHidesAndShowsAtExactFramesEveryCycle) {
    auto blink = Node::create();
    blink->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.2f), Hide::create(), DelayTime::create(2.2f), Show::create())));
    // Hidden 0.2 s (12 frames) after each cycle starts, shown at its end, 144 frames on.
    std::vector<int> expected;
    // The leading 1 is the first step, which runs the actions at time 0. Cycle 0 hides at 1 + 12 =
    // 13 and shows at 145; cycle 1 hides at 157 and shows at 289. Time lost or gained at a loop
    // boundary would shift the later cycles.
    for (int cycle = 0; cycle < 5; ++cycle) {
        expected.push_back(1 + 144 * cycle + 12);
        expected.push_back(1 + 144 * (cycle + 1));
    }
    // 144 * 5 + 1 = 721 frames, just enough to include the fifth show, which falls on frame 721
    // itself.
    EXPECT_EQ(visibilityChanges(*blink, 144 * 5 + 1), expected);
}

TEST_F(Composites, InstantActionsInASequenceRunWhenItsTimeReachesThem) {
    auto node = Node::create();
    std::vector<std::string> log;
    int frame = 0;
    const auto mark = [&](std::string name) {
        // The name is copied into the callback because mark's parameter is gone by the time the
        // action runs. The log and the frame counter are held by reference, so the entry shows the
        // frame of the call, not of the creation.
        return CallFunc::create([&, name] { log.push_back(name + "@" + std::to_string(frame)); });
    };
    node->runAction(Sequence::create(mark("a"), DelayTime::create(0.5f), mark("b"),
                                     MoveTo::create(0.25f, {10, 0}), mark("c"), mark("d")));
    // Counts in the outer variable that the callbacks read; a loop-local counter would leave them
    // all logging frame 0.
    for (frame = 1; frame <= 60; ++frame) {
        stepFrames(1);
    }
    // At 60 frames a second the 0.5 s delay takes 30 frames, so b comes at 1 + 30 = 31. The 0.25 s
    // move adds 15 and gives 46, where c and d run in the same frame, in list order.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@31", "c@46", "d@46"}));
}

TEST_F(Composites, ASequenceOfInstantActionsRunsThemAllAtItsFirstStep) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(Sequence::create(Hide::create(), Place::create({655, 393}),
                                     CallFunc::create([&] { ++calls; })));
    // With no duration in any part, one step has to run the whole list and also remove the
    // finished sequence from the node.
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), (Vec2{655, 393}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Composites, EachToActionInASequenceStartsWhereTheOneBeforeLeftTheNode) {
    auto needle = Node::create();
    needle->runAction(
        Sequence::create(MoveTo::create(0.5f, {100, 0}), MoveTo::create(0.5f, {100, 100})));
    // 31 steps are 0.5 s of action time, as the first step is at time 0. The first move has just
    // ended and the second has made no progress yet.
    stepFrames(31);
    EXPECT_EQ(needle->position(), (Vec2{100, 0}));
    stepFrames(15);
    // Halfway through the second move x is still 100. Had that move read its start when it was
    // created, at (0, 0), x would be 50 here.
    EXPECT_FLOAT_EQ(needle->position().y, 50);
    EXPECT_EQ(needle->position().x, 100);
    stepFrames(15);
    EXPECT_EQ(needle->position(), (Vec2{100, 100}));
    EXPECT_EQ(needle->numberOfRunningActions(), 0);
}

TEST_F(Composites, TheSameActionTwiceInASequenceRunsTwice) {
    auto node = Node::create();
    // Both entries are the same object, so progress or a start position kept from its first run
    // must not spoil the second. After 1 s the node has moved 10 + 10.
    const ActionPtr step = MoveBy::create(0.5f, {10, 0});
    node->runAction(Sequence::create(step, step));
    stepFrames(61);
    EXPECT_EQ(node->position(), (Vec2{20, 0}));
}

TEST_F(Composites, RepeatRunsItsActionNTimesBackToBack) {
    auto node = Node::create();
    std::vector<int> frames;
    int frame = 0;
    // The 0.1 s delay is 6 frames and each round starts in the frame where the last one ended,
    // hence calls at 7, 13 and 19. A lost frame per round would give 7, 14 and 21.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                        frames.push_back(frame);
                                                    })),
                                   3));
    for (frame = 1; frame <= 30; ++frame) {
        stepFrames(1);
        // The repeat is gone in the very frame of its third call, without an extra step to notice
        // that it is done.
        if (frame == 19) {
            EXPECT_EQ(node->numberOfRunningActions(), 0);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{7, 13, 19}));
}

TEST_F(Composites, RepeatOfAPulseEndsAtTheLayoutScale) {
    auto bladder = Node::create();
    bladder->runAction(Repeat::create(
        Sequence::create(ScaleTo::create(0.2f, 0.98f), ScaleTo::create(0.2f, 1.0f)), 5));
    // One pulse is 0.4 s, or 24 frames, so five pulses end on step 121. These 120 steps stop one
    // short of that.
    stepFrames(1 + 24 * 5 - 1);
    EXPECT_EQ(bladder->numberOfRunningActions(), 1);
    stepFrames(1);
    EXPECT_EQ(bladder->numberOfRunningActions(), 0);
    // Compared exactly: the pulse has to finish on 1.0 itself, not on a value that rounding left
    // close to it.
    EXPECT_EQ(bladder->scale(), 1.0f);
}

TEST_F(Composites, RepeatOfAnInstantActionRunsItNTimesAtOnce) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    // A count of 0 must run nothing. Adding 100 rather than 1 would tell a stray call here from
    // one too many in the first repeat.
    node->runAction(Repeat::create(CallFunc::create([&] { calls += 100; }), 0));
    stepFrames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Composites, ForeverWithoutDurationRunsOncePerFrame) {
    auto node = Node::create();
    int calls = 0;
    // A round without duration uses up no frame time, so repeating until the frame's time is spent
    // would not end. One round per frame is the rule that prevents this.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    stepFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(Composites, ADemonstrationLoopJumpsBackAndRestartsInTheSameFrame) {
    auto hand = Node::create();
    hand->setPosition(350, 618);
    hand->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2, {655, 604}), Place::create({350, 618}))));
    // The 2 s move takes 120 frames after the first step, so step 120 is still one frame short of
    // its end.
    stepFrames(120);
    EXPECT_NE(hand->position(), (Vec2{350, 618}));
    stepFrames(1);  // the move ends, the hand jumps back and the next round starts at 0
    EXPECT_EQ(hand->position(), (Vec2{350, 618}));
    stepFrames(60);
    // 60 frames are half of the 2 s move. The exact midpoint, 502.5, is reached only if the new
    // round began in frame 121 and not one frame later.
    EXPECT_FLOAT_EQ(hand->position().x, (350 + 655) / 2.0f);
}

TEST_F(Composites, ASpawnRunsItsActionsTogetherAndEndsWithTheLongest) {
    auto hair = Node::create();
    hair->runAction(Spawn::create(MoveTo::create(1, {15, 65}), FadeTo::create(0.5f, 0)));
    // At 0.5 s the fade is complete while the 1 s move is halfway, 7.5 of 15.
    stepFrames(31);
    EXPECT_EQ(hair->opacity(), 0);
    EXPECT_FLOAT_EQ(hair->position().x, 7.5f);
    // Step 60 is one frame before the end of the move. The shorter fade must not have ended the
    // group.
    stepFrames(29);
    EXPECT_EQ(hair->numberOfRunningActions(), 1);
    stepFrames(1);
    EXPECT_EQ(hair->numberOfRunningActions(), 0);
    EXPECT_EQ(hair->position(), (Vec2{15, 65}));
}

TEST_F(Composites, ASpawnInsideASequenceHandsOverAtItsEnd) {
    auto syringe = Node::create();
    int frameOfCall = 0, frame = 0;
    syringe->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5f, {530, 840}), RotateTo::create(0.5f, -130)),
        CallFunc::create([&] { frameOfCall = frame; })));
    for (frame = 1; frame <= 40; ++frame) {
        stepFrames(1);
    }
    // Both parts last 30 frames, and the callback runs in the frame where they end, with no idle
    // frame between the group and the next entry.
    EXPECT_EQ(frameOfCall, 31);
    EXPECT_EQ(syringe->rotation(), -130);
}

TEST_F(Composites, NullEntriesAreLeftOutAndNullWrappersRunNothing) {
    auto node = Node::create();
    // Wrapping nothing gives null instead of an empty action, and runAction accepts that null, so
    // a missing action can be passed along without checks at each level.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // Null entries at the front and the back are skipped; a null does not mark the end of the
    // list, so the hide between them still runs.
    node->runAction(Sequence::create(ActionPtr{}, Hide::create(), ActionPtr{}));
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine::test
