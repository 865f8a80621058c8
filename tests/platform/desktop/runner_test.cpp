// Runs the whole desktop loop on SDL's dummy video and audio drivers.
#include "platform/desktop/runner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/image/png_io.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"

namespace {

// Drives runDesktop from start to end with made-up SDL events and then compares what the game
// noted. The launch callback usually calls runScene and then pushes events, which wait in SDL's
// queue until the loop takes them. The scene's listeners, timers and the app callbacks append to
// seen_, and one of them, or a quit event, ends the run. The checks on seen_ follow once
// runDesktop has returned. The director and the event dispatcher are shared by the whole process,
// so a run must clear up after itself for the next test.
SDL_Event event(Uint32 type) {
    // Zeroed first, so that fields a test does not set are 0 and not leftover memory.
    SDL_Event e{};
    e.type = type;
    return e;
}

// SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
// number on error, so anything but 1 fails the test. The ASSERT leaves this helper only, not the
// test that called it.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A left press and release at a window pixel.
void pushClick(int x, int y) {
    SDL_Event press = event(SDL_MOUSEBUTTONDOWN);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = x;
    press.button.y = y;
    push(press);
    press.type = SDL_MOUSEBUTTONUP;
    push(press);
}

// The director's frame size as "WxH".
std::string frameSize() {
    const engine::Size size = engine::Director::shared().frameSize();
    return std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height));
}

// GoogleTest makes a new fixture for each test, so config_ and seen_ start afresh, while the
// environment variables stay set for the whole process.
class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        // These must be set before SDL starts its video and audio. The final 1 replaces a value
        // already in the environment, so a developer's own setting cannot open a real window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // 60 x 80 is already 3:4, so the picture fills the window without bars and window pixels
        // turn into design units by one factor: 768 / 60 = 1024 / 80 = 12.8.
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
        // Makes a touch callback that notes its label and the first touch's position, cut to whole
        // units. The label is kept as a bare pointer, so pass a string literal or something else
        // that outlives the scene.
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
        // The "gave up" entry also makes the comparison of seen_ fail, so a run that had to be
        // stopped this way does not pass as a normal end.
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
    // All the input is queued here, before the loop handles any of it, so the order of the pushes
    // is the order the checks below expect. Escape comes last because it arrives as Back, which
    // ends the run.
    app.launch = [&] {
        seen_.push_back("launch " + frameSize());
        runScene();
        pushClick(30, 20);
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

    const std::string script = testing::TempDir() + "runner-" + std::to_string(::getpid()) + ".txt";
    config_.recordPath = script;
    config_.recordHeader = [](desktop::PixelSize screen) {
        return "recorded by the runner test on " + std::to_string(screen.width) + "x" +
               std::to_string(screen.height);
    };
    EXPECT_EQ(desktop::runDesktop(config_, app), 0);
    // The same run as a script, one event a frame, in design units.
    std::ifstream recorded(script);
    std::vector<std::string> lines;
    for (std::string line; std::getline(recorded, line);) {
        // The wait lines depend on how fast the frames went by, so they are left out to keep the
        // comparison the same on every machine.
        if (!line.starts_with("wait ")) {
            lines.push_back(line);
        }
    }
    std::filesystem::remove(script);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"# recorded by the runner test on 60x80", "down 384 768",
                                        "up 384 768", "background", "foreground", "key back"}));
    // Window (30, 20) of 60 x 80 is design (384, 768): y turns upward. Everything arrives
    // in the order it happened, the press and release before the focus went.
    EXPECT_EQ(seen_, (std::vector<std::string>{"launch 60x80", "began 384,768", "ended 384,768",
                                               "background", "foreground", "back"}));
    // The run leaves nothing behind for the next one.
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
}

TEST_F(Runner, AClickMadeJustBeforeTheWindowGrewLandsWhereItWasMadeOnThePicture) {
    desktop::AppCallbacks app;
    app.launch = [&] {
        runScene();
        // The click has to be queued before the resize. Worked out with the new size of 120 x 160
        // it would land at (192, 896) instead of (384, 768).
        pushClick(30, 20);
        // The game's only window; it grows before the click reaches the game.
        SDL_Window* window = SDL_GetWindowFromID(1);
        // EXPECT and not ASSERT: the lambda returns a bool, and ASSERT's bare return would not
        // compile in it.
        EXPECT_NE(window, nullptr) << SDL_GetError();
        SDL_SetWindowSize(window, 120, 160);
        // The delay lets the loop take in the new size before frameSize is read.
        engine::Director::shared().runningScene()->scheduleOnce("stop", 0.2f, [&] {
            seen_.push_back("frame " + frameSize());
            engine::Director::shared().end();
        });
        return true;
    };
    EXPECT_EQ(desktop::runDesktop(config_, app), 0);
    // Window (30, 20) of 60 x 80 is design (384, 768), whatever size the window has by the
    // time the click is delivered.
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 384,768", "ended 384,768", "frame 120x160"}));
}

TEST_F(Runner, ClosingTheWindowEndsTheRunAndAFailedLaunchReportsFailure) {
    desktop::AppCallbacks app;
    app.launch = [&] {
        runScene();
        push(event(SDL_QUIT));
        return true;
    };
    EXPECT_EQ(desktop::runDesktop(config_, app), 0);
    // An empty list shows that the quit event ended the run and not the ten-second timer. The
    // message reads seen_[0] only on failure, when there is an entry to read.
    EXPECT_TRUE(seen_.empty()) << seen_[0];

    app.launch = [] { return false; };
    EXPECT_EQ(desktop::runDesktop(config_, app), 1);
}

