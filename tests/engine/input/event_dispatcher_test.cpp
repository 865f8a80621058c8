/*
 * Checks how the shared event dispatcher queues touches and key releases and passes them to
 * listeners attached to scene nodes. Events are first queued and reach handlers only on a delivery
 * call, which works through them in order. The scene set as input root decides who hears an event
 * and in which order, and a switch can turn delivery off. The tests share a log of strings or
 * collect the touches themselves, then compare the result with the expected sequence. Because the
 * dispatcher is shared by the whole process, each test starts from a reset.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace {

using engine::AllTouchesListener;
using engine::EventDispatcher;
using engine::KeyCode;
using engine::KeyListener;
using engine::Node;
using engine::SingleTouchListener;
using engine::Touch;
using engine::TouchPhase;
using engine::TouchPoint;

// Gives each test a fresh scene as input root, an empty log and short helpers. GoogleTest builds a
// new fixture object per test, but the director and the dispatcher are shared objects that outlive
// it.
class EventDispatcherTest : public ::testing::Test {
  protected:
    // The reset comes first so that it cannot undo the input root and the coordinate mapping set
    // after it.
    void SetUp() override {
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        dispatcher().setInputRoot(scene);
        // Window and design coordinates alike, so the tests read in one space.
        dispatcher().setWindowToDesign(nullptr);
    }
    // Drops the fixture's own hold on the scene before the director is reset.
    void TearDown() override {
        scene.reset();
        engine::Director::shared().reset();
    }

    static EventDispatcher& dispatcher() { return EventDispatcher::shared(); }

    // Registers an all-at-once listener on the node that logs "name:phase".
    void listen(Node* node, const std::string& name) {
        auto listener = AllTouchesListener::create();
        // Builds one handler per phase. The name is copied into each handler because the handlers
        // run after this function has returned; phase can stay a pointer because it points to a
        // string literal.
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch>&) {
                log.push_back(name + ":" + phase);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher().addListener(node, listener);
    }

    // Only queues the event; no handler runs until deliver is called. By default it is a single
    // touch with id 0 at (1, 1).
    static void touch(TouchPhase phase, std::vector<TouchPoint> points = {{0, {1, 1}}}) {
        dispatcher().queueTouches(phase, std::move(points));
    }
    static void deliver() { dispatcher().deliverQueued(); }

    std::shared_ptr<engine::Scene> scene;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TouchesReachTheTopmostNodeFirst) {
    Node* a = scene->addChild(Node::create(), 0);
    Node* b = scene->addChild(Node::create(), 5);
    Node* behindB = b->addChild(Node::create(), -1);
    Node* inA = a->addChild(Node::create(), 0);
    Node* sameZAsB = scene->addChild(Node::create(), 5);
    // Registered out of order on purpose: the tree decides, not the registration.
    listen(b, "b");
    listen(scene.get(), "scene");
    listen(sameZAsB, "sameZAsB");
    listen(inA, "inA");
    listen(behindB, "behindB");
    listen(a, "a");
    listen(b, "b second listener");
    touch(TouchPhase::Began);
    deliver();
    // Higher z comes first, and among equals the child added later, so sameZAsB precedes b.
    // Listeners on one node keep their registration order. The child behindB has z -1 and follows
    // its parent, while inA has z 0 and precedes its parent a. The scene, as root, comes last.
    const std::vector<std::string> expected = {
        "sameZAsB:began", "b:began",    "b second listener:began", "behindB:began", "inA:began",
        "a:began",        "scene:began"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventDispatcherTest, SwitchingOffMidEventFinishesThatEventAndDropsLaterOnes) {
    Node* top = scene->addChild(Node::create(), 2);
    Node* middle = scene->addChild(Node::create(), 1);
    listen(top, "top");
    listen(middle, "middle");
    listen(scene.get(), "scene");
    auto gate = AllTouchesListener::create();
    // The gate is the second listener on the top node, so top has logged already while middle and
    // scene are still to come when the switch goes off. They must still hear this Began, but the
    // Ended queued behind it is dropped.
    gate->onTouchesBegan = [](const std::vector<Touch>&) { dispatcher().setEnabled(false); };
    dispatcher().addListener(top, gate);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "scene:began"}));
    EXPECT_FALSE(dispatcher().isEnabled());

    // Events that arrive while off are dropped, not kept for later.
    log.clear();
    touch(TouchPhase::Began);
    deliver();
    dispatcher().setEnabled(true);
    // Delivering again after switching on shows that the Began was discarded and not merely held
    // back.
    deliver();
    EXPECT_TRUE(log.empty());
    touch(TouchPhase::Ended);
    deliver();
    // One entry each from top, middle and scene; the gate has no handler for Ended.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventDispatcherTest, ASingleTouchListenerGetsOnlyTheTouchesItClaimed) {
    auto listener = SingleTouchListener::create();
    listener->onTouchBegan = [this](const Touch& t) {
        log.push_back("began " + std::to_string(t.id));
        // The return value is the claim: touch 1 is taken and touch 2 refused, so later phases of
        // touch 2 never reach this listener.
        return t.id != 2;
    };
    listener->onTouchMoved = [this](const Touch& t) {
        log.push_back("moved " + std::to_string(t.id));
    };
    listener->onTouchEnded = [this](const Touch& t) {
        log.push_back("ended " + std::to_string(t.id));
    };
    dispatcher().addListener(scene.get(), listener);
    const std::vector<TouchPoint> both = {{1, {1, 1}}, {2, {2, 2}}};
    touch(TouchPhase::Began, both);
    touch(TouchPhase::Moved, both);
    touch(TouchPhase::Ended, both);
    // A cancelled claimed touch is forgotten: no handler, nothing later.
    touch(TouchPhase::Began, {{3, {3, 3}}});
    touch(TouchPhase::Cancelled, {{3, {3, 3}}});
    touch(TouchPhase::Moved, {{3, {3, 3}}});
    touch(TouchPhase::Ended, {{3, {3, 3}}});
    deliver();
    const std::vector<std::string> expected = {"began 1", "began 2", "moved 1", "ended 1",
                                               "began 3"};
    EXPECT_EQ(log, expected);
}

// Switching off hides the Ended of a claimed touch from the listener, so the claim is still on
// record. The next Began with the same id must replace it with the new answer, here a refusal, or
// the last Ended would be logged.
TEST_F(EventDispatcherTest, AClaimLeftOverWhileSwitchedOffDoesNotOutliveTheNextBegan) {
    auto listener = SingleTouchListener::create();
    bool claim = true;
    // The flag is captured by reference so that the same listener can claim the first touch and
    // refuse the second.
    listener->onTouchBegan = [&](const Touch&) { return claim; };
    listener->onTouchEnded = [this](const Touch&) { log.push_back("ended"); };
    dispatcher().addListener(scene.get(), listener);
    touch(TouchPhase::Began);
    deliver();
    dispatcher().setEnabled(false);
    touch(TouchPhase::Ended);
    deliver();
    dispatcher().setEnabled(true);
    claim = false;
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    deliver();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, ListenersDieWithTheirNodesEvenInTheMiddleOfAnEvent) {
    // A weak pointer lets the test see the node die without keeping it alive itself.
    std::weak_ptr<Node> lower = scene->addChild(Node::create(), 0)->weak_from_this();
    Node* top = scene->addChild(Node::create(), 1);
    listen(lower.lock().get(), "lower");
    auto killer = AllTouchesListener::create();
    // The killer sits on the node with the higher z, so it runs before the listener on lower. That
    // node is destroyed before its turn, and its listener must then be skipped.
    killer->onTouchesBegan = [&](const std::vector<Touch>&) {
        lower.lock()->removeFromParent();
        // Its own node too: the dispatcher keeps it until the handler returns.
        top->removeFromParent();
        // Writes to the node after its removal, which would touch freed memory if nothing held the
        // node until the handler returned.
        top->setTag(3);
        log.push_back("killer");
    };
    dispatcher().addListener(top, killer);
    touch(TouchPhase::Began);
    deliver();
    EXPECT_EQ(log, std::vector<std::string>{"killer"});
    EXPECT_TRUE(lower.expired());
    // The test still owns the listener object, so it can ask whether the death of the node ended
    // the registration.
    EXPECT_FALSE(killer->isRegistered());
    touch(TouchPhase::Ended);
    deliver();
    EXPECT_EQ(log, std::vector<std::string>{"killer"});
}

TEST_F(EventDispatcherTest, OnlyListenersInTheInputTreeReceiveEvents) {
    auto otherScene = engine::Scene::create();
    auto detached = Node::create();
    listen(otherScene.get(), "other scene");
    listen(detached.get(), "detached");
    listen(scene.get(), "scene");
    // A handler that moves input to another scene stops the rest of this scene's listeners.
    Node* top = scene->addChild(Node::create(), 1);
    auto switcher = AllTouchesListener::create();
    // The switcher reacts to Ended only, so the first Began passes through to the scene. On Ended
    // it runs before the scene because its node is a child with z 1, and the scene then misses
    // that event. The second Began finds the new root and goes to the other scene.
    switcher->onTouchesEnded = [&](const std::vector<Touch>&) {
        dispatcher().setInputRoot(otherScene);
    };
    dispatcher().addListener(top, switcher);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    touch(TouchPhase::Began);
    deliver();
    const std::vector<std::string> expected = {"scene:began", "other scene:began"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventDispatcherTest, TouchesCarryDesignAndWindowLocationsAndThePreviousOne) {
    // A 384 x 512 window showing the 768 x 1024 design space.
    dispatcher().setWindowToDesign([](engine::Vec2 p) {
        // Doubles both axes and flips y: window (10, 500) becomes (20, 1024 - 1000) = (20, 24).
        return engine::Vec2{2 * p.x, 1024 - 2 * p.y};
    });
    std::vector<Touch> seen;
    auto listener = AllTouchesListener::create();
    auto keep = [&](const std::vector<Touch>& touches) { seen.push_back(touches.at(0)); };
    listener->onTouchesBegan = keep;
    listener->onTouchesMoved = keep;
    listener->onTouchesEnded = keep;
    dispatcher().addListener(scene.get(), listener);
    touch(TouchPhase::Began, {{4, {10, 500}}});
    touch(TouchPhase::Moved, {{4, {20, 480}}});
    touch(TouchPhase::Moved, {{4, {25, 470}}});
    touch(TouchPhase::Ended, {{4, {25, 470}}});
    deliver();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, 4);
    EXPECT_EQ(seen[0].location, (engine::Vec2{20, 24}));
    // A touch that has just landed has no earlier place, so its previous location equals its
    // current one.
    EXPECT_EQ(seen[0].previousLocation, seen[0].location);
    EXPECT_EQ(seen[1].windowLocation, (engine::Vec2{20, 480}));
    EXPECT_EQ(seen[1].previousWindowLocation, (engine::Vec2{10, 500}));
    EXPECT_EQ(seen[2].location, (engine::Vec2{50, 84}));
    EXPECT_EQ(seen[2].previousLocation, (engine::Vec2{40, 64}));
    // The lift happens where the last move ended, window (25, 470), which maps to (50, 1024 - 940)
    // = (50, 84).
    EXPECT_EQ(seen[3].previousLocation, (engine::Vec2{50, 84}));
}

TEST_F(EventDispatcherTest, KeyReleasesReachKeyListenersOfTheInputTreeWhileSwitchedOn) {
    std::vector<KeyCode> keys;
    auto listener = KeyListener::create();
    listener->onKeyReleased = [&](KeyCode key) { keys.push_back(key); };
    dispatcher().addListener(scene->addChild(Node::create()), listener);
    // A touch listener in the same tree shows that key events do not reach touch handlers: the log
    // must stay empty.
    listen(scene.get(), "touch only");
    dispatcher().queueKeyReleased(KeyCode::Back);
    dispatcher().queueKeyReleased(KeyCode::Other);
    deliver();
    dispatcher().setEnabled(false);
    dispatcher().queueKeyReleased(KeyCode::Back);
    deliver();
    // The Back queued while switched off is missing, so two keys remain, in the order they were
    // queued.
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Other}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, EventsQueuedByAHandlerWaitForTheNextDelivery) {
    auto listener = AllTouchesListener::create();
    listener->onTouchesBegan = [this](const std::vector<Touch>&) {
        log.push_back("began");
        // Queues a new event in the middle of a delivery. If the running delivery took it up, a
        // handler that always queues another event would never let it finish.
        touch(TouchPhase::Ended);
    };
    listener->onTouchesEnded = [this](const std::vector<Touch>&) { log.push_back("ended"); };
    dispatcher().addListener(scene.get(), listener);
    touch(TouchPhase::Began);
    deliver();
    EXPECT_EQ(log, std::vector<std::string>{"began"});
    deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

// Each finger's previous place is its own, follows it while the gate is closed, and is
// forgotten when it lifts or is cancelled: a move of that finger number without a new
// landing (a script's bare `move`) starts where it is instead of jumping from the old place.
TEST_F(EventDispatcherTest, EachFingerRemembersItsOwnPlaceOnlyWhileItIsDown) {
    // One entry per delivered event, each holding all touches of that event. All four phases use
    // the same handler, so an index here is the position of the event in the order of delivery.
    std::vector<std::vector<Touch>> seen;
    auto listener = AllTouchesListener::create();
    auto keep = [&](const std::vector<Touch>& touches) { seen.push_back(touches); };
    listener->onTouchesBegan = keep;
    listener->onTouchesMoved = keep;
    listener->onTouchesEnded = keep;
    listener->onTouchesCancelled = keep;
    dispatcher().addListener(scene.get(), listener);
    // The second argument is a position within the event, not a touch id: in event 3 only finger 1
    // is present, and it sits at position 0.
    const auto previousOf = [&](std::size_t event, std::size_t finger) {
        return seen.at(event).at(finger).previousLocation;
    };
    using V = engine::Vec2;
    touch(TouchPhase::Began, {{0, {10, 10}}});
    touch(TouchPhase::Began, {{1, {100, 100}}});
    touch(TouchPhase::Moved, {{0, {12, 10}}, {1, {100, 104}}});
    touch(TouchPhase::Ended, {{1, {100, 106}}});
    touch(TouchPhase::Moved, {{0, {14, 10}}});
    // Finger 1 was lifted at (100, 106) and has not landed again, so this move must report its own
    // place, (300, 300), as the previous one.
    touch(TouchPhase::Moved, {{1, {300, 300}}});
    deliver();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(previousOf(2, 0), (V{10, 10}));
    EXPECT_EQ(previousOf(2, 1), (V{100, 100}));
    EXPECT_EQ(previousOf(3, 0), (V{100, 104})) << "a lift comes from the finger's last move";
    EXPECT_EQ(previousOf(4, 0), (V{12, 10})) << "the other finger's lift moved this one";
    EXPECT_EQ(previousOf(5, 0), (V{300, 300})) << "a lifted finger's place was kept";

    // Moves while the gate is closed still move the finger's place; a cancel forgets it.
    dispatcher().setEnabled(false);
    // No handler sees this move, so it adds nothing to seen, yet (40, 10) must turn up as the
    // previous place of the next move.
    touch(TouchPhase::Moved, {{0, {40, 10}}});
    deliver();
    dispatcher().setEnabled(true);
    touch(TouchPhase::Moved, {{0, {42, 10}}});
    touch(TouchPhase::Cancelled, {{0, {44, 10}}});
    touch(TouchPhase::Moved, {{0, {500, 20}}});
    touch(TouchPhase::Began, {{1, {200, 200}}});
    touch(TouchPhase::Moved, {{1, {205, 200}}});
    deliver();
    // Six events from the first part and five from the second; the move made while switched off is
    // not among them.
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(previousOf(6, 0), (V{40, 10})) << "the closed gate froze the finger's place";
    EXPECT_EQ(previousOf(7, 0), (V{42, 10}));
    EXPECT_EQ(previousOf(8, 0), (V{500, 20})) << "a cancelled finger's place was kept";
    EXPECT_EQ(previousOf(9, 0), (V{200, 200}));
    EXPECT_EQ(previousOf(10, 0), (V{200, 200})) << "a finger landing again starts afresh";
}

}  // namespace
