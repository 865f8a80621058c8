// The stuck query on a small procedure scene of our own: one tool, which a child can see
// and pick or not, and the things that still move a scene on by themselves.
#include "play/stuck_detector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "app/globals.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"
#include "tests/support/driver_options.h"

namespace carewynd {
namespace {

using engine::Vec2;

// Puts a one-tool scene on the screen, changes one or two things in it and asks findStuck()
// whether play can still go on. The fixture registers the same scene under a procedure's name and
// under the title's, so the two differ in nothing but the name. run() makes one of them current
// and hands back the layer, which the tests alter directly. findStuck() takes no argument and
// looks at the current state, so a frame is stepped between a change and the question.
class OneToolScene : public GameScene {
  public:
    explicit OneToolScene(const std::string& name) : GameScene(name) {}
    void build() {
        beginSkeleton();
        finishSkeleton();
        background = addSprite("", at(384, 512));
        reserveTools(1);
        // Tools are numbered from 1 here: the icon's index is the number that toolToShow names
        // below.
        toolIcon[1] = addScaledSprite("MS_play.png", at(150, 300));
        // An arbitrary step that is not 0, so that the report test can tell it from the steps left
        // at 0.
        mainInstructionStep = 4;
        toolToShow = 1;
    }
    void showMarker() { addSprite("Red-Round-Indication.png", {400, 400}); }
};

class StuckDetector : public ::testing::Test {
  protected:
    void SetUp() override {
        // Globals outlive a single test, so they are put back before the scenes are registered and
        // built.
        resetGlobals();
        for (const char* name : {scene_names::kEye1, scene_names::kTitle}) {
            // The factory runs again at every createScene(), so each run() gets a new layer with
            // its tool back in place and fully drawn.
            registerScene(name, [name] {
                auto layer = std::make_shared<OneToolScene>(name);
                layer->build();
                return makeSceneWith(layer);
            });
        }
    }
    OneToolScene& run(const char* name) {
        engine::Director::shared().setDesignSize({768, 1024});
        engine::Director::shared().runWithScene(createScene(name));
        // The scene is looked up only after a frame has run with it. The reference returned is
        // good until the next run() replaces the scene.
        driver.stepFrames(1);
        return *driver.find<OneToolScene>();
    }

    // As a member it is built before SetUp() runs, so the driver is already there when scenes are
    // registered and run.
    headless::Driver driver{testing::testDriverOptions()};
};

TEST_F(StuckDetector, AProcedureIsStuckOnlyWhenNothingCanMoveItOn) {
    using Change = std::function<void(OneToolScene&)>;
    // Well left of the screen's edge at 0. Many cases begin with this, so that a verdict of not
    // stuck can only come from the second change and not from a tool that could be picked.
    const Change offScreen = [](OneToolScene& s) { s.toolIcon[1]->setPosition({-300, 300}); };
    const struct {
        const char* what;
        std::vector<Change> changes;
        bool stuck;
    } cases[] = {
        {"the tool waits in view", {}, false},
        {"the tool lies wholly off the screen", {offScreen}, true},
        {"the tool in view is used up (at the pick threshold)",
         {[](OneToolScene& s) { s.toolIcon[1]->setOpacity(252); }},
         true},
        {"the tool in view is hidden",
         {[](OneToolScene& s) { s.toolIcon[1]->setVisible(false); }},
         true},
        {"a timer will bring the next step",
         {offScreen, [](OneToolScene& s) { s.scheduleOnce("next", 5, [] {}); }},
         false},
        {"an animation is under way",
         {offScreen,
          [](OneToolScene& s) {
              // Takes 2 s, so it is still under way when the question is asked a frame later.
              s.toolIcon[1]->runAction(engine::MoveTo::create(2, {150, 300}));
          }},
         false},
        {"only a pulse that never ends runs",
         {offScreen,
          [](OneToolScene& s) {
              // Shows that a running action alone is not enough: this one has no end and brings
              // nothing new, so it must not count as progress.
              s.background->runAction(
                  engine::RepeatForever::create(engine::ScaleTo::create(0.3f, 0.9f)));
          }},
         true},
        {"the gate is closed", {offScreen, [](OneToolScene& s) { s.TouchOff(); }}, false},
        {"a marker shows where to tap",
         {offScreen, [](OneToolScene& s) { s.showMarker(); }},
         false},
    };
    for (const auto& c : cases) {
        OneToolScene& scene = run(scene_names::kEye1);
        for (const Change& change : c.changes) {
            change(scene);
        }
        driver.stepFrames(1);
        // EXPECT keeps the loop going after a failure, and the text tells which case it was.
        EXPECT_EQ(findStuck().has_value(), c.stuck) << c.what;
    }
}

TEST_F(StuckDetector, TheReportNamesTheSceneAndItsStepsAndMenusAreNeverStuck) {
    OneToolScene& scene = run(scene_names::kEye1);
    scene.toolIcon[1]->setPosition({-300, 300});
    driver.stepFrames(1);
    const auto report = findStuck();
    // Reading an empty optional would be undefined, so the test stops here if there is no report.
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->describe(),
              "EyeOperationView: main step 4, second step 0, third step 0, tool to show 1, "
              "selected tool 0");

    // The same tool is moved to the same place as above, where the scene counted as stuck. Only
    // the scene's name has changed, so the name is what decides.
    run(scene_names::kTitle).toolIcon[1]->setPosition({-300, 300});
    driver.stepFrames(1);
    EXPECT_FALSE(findStuck().has_value());
}

}  // namespace
}  // namespace carewynd
