// Call-backs that stop actions or destroy nodes, and nodes that die while their actions
// run: nothing may touch a dead node or a released action (run under AddressSanitizer).
#include <gtest/gtest.h>

#include <memory>

#include "action_test_support.h"
#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine::test {
namespace {

using Safety = ActionTest;

// The stop comes from inside the sequence being stepped, so the sequence has to notice it before
// going on to Hide. A node that is still visible proves that it did.
TEST_F(Safety, StopAllActionsFromACallBackStopsTheRestOfItsSequenceAndTheNodesOtherActions) {
    auto tool = Node::create();
    tool->runAction(
        Sequence::create(CallFunc::create([&] { tool->stopAllActions(); }), Hide::create()));
    tool->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(1);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->numberOfRunningActions(), 0);
    // A MoveBy does not move its node in its first step, so the position proves something only
    // after more frames.
    stepFrames(10);
    EXPECT_EQ(tool->position(), (Vec2{0, 0}));
}

// The stop has to pass through two levels: Hide beside the call-back in the spawn, and Place after
// the spawn in the outer sequence.
TEST_F(Safety, AStopInsideASpawnStopsItsPartner) {
    auto node = Node::create();
    node->runAction(Sequence::create(
        Spawn::create(CallFunc::create([&] { node->stopAllActions(); }), Hide::create()),
        Place::create({5, 5})));
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->position(), (Vec2{0, 0}));
}

// The stop must end only what was running when it was called. The MoveTo started right after it,
// in the same call-back, has to survive.
TEST_F(Safety, ACallBackMayStopItselfAndRunNewActionsOnItsNode) {
    auto panel = Node::create();
    panel->runAction(Sequence::create(CallFunc::create([&] {
                                          panel->stopAllActions();
                                          panel->runAction(MoveTo::create(1, {381, 142}));
                                      }),
                                      Hide::create()));
    stepFrames(1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->numberOfRunningActions(), 1);
    // One step at progress 0 plus 60 steps of 1/60 s complete the one-second move.
    stepFrames(61);
    EXPECT_EQ(panel->position(), (Vec2{381, 142}));
}

TEST_F(Safety, ACallBackMayDestroyItsOwnNodeWhichDiesAfterTheStep) {
    auto scene = Node::create();
    std::weak_ptr<Node> watch;
    {
        // The block ends the life of this local pointer, so afterwards only the scene, and the
        // manager during a step, can keep the node alive.
        auto strip = Node::create();
        watch = strip;
        Node* raw = scene->addChild(std::move(strip));
        raw->runAction(Sequence::create(CallFunc::create([raw] {
                                            raw->removeFromParent();
                                            // Touches the node after its parent has let go of it;
                                            // if the node died at once, this would be a use after
                                            // free.
                                            raw->setTag(3);  // still alive until the step ends
                                        }),
                                        Hide::create(), MoveBy::create(1, {10, 0})));
        // A second, endless action on the same node: it must go with the node although it never
        // finishes by itself.
        raw->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    stepFrames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(ActionManager::shared().size(), 0u);
    stepFrames(3);
}

// The scene is captured by reference, so the reset drops the test's only owning pointer while the
// first child's action is still running.
TEST_F(Safety, ACallBackMayDestroyTheWholeSceneIncludingNodesSteppedLater) {
    auto scene = Node::create();
    std::weak_ptr<Node> watchScene = scene;
    Node* first = scene->addChild(Node::create());
    Node* later = scene->addChild(Node::create());
    std::weak_ptr<Node> watchLater = later->weak_from_this();
    first->runAction(CallFunc::create([&scene] { scene.reset(); }));
    // Started after the call-back, so in the same frame its turn comes when its node has already
    // been given up. The scene's own delay below is in the same position.
    later->runAction(MoveBy::create(1, {10, 0}));
    scene->runAction(DelayTime::create(1));
    stepFrames(1);
    EXPECT_TRUE(watchScene.expired());
    EXPECT_TRUE(watchLater.expired());
    EXPECT_EQ(ActionManager::shared().size(), 0u);
}

// Actions are stepped in start order, so Hide is still waiting for its turn in this frame when it
// is stopped, and it must be skipped.
TEST_F(Safety, ACallBackMayStopAnActionOfANodeSteppedLaterThisFrame) {
    auto a = Node::create();
    auto b = Node::create();
    a->runAction(CallFunc::create([&] { b->stopAllActions(); }));
    b->runAction(Hide::create());
    stepFrames(1);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(Safety, DestroyingANodeMidActionStopsItsActions) {
    auto node = Node::create();
    node->runAction(MoveTo::create(1, {100, 100}));
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.2f), Hide::create())));
    // Ten steps cover 0.15 s, so the node dies with the move and the 0.2 s delay both unfinished.
    stepFrames(10);
    node.reset();
    EXPECT_EQ(ActionManager::shared().size(), 0u);
    stepFrames(10);
}

TEST_F(Safety, ANodeNotOwnedBySharedPointersStillUnregistersWhenItDies) {
    {
        // A node on the stack has no shared pointer to lock, so its removal from the manager has
        // to come from its destruction alone.
        Node local;
        local.runAction(MoveBy::create(1, {10, 0}));
        stepFrames(5);
        EXPECT_EQ(local.numberOfRunningActions(), 1);
    }
    EXPECT_EQ(ActionManager::shared().size(), 0u);
    stepFrames(1);
}

// Releasing a finished call-back releases what it captured; a node dying that way
// takes its own actions along while the manager is tidying up.
TEST_F(Safety, ANodeHeldOnlyByAFinishedCallBackDiesWithItsActions) {
    auto holder = Node::create();
    std::weak_ptr<Node> watch;
    {
        auto captured = Node::create();
        watch = captured;
        captured->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        holder->runAction(CallFunc::create([captured] { captured->setTag(7); }));
    }
    // The endless rotation and the call-back. The rotation does not keep its node alive; only the
    // lambda's copy of the pointer does.
    EXPECT_EQ(ActionManager::shared().size(), 2u);
    stepFrames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(ActionManager::shared().size(), 0u);
}

TEST_F(Safety, StoppingAnUnknownOrFinishedActionChangesNothing) {
    auto node = Node::create();
    Action* hide = node->runAction(Hide::create());
    node->runAction(DelayTime::create(1));
    stepFrames(1);
    // Hide finished in the step above and the test holds no owning pointer to it, so this pointer
    // may only be compared, not followed.
    node->stopAction(hide);
    auto other = Node::create();
    Action* theirs = other->runAction(DelayTime::create(1));
    // This action is running, but on another node, so a stop through the wrong node must leave it
    // alone.
    node->stopAction(theirs);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(other->numberOfRunningActions(), 1);
}

}  // namespace
}  // namespace engine::test
