/*
 * Pins down when timers and per-frame updates run, in what order, and what cancelling or
 * destroying a node does to them. Tests schedule through nodes, then drive the shared scheduler by
 * hand, one fixed step at a time, so results are exact frame numbers and no real time passes.
 * Callbacks note the current frame or a name in local vectors, which are compared with the
 * expected sequence. The director is reset around each test, which restarts the frame count, so
 * the first frame run afterwards is number 1.
 */
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace {

using engine::Node;
using engine::Scheduler;

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Director::shared().reset(); }
    void TearDown() override { engine::Director::shared().reset(); }

    // The scheduler's share of one frame: updates, then timers.
    static void runFrame() {
        Scheduler& scheduler = Scheduler::shared();
        // The frame has to begin before anything runs in it, since callbacks read its number, and
        // updates go ahead of timers.
        scheduler.beginFrame();
        scheduler.runUpdates(engine::Director::kFrameStep);
        scheduler.fireDueTimers();
    }
    static void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runFrame();
        }
    }
    static std::uint64_t frame() { return Scheduler::shared().frame(); }
};

class Updating : public Node {
  public:
    // Must be set before the first frame that updates this node, because calling an empty
    // std::function throws.
    std::function<void(float)> onUpdate;
    void update(float dt) override { onUpdate(dt); }
};

TEST_F(SchedulerTest, ATimerFiresInTheFirstFrameInWhichItsDelayHasPassed) {
    struct Case {
        float delay;
        std::uint64_t framesLater;
    };
    // A delay of d seconds takes d * 60 frames, rounded up, and at least one: 2.3 s gives 138,
    // while 0.0167 s is just over one frame and takes 2. As a float, 1.0f / 60 is slightly above a
    // sixtieth but must still count as one frame, so the comparison has to forgive rounding.
    const std::vector<Case> cases = {
        {0.0f, 1},  {-1.0f, 1}, {1.0f / 60, 1}, {0.01f, 1},    {0.0167f, 2},
        {0.5f, 30}, {1.0f, 60}, {2.3f, 138},    {26.0f, 1560},
    };
    // From before the first frame and from the middle of a run, so no drift can creep in.
    for (const int warmUp : {0, 7, 1000}) {
        // Resets again within the test, so each run counts from frame 0 and warmUp + framesLater
        // is the absolute frame expected.
        SetUp();
        runFrames(warmUp);
        auto node = Node::create();
        // Zero stands for "never fired", as no callback runs in frame 0.
        std::vector<std::uint64_t> firedAt(cases.size(), 0);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            node->scheduleOnce("t" + std::to_string(i), cases[i].delay,
                               [&firedAt, i] { firedAt[i] = frame(); });
        }
        // Long enough for the longest delay, 1560 frames.
        runFrames(1600);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(firedAt[i], warmUp + cases[i].framesLater)
                << "delay " << cases[i].delay << " after " << warmUp << " frames";
        }
    }
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInDueTimeOrderThenInSchedulingOrder) {
    auto scene = Node::create();
    auto other = Node::create();
    std::vector<std::string> fired;
    // The returned callback owns a copy of the name, since the parameter is gone by the time the
    // timer fires.
    auto record = [&fired](std::string name) { return [&fired, name] { fired.push_back(name); }; };
    // All of these fall due in frame 30.
    scene->scheduleOnce("a", 0.5f, record("a 0.5"));
    scene->scheduleOnce("b", 0.49f, record("b 0.49"));
    other->scheduleOnce("c", 0.5f, record("c 0.5 other node"));
    scene->scheduleOnce("d", 0.5f, record("d 0.5"));
    runFrames(10);
    // Due at 10/60 + 0.3333 s: after b, before a.
    scene->scheduleOnce("e", 0.3333f, record("e scheduled last"));
    // This reaches frame 29, at about 0.483 s, just short of the earliest due time of 0.49 s.
    runFrames(19);
    EXPECT_TRUE(fired.empty());
    runFrame();
    // Sorting goes by exact due time, not by the frame it rounds up to; the three timers due at
    // 0.5 s keep their scheduling order even across nodes.
    const std::vector<std::string> expected = {"b 0.49", "e scheduled last", "a 0.5",
                                               "c 0.5 other node", "d 0.5"};
    EXPECT_EQ(fired, expected);
}

TEST_F(SchedulerTest, SchedulingAPendingKeyAgainKeepsTheFirstDueTime) {
    auto node = Node::create();
    auto other = Node::create();
    std::vector<std::uint64_t> nodeFired, otherFired;
    node->scheduleOnce("step", 1.0f, [&] { nodeFired.push_back(frame()); });
    runFrames(20);
    // If this call replaced the pending timer it would fire at frame 26; if its callback alone
    // were swapped in, the added 1000 would show up in the result.
    node->scheduleOnce("step", 0.1f, [&] { nodeFired.push_back(frame() + 1000); });
    // The same key on another node is a timer of its own.
    other->scheduleOnce("step", 0.1f, [&] { otherFired.push_back(frame()); });
    EXPECT_TRUE(node->isScheduled("step"));
    runFrames(60);
    EXPECT_EQ(nodeFired, std::vector<std::uint64_t>{60});
    // Scheduled after 20 frames with 0.1 s, or 6 frames, to go.
    EXPECT_EQ(otherFired, std::vector<std::uint64_t>{26});
    // Once fired, the key is free again.
    EXPECT_FALSE(node->isScheduled("step"));
    // 20 + 60 frames have run, so a zero delay fires in frame 81.
    node->scheduleOnce("step", 0, [&] { nodeFired.push_back(frame()); });
    runFrame();
    EXPECT_EQ(nodeFired, (std::vector<std::uint64_t>{60, 81}));
}

