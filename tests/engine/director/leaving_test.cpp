// A scene that is being left runs none of its own code any more, while it still fades out
// on screen; its looping sounds end with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/audio/recording_audio.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "tests/engine/director/director_fixture.h"

namespace {

using engine::Director;
using engine::EventDispatcher;
using engine::Scene;

// Adds a recording audio engine to the director fixture, so that tests can read which effects were
// started and stopped.
class LeavingTest : public engine_testing::DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        engine::setAudioEngine(audio);
    }
    void TearDown() override {
        // The recorder stays installed while the base class tears down, so an effect stopped in
        // that step still reaches it.
        DirectorTest::TearDown();
        engine::setAudioEngine(nullptr);
    }

    // The effect lines the scenes caused, in order.
    std::vector<std::string> effectLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : audio->traceLines()) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the line begins with "effect".
            if (line.rfind("effect", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Shared between the engine and the test. Inside the tests this name hides the function of the
    // same name, which is why they write engine::audio().
    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
};

TEST_F(LeavingTest, ALeftSceneFiresNoTimerRunsNoCallBackAndCannotCloseTheGateYetStillAnimates) {
    using namespace engine;
    auto first = makeScene("A");
    std::vector<std::string> ran;
    // Due at frame 12, as is the call-back below. The scene is left after frame 2 and 20 more
    // frames follow, so both would have run if leaving did not stop them.
    first->scheduleOnce("step", 0.2f, [&] { ran.push_back("timer"); });
    first->runAction(Sequence::create(DelayTime::create(0.2f),
                                      CallFunc::create([&] { ran.push_back("call-back"); })));
    first->runAction(MoveBy::create(0.4f, {40, 0}));
    // One more tap on the old scene's own button closes the gate, as a step would.
    auto listener = AllTouchesListener::create();
    // The handler needs the scene after its shared pointer has been moved away, and must not keep
    // it alive.
    Node* firstNode = first.get();
    listener->onTouchesBegan = [&](const std::vector<Touch>&) {
        ran.push_back("touch");
        EventDispatcher::shared().setEnabledBy(*firstNode, false);
    };
    EventDispatcher::shared().addListener(first.get(), listener);
    std::weak_ptr<Scene> watchFirst = first;
    director().runWithScene(std::move(first));
    stepFrames(2);

    auto second = makeScene("B");
    bool secondTimer = false;
    // Due 6 frames into the fade: the incoming scene's own code does run while the old one is
    // silent.
    second->scheduleOnce("step", 0.1f, [&] { secondTimer = true; });
    director().replaceScene(std::move(second));
    EXPECT_TRUE(watchFirst.lock()->hasLeft());
    tap();
    stepFrames(20);

    // Input still reaches it during the fade, but nothing it asks for takes effect.
    EXPECT_EQ(ran, (std::vector<std::string>{"touch"}));
    EXPECT_TRUE(EventDispatcher::shared().isEnabled());
    EXPECT_TRUE(secondTimer);
    // After 22 of the move's 24 frames a steady pace gives 40 * 22 / 24, about 36.7. Had the move
    // stopped on leaving, x would be near 3.
    EXPECT_GT(watchFirst.lock()->position().x, 20.0f) << "the picture keeps moving while it fades";
    stepFrames(10);
    EXPECT_EQ(director().runningScene()->name(), "B");
    EXPECT_TRUE(watchFirst.expired());
}

TEST_F(LeavingTest, AReplacedSceneHeldElsewhereStaysSilentForGood) {
    auto first = makeScene("A");
    int fired = 0;
    first->scheduleOnce("late", 2.0f, [&] { ++fired; });
    // This extra reference keeps A alive after the fade, so its silence cannot come from being
    // destroyed.
    const std::shared_ptr<Scene> held = first;
    director().runWithScene(std::move(first));
    director().replaceScene(makeScene("B"));
    // The timer would be due at frame 120, well after the fade ends at frame 30.
    stepFrames(180);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(EventDispatcher::shared().setEnabledBy(*held, false));
    EXPECT_TRUE(EventDispatcher::shared().isEnabled());
}

TEST_F(LeavingTest, ALoopingEffectEndsWithTheSceneThatStartedItAndOneShotsPlayOn) {
    auto first = makeScene("A");
    // Handles count up from 1 across loops and one-shots alike, so the next scene's loop gets 4.
    engine::EffectHandle loop = 0, stoppedLoop = 0;
    first->scheduleOnce("sounds", 0, [&] {
        loop = engine::audio().playEffect("clock.mp3", true);
        stoppedLoop = engine::audio().playEffect("rub.mp3", true);
        engine::audio().stopEffect(stoppedLoop);
        engine::audio().playEffect("completion.mp3");
    });
    director().runWithScene(std::move(first));
    stepFrames(1);
    auto second = makeScene("B");
    engine::EffectHandle secondLoop = 0;
    // With no delay this fires on the first frame of the fade, so both scenes' loops play side by
    // side until A goes.
    second->scheduleOnce("sound", 0,
                         [&] { secondLoop = engine::audio().playEffect("suction.mp3", true); });
    director().replaceScene(std::move(second));
    stepFrames(29);
    EXPECT_EQ(effectLines().back(), "effect play suction.mp3 4 loop") << "A still fades out";
    director().stepFrame();
    ASSERT_EQ(director().runningScene()->name(), "B");
    // Only the loop still playing is stopped with A. Effect 2 was stopped by hand and gets no
    // second stop, and the one-shot 3 gets none at all.
    const std::vector<std::string> expected = {
        "effect play clock.mp3 1 loop", "effect play rub.mp3 2 loop",     "effect stop 2",
        "effect play completion.mp3 3", "effect play suction.mp3 4 loop", "effect stop 1"};
    EXPECT_EQ(effectLines(), expected);
    EXPECT_EQ(loop, 1u);
    EXPECT_EQ(secondLoop, 4u);
}

TEST_F(LeavingTest, TheIncomingSceneDroppedByASecondChangeEndsItsLoopAtOnce) {
    director().runWithScene(makeScene("A"));
    auto second = makeScene("B");
    second->scheduleOnce("sound", 0, [] { engine::audio().playEffect("clock.mp3", true); });
    director().replaceScene(std::move(second));
    stepFrames(5);
    director().replaceScene(makeScene("C"));
    // No frame is stepped after the second change, so the stop must come from replaceScene itself
    // as it drops B.
    EXPECT_EQ(effectLines(),
              (std::vector<std::string>{"effect play clock.mp3 1 loop", "effect stop 1"}));
}

}  // namespace