TEST_F(Runner, ARecordingThatCannotBeWrittenIsRefusedWithItsReasonBeforeTheGameStarts) {
    desktop::AppCallbacks app;
    app.launch = [&] {
        seen_.push_back("launched");
        return false;
    };
    // On Linux this device opens normally but every write to it fails for lack of space, so the
    // header has to be really written out, not just buffered, for the failure to show before
    // launch.
    config_.recordPath = "/dev/full";
    config_.recordHeader = [](desktop::PixelSize) { return std::string("how to replay it"); };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::runDesktop(config_, app), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write /dev/full: No space left on device"), std::string::npos)
        << err;
    // The exit status alone cannot tell, since a launch that returns false gives 1 as well; the
    // empty list shows that launch was not called.
    EXPECT_TRUE(seen_.empty());
}

TEST_F(Runner, TheFirstScenesPicturesAreReadyAtLaunchAndTheLogGoesToStandardOutput) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("carewynd-runner-" + std::to_string(getpid()));
    fs::create_directories(folder);
    engine::RgbaImage picture;
    picture.width = 2;
    picture.height = 3;
    picture.pixels.assign(6, 0xFF0000FFu);
    ASSERT_TRUE(engine::savePng((folder / "title.png").string(), picture));
    config_.assetFolder = folder.string();
    // One picture that exists, one that does not, and a repeat of the first.
    config_.firstPictures = {"title.png", "missing.png", "title.png"};
    setenv("CAREWYND_TIMING", "1", 1);

    desktop::AppCallbacks app;
    app.launch = [&] {
        // contains is asked before get, so that a load made by get cannot be mistaken for one made
        // ahead of launch.
        engine::TextureCache& cache = engine::Director::shared().textureCache();
        // Both are known without asking the disk; the missing one as missing.
        seen_.push_back(std::string("title ") +
                        (cache.contains("title.png") ? "cached" : "not cached"));
        seen_.push_back(std::string("missing ") +
                        (cache.contains("missing.png") ? "cached" : "not cached"));
        const engine::TexturePtr title = cache.get("title.png");
        seen_.push_back("title " + std::to_string(title ? title->width : 0) + "x" +
                        std::to_string(title ? title->height : 0));
        runScene();
        engine::Log::print("ScreenSizeW:%f", 60.0);
        engine::Director::shared().runningScene()->scheduleOnce("stop", 0.2f, [] {
            engine::Log::print("a touch line");
            engine::Director::shared().end();
        });
        return true;
    };
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = desktop::runDesktop(config_, app);
    // Printed while the output is still captured, yet absent from the text expected below: the log
    // goes to standard output only during the run.
    engine::Log::print("after the run");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Undone before the checks, as is the folder, so that a failing ASSERT cannot leave either
    // behind for later tests.
    unsetenv("CAREWYND_TIMING");
    fs::remove_all(folder);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen_, (std::vector<std::string>{"title cached", "missing cached", "title 2x3"}));
    EXPECT_EQ(out, "ScreenSizeW:60.000000\na touch line\n");
    // The missing picture is warned about once, and the launch time is told once.
    const std::string timing = "first frame after ";
    const auto told = err.find(timing);
    ASSERT_NE(told, std::string::npos) << err;
    EXPECT_EQ(told, err.rfind(timing)) << err;
    // Cuts out what stands between the phrase and the end of its line: "first frame after 12 ms"
    // gives "12 ms". The size check then asks for more than the three characters of " ms".
    const std::string figure =
        err.substr(told + timing.size(), err.find('\n', told) - told - timing.size());
    EXPECT_TRUE(figure.size() > 3 && figure.ends_with(" ms") &&
                std::isdigit(static_cast<unsigned char>(figure[0])) != 0)
        << err;
    const std::string warning = "picture \"missing.png\"";
    EXPECT_NE(err.find(warning), std::string::npos) << err;
    EXPECT_EQ(err.find(warning), err.rfind(warning)) << err;
    // The run leaves no pictures behind.
    EXPECT_FALSE(engine::Director::shared().textureCache().contains("title.png"));
}

TEST_F(Runner, F11TogglesFullScreenAndTheFrameIsTheLargestThreeByFourViewOfTheWindow) {
    desktop::AppCallbacks app;
    // Only a key press is sent and no release, so the toggle has to act on the press.
    auto pressF11 = [] {
        SDL_Event f11 = event(SDL_KEYDOWN);
        f11.key.keysym.sym = SDLK_F11;
        push(f11);
    };
    app.launch = [&] {
        runScene();
        pressF11();
        engine::Scene* scene = engine::Director::shared().runningScene();
        // The second press is sent once the full-screen size is noted, and the 0.4 second timer
        // leaves the loop time to go back to the window.
        scene->scheduleOnce("full", 0.2f, [&] {
            seen_.push_back("full screen " + frameSize());
            pressF11();
        });
        scene->scheduleOnce("windowed", 0.4f, [&] {
            seen_.push_back("windowed " + frameSize());
            engine::Director::shared().end();
        });
        return true;
    };
    EXPECT_EQ(desktop::runDesktop(config_, app), 0);
    // SDL's dummy display is 1024 x 768, wider than 3:4, so the height sets the size: 768 * 3 / 4
    // = 576.
    EXPECT_EQ(seen_, (std::vector<std::string>{"full screen 576x768", "windowed 60x80"}));
}

}  // namespace
