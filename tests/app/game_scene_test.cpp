// The members every scene shares, on a small scene of our own.
#include "app/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/globals.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"

namespace carewynd {
namespace {

using engine::Vec2;

// A scene that records what reaches its handlers and otherwise uses the shared members.
class ProbeScene : public GameScene {
public:
    // The handlers below are the only additions. Where a scene behaves differently under another
    // name, the difference comes from GameScene reading that name.
    explicit ProbeScene(const std::string& name) : GameScene(name) {}
    void build() {
        beginSkeleton();
        finishSkeleton();
        background = addSprite("", at(384, 512));
    }
    // Both lists grow together, so points[i] is where events[i] happened. The comma joins the two
    // pushes into one statement.
    void onTouchBegan(Vec2 p, const engine::Touch&) override { events.push_back("began"), points.push_back(p); }
    void onTouchMoved(Vec2 p, const engine::Touch&) override { events.push_back("moved"), points.push_back(p); }
    void onTouchEnded(Vec2 p, const engine::Touch&) override {
        events.push_back("ended");
        points.push_back(p);
        // Writes the log line that the cancel test reads back as the last one, so nothing after it
        // in this handler should log.
        logTouch(p);
    }
    std::vector<std::string> events;
    std::vector<Vec2> points;
};

// Registers the same probe class under real scene names, so the shared members take the branches
// they take for those names in the game. GoogleTest builds a new fixture for each test, and with
// it a new driver whose audio calls start from nothing.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        for (const char* name : {scene_names::kTitle, scene_names::kSelection,
                                 scene_names::kLaser, scene_names::kLaparoscopy1,
                                 scene_names::kEye2}) {
            // The factory runs later, when createScene asks for the name, so it captures name by
            // value: the loop variable is gone by then.
            registerScene(name, [name] {
                auto layer = std::make_shared<ProbeScene>(name);
                layer->build();
                return makeSceneWith(layer);
            });
        }
    }
    void run(const char* name) {
        engine::Director::shared().setDesignSize({768, 1024});
        engine::Director::shared().runWithScene(createScene(name));
        driver.stepFrames(1);
    }
    // Looks the scene up on each call instead of keeping a pointer, since a scene change would
    // leave a kept one pointing at the old scene.
    ProbeScene* scene() { return driver.find<ProbeScene>(); }
    // Counts lines equal to the whole text, not lines that contain it. The trace is held in a
    // local so that begin and end belong to the same container.
    int count(const std::string& traceLine) {
        const auto lines = driver.audio().traceLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), traceLine));
    }
    // Keeps the order of the calls and passes over music and stop calls, so a test can compare
    // effects without listing everything else the scene did to the audio.
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const auto& call : driver.audio().calls()) {
            if (call.kind == engine::AudioCall::Kind::EffectPlay) {
                files.push_back(call.file);
            }
        }
        return files;
    }

    headless::Driver driver{headless::DriverOptions{}};
};

