// The director reset around each test, with its scene events and touches logged.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"

namespace engine_testing {

using engine::AllTouchesListener;
using engine::Director;
using engine::Scene;
using engine::Touch;
using engine::TouchPhase;

// Gives each test a freshly reset director and two logs: scenes run or destroyed, and touches with
// the frame in which they arrived. The director is one shared object, so it is reset before and
// after each test to keep scenes from leaking into the next.
class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        director().setSceneObserver([this](Director::SceneEvent event, const std::string& name) {
            // Any event other than Run is logged as a destroy.
            events.push_back((event == Director::SceneEvent::Run ? "run " : "destroy ") + name);
        });
    }
    void TearDown() override { director().reset(); }

    static Director& director() { return Director::shared(); }
    static void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            director().stepFrame();
        }
    }
    static std::shared_ptr<Scene> makeScene(const std::string& name) {
        auto scene = Scene::create();
        scene->setName(name);
        return scene;
    }
    // Logs "<scene> <frame>" whenever a touch begins on the scene.
    void listenForTouches(Scene& scene) {
        auto listener = AllTouchesListener::create();
        // The scene name is copied when the listener is made, while the frame number is read when
        // the touch arrives.
        listener->onTouchesBegan = [this, name = scene.name()](const std::vector<Touch>&) {
            touches.push_back(name + " " + std::to_string(director().frameNumber()));
        };
        engine::EventDispatcher::shared().addListener(&scene, listener);
    }
    static void tap() {
        // Queues a single touch at (1, 1); the log entry comes from the listener once the touch is
        // delivered.
        engine::EventDispatcher::shared().queueTouches(TouchPhase::Began, {{0, {1, 1}}});
    }

    std::vector<std::string> events;
    std::vector<std::string> touches;
};

}  // namespace engine_testing
