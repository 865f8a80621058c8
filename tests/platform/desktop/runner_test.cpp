// Runs the whole desktop loop on SDL's dummy video and audio drivers.
#include "platform/desktop/runner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"

namespace {

SDL_Event event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        config_.windowSize = {60, 80};
        config_.assetFolder = "no-assets-here";
    }

    // A running scene that logs its touches and keys, ends the game on Back, and gives up
    // after ten seconds so that a broken loop cannot hang the test.
    void runScene() {
        engine::Director& director = engine::Director::shared();
        director.setDesignSize({768, 1024});
        auto scene = engine::Scene::create();
        director.runWithScene(scene);
        auto touches = engine::AllTouchesListener::create();
        auto log = [this](const char* what) {
            return [this, what](const std::vector<engine::Touch>& t) {
                seen_.push_back(std::string(what) + " " +
                                std::to_string(static_cast<int>(t[0].location.x)) + "," +
                                std::to_string(static_cast<int>(t[0].location.y)));
            };
        };
        touches->onTouchesBegan = log("began");
        touches->onTouchesEnded = log("ended");
        auto keys = engine::KeyListener::create();
        keys->onKeyReleased = [this](engine::KeyCode key) {
            seen_.push_back(key == engine::KeyCode::Back ? "back" : "other key");
            if (key == engine::KeyCode::Back) {
                engine::Director::shared().end();
            }
        };
        engine::EventDispatcher::shared().addListener(scene.get(), touches);
        engine::EventDispatcher::shared().addListener(scene.get(), keys);
        scene->scheduleOnce("give up", 10.0f, [this] {
            seen_.push_back("gave up");
            engine::Director::shared().end();
        });
    }

    desktop::RunnerConfig config_;
    std::vector<std::string> seen_;
};

TEST_F(Runner, WindowInputReachesTheGameAndBackgroundingCallsTheApp) {
    desktop::AppCallbacks app;
    app.launch = [&] {
        const engine::Size frame = engine::Director::shared().frameSize();
        seen_.push_back("launch " + std::to_string(static_cast<int>(frame.width)) + "x" +
                        std::to_string(static_cast<int>(frame.height)));
        runScene();
        SDL_Event press = event(SDL_MOUSEBUTTONDOWN);
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = 30;
        press.button.y = 20;
        push(press);
        press.type = SDL_MOUSEBUTTONUP;
        push(press);
        SDL_Event focus = event(SDL_WINDOWEVENT);
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(focus);
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        push(focus);
        SDL_Event escape = event(SDL_KEYUP);
        escape.key.keysym.sym = SDLK_ESCAPE;
        push(escape);
        return true;
    };
    app.background = [&] {
        seen_.push_back("background");
        engine::Director::shared().pause();
    };
    app.foreground = [&] {
        seen_.push_back("foreground");
        engine::Director::shared().resume();
    };

    EXPECT_EQ(desktop::runDesktop(config_, app), 0);
    // Window (30, 20) of 60 x 80 is design (384, 768): y turns upward.
    EXPECT_EQ(seen_, (std::vector<std::string>{"launch 60x80", "background", "foreground",
                                               "began 384,768", "ended 384,768", "back"}));
    // The run leaves nothing behind for the next one.
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
}

TEST_F(Runner, ClosingTheWindowEndsTheRunAndAFailedLaunchReportsFailure) {
    desktop::AppCallbacks app;
    app.launch = [&] {
        runScene();
        push(event(SDL_QUIT));
        return true;
    };
    EXPECT_EQ(desktop::runDesktop(config_, app), 0);
    EXPECT_TRUE(seen_.empty()) << seen_[0];

    app.launch = [] { return false; };
    EXPECT_EQ(desktop::runDesktop(config_, app), 1);
}

}  // namespace
