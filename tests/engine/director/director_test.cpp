/*
 * Drives the shared director one frame at a time and checks how window points become design
 * points, in what order the work of a frame runs, and how one scene gives way to another. The
 * tests build scenes, hand them to runWithScene or replaceScene, queue touches and step frames; a
 * touch waits in its queue until the next stepFrame delivers it. What happened is gathered in
 * lists of strings and compared in order. A frame lasts 1/60 second of game time, so a timer of
 * 0.2 s is due after 12 frames.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "tests/engine/director/director_fixture.h"

namespace {

using engine_testing::DirectorTest;

using engine::AllTouchesListener;
using engine::Director;
using engine::Scene;
using engine::Size;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

TEST_F(DirectorTest, TheWindowReportsItsOwnSizeUntilTheDesignSizeIsSet) {
    director().setFrameSize({600, 600});
    EXPECT_EQ(director().winSize(), (Size{600, 600}));
    // From here on winSize gives the design size, while frameSize keeps the real 600 x 600.
    director().setDesignSize({768, 1024});
    EXPECT_EQ(director().winSize(), (Size{768, 1024}));
    EXPECT_EQ(director().frameSize(), (Size{600, 600}));
}

TEST_F(DirectorTest, ATouchOutsideTheWindowLandsOnTheScreensEdge) {
    director().setFrameSize({600, 600});
    director().setDesignSize({768, 1024});
    struct Case {
        Vec2 window, design;
    };
    // A mouse dragged past each side and corner, and a script's far coordinates.
    const std::vector<Case> cases = {
        {{-40, 300}, {0, 512}}, {{640, 300}, {768, 512}}, {{300, -1}, {384, 1024}},
        {{300, 601}, {384, 0}}, {{-1e7f, 1e7f}, {0, 0}},  {{1e7f, -1e7f}, {768, 1024}},
    };
    // Each axis is held to the window's range separately, so a point past one side keeps its other
    // coordinate: (-40, 300) gives x 0 but still y 512, half of 1024. The y axis turns over, so a
    // point above the window lands on 1024.
    for (const Case& c : cases) {
        EXPECT_EQ(director().convertWindowToDesign(c.window), c.design);
    }
}

TEST_F(DirectorTest, ExactFitStretchesTheDesignSpaceOverTheWholeWindow) {
    director().setFrameSize({600, 600});
    director().setDesignSize({768, 1024});
    struct Case {
        Vec2 window, design;
    };
    // Window y counts down and design y counts up. (150, 450) gives 150 * 768 / 600 = 192 and (600
    // - 450) * 1024 / 600 = 256.
    const std::vector<Case> cases = {
        {{300, 300}, {384, 512}}, {{0, 600}, {0, 0}},  {{600, 0}, {768, 1024}},
        {{150, 450}, {192, 256}}, {{0, 0}, {0, 1024}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(director().convertWindowToDesign(c.window), c.design);
        EXPECT_EQ(director().convertDesignToWindow(c.design), c.window);
    }
    // Touches arrive in design units; a handler takes them on into its node.
    auto scene = makeScene("S");
    engine::Node* node = scene->addChild(engine::Node::create());
    node->setPosition(384, 512);
    node->setScale(2);
    std::vector<Vec2> seen;
    auto listener = AllTouchesListener::create();
    listener->onTouchesBegan = [&](const std::vector<Touch>& t) {
        seen.push_back(t[0].location);
        seen.push_back(node->convertToNodeSpace(t[0].location));
    };
    engine::EventDispatcher::shared().addListener(scene.get(), listener);
    director().runWithScene(scene);
    // The queued point is in window units. x 450 becomes 450 * 1.28 = 576 in the design, and in
    // the node, at 384 with scale 2, (576 - 384) / 2 = 96.
    engine::EventDispatcher::shared().queueTouches(TouchPhase::Began, {{0, {450, 300}}});
    director().stepFrame();
    EXPECT_EQ(seen, (std::vector<Vec2>{{576, 512}, {96, 0}}));
}

// Logs every step it gets.
class LoggingAction : public engine::Action {
  public:
    explicit LoggingAction(std::vector<std::string>& log) : log_(log) {}
    // An endless duration keeps the action from running out during the test.
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    std::shared_ptr<Action> clone() const override {
        // The copy is bound to the same vector, so a clone writes to the same log. That vector
        // must live as long as the action is stepped.
        return std::make_shared<LoggingAction>(*this);
    }
    bool advanceTo(double) override {
        log_.push_back("action");
        return false;
    }

  private:
    std::vector<std::string>& log_;
};

class LoggingNode : public engine::Node {
  public:
    explicit LoggingNode(std::vector<std::string>& log) : log_(log) {}
    void update(float) override { log_.push_back("update"); }

  private:
    std::vector<std::string>& log_;
};

TEST_F(DirectorTest, AFrameRunsInputThenActionsThenUpdatesThenTimers) {
    std::vector<std::string> log;
    auto scene = makeScene("S");
    auto* node = scene->addChild(std::make_shared<LoggingNode>(log));
    auto listener = AllTouchesListener::create();
    listener->onTouchesBegan = [&](const std::vector<Touch>&) { log.push_back("input"); };
    engine::EventDispatcher::shared().addListener(node, listener);
    // Timer, update and action are set up in the reverse of the order expected below, so the log
    // shows the order of the frame and not that of registration.
    node->scheduleOnce("timer", 0, [&] { log.push_back("timer"); });
    node->scheduleUpdate();
    node->runAction(std::make_shared<LoggingAction>(log));
    director().runWithScene(scene);
    tap();
    director().stepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "action", "update", "timer"}));
    EXPECT_EQ(director().frameNumber(), 1u);
}

TEST_F(DirectorTest, TheFirstSceneRunsAtOnce) {
    auto scene = makeScene("Title");
    listenForTouches(*scene);
    director().runWithScene(scene);
    // No frame has been stepped yet: the first scene has nothing to fade from and starts inside
    // runWithScene.
    EXPECT_EQ(events, std::vector<std::string>{"run Title"});
    EXPECT_EQ(director().runningScene(), scene.get());
    tap();
    director().stepFrame();
    EXPECT_EQ(touches, std::vector<std::string>{"Title 1"});
}

TEST_F(DirectorTest, InputStaysWithTheOutgoingSceneUntilTheFadeEndsButItsTimersStop) {
    auto first = makeScene("A");
    listenForTouches(*first);
    std::vector<std::string> timers;
    // Due after 18 frames, which falls inside the fade of frames 6 to 35. It must never fire,
    // because A has been left by then.
    first->scheduleOnce("a", 0.3f,
                        [&] { timers.push_back("A " + std::to_string(director().frameNumber())); });
    // Moving gives up the test's own reference. A kept one would hold A alive past the end of the
    // fade.
    director().runWithScene(std::move(first));
    stepFrames(5);
    // The incoming scene counts its timers from its creation, during the fade too.
    auto second = makeScene("B");
    listenForTouches(*second);
    // B is made after frame 5 and waits 0.2 s, or 12 frames, so it fires in frame 17, long before
    // B becomes the running scene.
    second->scheduleOnce(
        "b", 0.2f, [&] { timers.push_back("B " + std::to_string(director().frameNumber())); });
    std::weak_ptr<Scene> watchSecond = second;
    director().replaceScene(std::move(second));
    EXPECT_EQ(director().incomingScene(), watchSecond.lock().get());
    for (int i = 0; i < 31; ++i) {
        tap();
        director().stepFrame();
    }
    // Frames 6 to 35 are the fade.
    ASSERT_EQ(touches.size(), 31u);
    EXPECT_EQ(touches.front(), "A 6");
    EXPECT_EQ(touches[29], "A 35");
    EXPECT_EQ(touches.back(), "B 36");
    // A is destroyed before B starts to run, so the two never count as running together.
    EXPECT_EQ(events, (std::vector<std::string>{"run A", "destroy A", "run B"}));
    EXPECT_EQ(timers, (std::vector<std::string>{"B 17"}));
    EXPECT_EQ(director().runningScene(), watchSecond.lock().get());
    EXPECT_EQ(director().incomingScene(), nullptr);
}

TEST_F(DirectorTest, AChangeDuringAFadeDestroysItsIncomingSceneAndStartsAFullFade) {
    director().runWithScene(makeScene("A"));
    director().replaceScene(makeScene("B"));
    stepFrames(10);
    // B is dropped inside this call, without ever having run. The fade starts again from zero, so
    // A stays the running scene for 29 more frames and C takes over on the 30th.
    director().replaceScene(makeScene("C"));
    EXPECT_EQ(events, (std::vector<std::string>{"run A", "destroy B"}));
    stepFrames(29);
    EXPECT_EQ(director().runningScene()->name(), "A");
    director().stepFrame();
    EXPECT_EQ(director().runningScene()->name(), "C");
    EXPECT_EQ(events, (std::vector<std::string>{"run A", "destroy B", "destroy A", "run C"}));
}

TEST_F(DirectorTest, ASceneMayAskForTheChangeFromItsOwnTimer) {
    auto first = makeScene("A");
    // A plain pointer outlives the move below and adds no reference. A shared pointer held by the
    // scene's own timer would keep the scene alive through itself.
    Scene* raw = first.get();
    first->scheduleOnce("leave", 0.1f, [raw] {
        director().replaceScene(makeScene("B"));
        // Still alive: the fade has only begun.
        raw->setTag(1);
    });
    director().runWithScene(std::move(first));
    // The timer fires in frame 6 and the fade takes the frames after it, so this is the exact
    // count at which B takes over.
    stepFrames(6 + Director::kFadeFrames);
    EXPECT_EQ(events, (std::vector<std::string>{"run A", "destroy A", "run B"}));
}

TEST_F(DirectorTest, PausingStopsTheFrameLoopAndEndingStopsItForGood) {
    auto scene = makeScene("S");
    int fired = 0;
    scene->scheduleOnce("t", 0, [&] { ++fired; });
    director().runWithScene(scene);
    director().pause();
    // While paused, a step returns without counting a frame or firing even a timer that is already
    // due.
    stepFrames(3);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(director().frameNumber(), 0u);
    EXPECT_EQ(fired, 0);
    director().resume();
    stepFrames(90);
    EXPECT_EQ(fired, 1);
    // 90 frames at 60 a second; the three paused steps added nothing.
    EXPECT_DOUBLE_EQ(director().gameTime(), 1.5);
    director().end();
    EXPECT_TRUE(director().isEnded());
    director().stepFrame();
    EXPECT_EQ(director().frameNumber(), 90u);
}

}  // namespace