TEST_F(SchedulerTest, CancelledTimersAndUpdatesDoNotRun) {
    auto node = std::make_shared<Updating>();
    int fired = 0, updates = 0;
    node->onUpdate = [&](float) { ++updates; };
    node->scheduleOnce("one", 0.1f, [&] { ++fired; });
    node->scheduleOnce("two", 0.1f, [&] { ++fired; });
    node->scheduleUpdate();
    node->unschedule("one");
    EXPECT_FALSE(node->isScheduled("one"));
    EXPECT_TRUE(node->isScheduled("two"));
    // Two frames are well short of the timers' 6, so "two" is still pending when everything is
    // cancelled.
    runFrames(2);
    EXPECT_EQ(updates, 2);
    // Drops the pending timer and the update together; the ten frames that follow pass the timer's
    // due time.
    node->unscheduleAllCallbacks();
    runFrames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(updates, 2);
}

// A zero delay set inside a callback must not fire in the same pass, or a timer that keeps
// rescheduling itself would never let the frame end. The half second counts from frame 1, hence 1
// + 30 = 31.
TEST_F(SchedulerTest, TimersScheduledWhileTimersFireWaitForALaterFrame) {
    auto node = Node::create();
    std::vector<std::string> fired;
    node->scheduleOnce("first", 0, [&] {
        fired.push_back("first@" + std::to_string(frame()));
        node->scheduleOnce("next frame", 0,
                           [&] { fired.push_back("zero@" + std::to_string(frame())); });
        node->scheduleOnce("half", 0.5f,
                           [&] { fired.push_back("half@" + std::to_string(frame())); });
    });
    runFrames(40);
    const std::vector<std::string> expected = {"first@1", "zero@2", "half@31"};
    EXPECT_EQ(fired, expected);
}

TEST_F(SchedulerTest, ACallbackMayDestroyItsOwnNodeOrTheWholeTree) {
    auto root = Node::create();
    // Weak pointers leave the tree as the owner, so expired() tells when the node has really gone.
    std::weak_ptr<Node> child = root->addChild(Node::create())->weak_from_this();
    std::weak_ptr<Node> sibling = root->addChild(Node::create())->weak_from_this();
    std::vector<std::string> fired;
    child.lock()->scheduleOnce("self", 0.1f, [&] {
        // The temporary shared pointer ends with this statement, so it does not keep the node
        // alive; after removal that is up to the scheduler.
        Node* self = child.lock().get();
        self->removeFromParent();
        // Still usable until the callback returns.
        self->setTag(7);
        fired.push_back("self");
    });
    child.lock()->scheduleOnce("after self", 0.1f, [&] { fired.push_back("after self"); });
    // Both timers fall due in frame 6, but the first destroys the node, so the second must be
    // dropped although its time has come.
    runFrames(6);
    EXPECT_TRUE(child.expired());
    EXPECT_EQ(fired, std::vector<std::string>{"self"});

    sibling.lock()->scheduleOnce("tree", 0, [&] {
        // Releases the root, and with it the node whose callback is running, which also cancels
        // that node's other timer due in this frame.
        root.reset();
        fired.push_back("tree");
    });
    sibling.lock()->scheduleOnce("later in the same frame", 0, [&] { fired.push_back("late"); });
    runFrame();
    EXPECT_TRUE(sibling.expired());
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "tree"}));
}

TEST_F(SchedulerTest, ANodesTimersAndUpdateDieWithIt) {
    // The node dies at the end of the inner block, which works only because scheduling does not
    // make the scheduler an owner of it.
    int fired = 0;
    {
        auto node = std::make_shared<Updating>();
        node->onUpdate = [&](float) { ++fired; };
        node->scheduleUpdate();
        node->scheduleOnce("t", 0, [&] { ++fired; });
    }
    runFrames(3);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameInTheOrderAskedAndNewOnesStartNextFrame) {
    auto first = std::make_shared<Updating>();
    auto second = std::make_shared<Updating>();
    auto late = std::make_shared<Updating>();
    std::vector<std::string> calls;
    late->onUpdate = [&](float) { calls.push_back("late"); };
    second->onUpdate = [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        calls.push_back("second");
    };
    first->onUpdate = [&](float) {
        calls.push_back("first");
        // Called while updates are running, so late must wait for the next frame; the first check
        // on calls would show it otherwise.
        late->scheduleUpdate();
        // An update may drop one that would run after it in this frame.
        second->unscheduleUpdate();
    };
    first->scheduleUpdate();
    second->scheduleUpdate();
    runFrame();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    first->unscheduleUpdate();
    // Being dropped cost second its place, so it now queues behind late, which was added during
    // the frame before.
    second->scheduleUpdate();
    runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late", "second"}));
}

}  // namespace