TEST_F(GameSceneTest, OnlyTheFirstTouchOfASetCountsAndACancelEndsTheTouch) {
    run(scene_names::kLaser);
    // The second finger, at (300, 400) and then (600, 700), must leave no trace: three events
    // arrive in all, and points[1] is the first finger's move to (110, 210).
    driver.downSet({{100, 200}, {300, 400}});
    driver.moveSet({{110, 210}, {600, 700}});
    driver.cancel({120, 220});
    EXPECT_EQ(scene()->events, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(scene()->points[1], (Vec2{110, 210}));
    // The cancel reached onTouchEnded with its own position, (120, 220), because only that handler
    // calls logTouch.
    EXPECT_EQ(driver.log().back(), "forms_Posi[1]=Vec2(POSX*120,POSY*220);");
}

TEST_F(GameSceneTest, TheClosedGateBlocksTouchesAndTheBackKey) {
    run(scene_names::kLaser);
    scene()->TouchOff();
    driver.tap({10, 10});
    driver.keyBack();
    // Longer than the 31 frames in which Back changes the scene in the next test, so a key that
    // got through the gate would show here.
    driver.stepFrames(40);
    EXPECT_TRUE(scene()->events.empty());
    EXPECT_STREQ(driver.runningScene()->name().c_str(), scene_names::kLaser);
    scene()->TouchOn();
    driver.tap({10, 10});
    // One began and one ended. The list was empty just before, so both come from this tap.
    EXPECT_EQ(scene()->events.size(), 2u);
}

TEST_F(GameSceneTest, BackKeyLeadsWhereEachSceneSays) {
    const struct {
        const char* from;
        const char* to;
        const char* stopLine;  // the sound call the Back key makes first
    } cases[] = {
        {scene_names::kSelection, scene_names::kTitle, "effect stop 0"},
        {scene_names::kLaser, scene_names::kSelection, "effect stopall"},
        {scene_names::kLaparoscopy1, scene_names::kSelection, "effect stop 0"},
        {scene_names::kEye2, scene_names::kSelection, "music stop"},
    };
    for (const auto& c : cases) {
        // All cases share one driver, and each run replaces the scene the last case ended on. The
        // calls are cleared only after that, so the count of stopLine covers this case's keys and
        // nothing from starting the scene.
        run(c.from);
        driver.audio().clearCalls();
        driver.keyOther();
        // The other key gets the same 31 frames as Back does below. An unchanged scene therefore
        // means the key was ignored, not that the change was still to come.
        driver.stepFrames(31);
        EXPECT_EQ(driver.runningScene()->name(), c.from) << "other keys do nothing";
        driver.keyBack();
        driver.stepFrames(31);
        EXPECT_EQ(driver.runningScene()->name(), c.to) << c.from;
        EXPECT_EQ(count(c.stopLine), 1) << c.from;
    }
    run(scene_names::kTitle);
    driver.keyBack();
    // From the title there is no scene to go back to: Back ends the game, and no frame needs to
    // pass first.
    EXPECT_TRUE(driver.ended());
}

TEST_F(GameSceneTest, TwoCompletionsWithinTheDelayGiveOnePraise) {
    run(scene_names::kLaparoscopy1);
    // The first completion plays completion.mp3 and a praise, the second, 1 s later, only
    // completion.mp3: 3 effects. The third comes 2 s after that and plays both again: 5. The delay
    // must therefore outlast 1 s and be over by the third call.
    scene()->complate_partical();
    driver.stepSeconds(1.0);
    scene()->complate_partical();
    const auto effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "completion.mp3"), 2);
    EXPECT_EQ(effects.size(), 3u) << "two completions and one praise";
    driver.stepSeconds(2.0);
    scene()->complate_partical();
    EXPECT_EQ(effectsPlayed().size(), 5u) << "the delay has run out: praise again";
}

TEST_F(GameSceneTest, SceneWithoutPraiseStillBurstsAndSounds) {
    run(scene_names::kLaser);
    scene()->complate_partical();
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"completion.mp3"}));
    // With no praise to hear, the one action running on the background is the only sign that the
    // delay has started. A second action added to the background in build would break this count.
    EXPECT_EQ(scene()->background->numberOfRunningActions(), 1) << "the delay marks it";
}

TEST_F(GameSceneTest, AVoiceOverStopsTheHandleAndReplacesTheMusic) {
    run(scene_names::kLaser);
    // Any number will do, as long as the trace shows it. The first voice does not reset the
    // handle, so the second call stops 7 again, and in both calls the stops come before the new
    // music starts.
    scene()->effectHandle = 7;
    driver.audio().clearCalls();
    scene()->playVoice("a.mp3");
    scene()->playVoice("b.mp3");
    EXPECT_EQ(driver.audio().traceLines(),
              (std::vector<std::string>{"effect stop 7", "music stop", "music volume 1",
                                        "music play a.mp3 once", "effect stop 7", "music stop",
                                        "music volume 1", "music play b.mp3 once"}));
}

}  // namespace
}  // namespace carewynd
