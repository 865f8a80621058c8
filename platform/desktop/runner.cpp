// The desktop frame loop: events in, whole frames stepped from real time, frames out.
#include "platform/desktop/runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <future>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/host/host.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/draw_list.h"
#include "engine/render/framebuffer.h"
#include "platform/desktop/browser.h"
#include "platform/desktop/desktop_audio.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/input_translator.h"
#include "platform/desktop/launch_timer.h"
#include "platform/headless/script_recorder.h"

namespace desktop {
namespace {

// Without these SDL turns every mouse press into a touch and every touch into a press, and
// the game would see each twice; and it must not reach for a GPU stack to show a frame.
void setHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

// With no display SDL falls back to drivers that show nothing, and the game would play
// unseen; only someone who names such a driver (a test) gets one.
bool showsNothingUnasked(const char* driver) {
    if (driver == nullptr) {
        return true;
    }
    const std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") {
        return false;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::string_view(asked).find(name) == std::string_view::npos;
}

void explainNoDisplay(const char* reason) {
    std::fprintf(stderr,
                 "carewynd: there is no display to open the game's window on (%s).\n"
                 "  Start it from a desktop session (DISPLAY or WAYLAND_DISPLAY names the "
                 "display),\n  or play it without a window: carewynd --headless (see "
                 "carewynd --help).\n",
                 reason);
}

// The engine log goes to standard output as it is written, so that a pipe sees each line
// at once.
void printLogLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Decodes pictures into the cache on other threads until wait(); nothing else may use the
// cache meanwhile.
class PicturePreload {
  public:
    PicturePreload(engine::TextureCache& cache, const std::vector<std::string>& names) {
        if (names.empty()) {
            return;
        }
        try {
            done_ = std::async(std::launch::async, [&cache, &names] { cache.preload(names); });
        } catch (const std::system_error&) {
            cache.preload(names);  // no thread to spare: decode them now
        }
    }
    ~PicturePreload() { wait(); }
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    void wait() {
        if (done_.valid()) {
            done_.get();
        }
    }

  private:
    std::future<void> done_;
};

// Touches and keys reach the game one a frame, as a script replays them, so that a recorded
// run plays back exactly; a burst waits a frame or two (a sixtieth of a second each).
bool isGameInput(const WindowInput& input) {
    return input.kind == WindowInput::Kind::Touches || input.kind == WindowInput::Kind::KeyReleased;
}

class Runner {
  public:
    Runner(DesktopWindow& window, const AppCallbacks& app, headless::ScriptRecorder* recorder)
        : window_(window), app_(app), input_(window.size()), recorder_(recorder) {
        resize(window.size());
    }

    void run() {
        engine::Director& director = engine::Director::shared();
        Uint64 last = SDL_GetPerformanceCounter();
        const auto ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!quit_ && !director.isEnded()) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                input_.translate(event);
            }
            for (WindowInput& input : input_.take()) {
                waiting_.push_back(std::move(input));
            }
            if (!waiting_.empty()) {
                framesToWait_ = 1;  // input is answered in the next frame
            }
            applyUntilGameInput();
            followWindowSize();
            const Uint64 now = SDL_GetPerformanceCounter();
            const int due = clock_.advance(static_cast<double>(now - last) / ticksPerSecond);
            last = now;
            const bool stepping = !director.isPaused();
            for (int i = 0; i < due && !director.isPaused() && !director.isEnded(); ++i) {
                if (!waiting_.empty()) {
                    apply(waiting_.front());
                    waiting_.pop_front();
                }
                director.stepFrame();
                if (recorder_) {
                    recorder_->frame();
                }
                applyUntilGameInput();
            }
            followWindowSize();
            if ((due > 0 && stepping) || redraw_) {
                // An idle screen draws and shows nothing; otherwise only what changed
                // goes to the window, unless the window needs its whole picture again.
                const engine::PixelRegion changed = director.renderChanges(frame_, shown_);
                if (redraw_) {
                    window_.present(frame_, letterbox_);
                } else if (!changed.empty()) {
                    window_.present(frame_, letterbox_, changed);
                }
                redraw_ = false;
                framesToWait_ = framesUntilWorthDrawing(director.lastMove(), std::max(due, 1));
                if (!shownFirstFrame_) {
                    shownFirstFrame_ = true;
                    reportLaunchTime();
                }
            }
            wait(stepping);
        }
    }

  private:
    // What waits before the next touch or key is done at once (focus, size, quit). While the
    // game is in the background no touch or key reaches it: they are dropped.
    void applyUntilGameInput() {
        const engine::Director& director = engine::Director::shared();
        while (!waiting_.empty() && (!isGameInput(waiting_.front()) || director.isPaused())) {
            const WindowInput input = std::move(waiting_.front());
            waiting_.pop_front();
            if (!isGameInput(input)) {
                apply(input);
            }
        }
    }

    // Touches measured on a picture of another size (the window changed while they
    // waited) are moved to the same place on the picture as it is now.
    std::vector<engine::TouchPoint> onPictureNow(const WindowInput& input) const {
        const PixelSize now = letterbox_.view().size;
        std::vector<engine::TouchPoint> points = input.points;
        if (input.size == now || input.size.width <= 0 || input.size.height <= 0) {
            return points;
        }
        const float sx = static_cast<float>(now.width) / static_cast<float>(input.size.width);
        const float sy = static_cast<float>(now.height) / static_cast<float>(input.size.height);
        for (engine::TouchPoint& point : points) {
            point.windowLocation = {point.windowLocation.x * sx, point.windowLocation.y * sy};
        }
        return points;
    }

    void recordTouches(const std::vector<engine::TouchPoint>& points, engine::TouchPhase phase) {
        std::vector<engine::Vec2> design;
        std::vector<int> ids;
        for (const engine::TouchPoint& point : points) {
            design.push_back(
                engine::Director::shared().convertWindowToDesign(point.windowLocation));
            ids.push_back(point.id);
        }
        if (!design.empty()) {
            recorder_->touches(phase, design, ids);
        }
    }

    void apply(const WindowInput& input) {
        engine::EventDispatcher& dispatcher = engine::EventDispatcher::shared();
        switch (input.kind) {
            case WindowInput::Kind::Touches: {
                const std::vector<engine::TouchPoint> points = onPictureNow(input);
                if (recorder_) {
                    recordTouches(points, input.phase);
                }
                dispatcher.queueTouches(input.phase, points);
                break;
            }
            case WindowInput::Kind::KeyReleased:
                if (recorder_) {
                    recorder_->key(input.key);
                }
                dispatcher.queueKeyReleased(input.key);
                break;
            case WindowInput::Kind::Background:
                if (recorder_) {
                    recorder_->background();
                }
                if (app_.background) {
                    app_.background();
                }
                break;
            case WindowInput::Kind::Foreground:
                if (recorder_) {
                    recorder_->foreground();
                }
                // Time spent away runs no frames.
                clock_.reset();
                if (app_.foreground) {
                    app_.foreground();
                }
                break;
            case WindowInput::Kind::ToggleFullscreen:
                window_.toggleFullscreen();
                break;
            case WindowInput::Kind::Resized:
                followWindowSize();
                break;
            case WindowInput::Kind::Redraw:
                redraw_ = true;
                break;
            case WindowInput::Kind::Quit:
                quit_ = true;
                break;
        }
    }

    // The size the window has now, taken before the next frame: SDL may have changed it
    // without an event yet (F11 sizes the window at once), and a frame laid out for the
    // old size would not fit the new surface.
    void followWindowSize() {
        const PixelSize now = window_.size();
        if (now != letterbox_.window()) {
            resize(now);
        }
    }

    // The game's screen is the 3:4 view inside the window, drawn at its own size so that
    // the picture is never scaled twice.
    void resize(PixelSize window) {
        letterbox_ = Letterbox(window);
        const PixelSize view = letterbox_.view().size;
        engine::Director::shared().setFrameSize(
            {static_cast<float>(view.width), static_cast<float>(view.height)});
        frame_ = engine::Framebuffer(view.width, view.height);
        shown_.clear();
        redraw_ = true;
    }

    // A screen whose only motion is slow (a pulse, a bounce) is stepped and drawn only as
    // often as it needs to move about kSlowMotionPixels at a time, and one where nothing
    // moves is looked at kStillChecksPerSecond times a second; frames due meanwhile are
    // stepped together, so the game's time is the same. Input wakes the window at once.
    static constexpr float kSlowMotionPixels = 2;
    // Below the clock's catch-up limit, so that a late wake-up loses no game time.
    static constexpr int kMostFramesToWait = 4;  // so kStillChecksPerSecond is 15
    static_assert(kMostFramesToWait < FrameClock::kMaxFramesAtOnce);
    static int framesUntilWorthDrawing(float moved, int frames) {
        const float perFrame = moved / static_cast<float>(frames);
        if (perFrame <= 0) {
            return kMostFramesToWait;
        }
        const float worth = std::floor(kSlowMotionPixels / perFrame);
        return worth >= kMostFramesToWait ? kMostFramesToWait
                                          : std::max(1, static_cast<int>(worth));
    }

    // Sleeps until the frame to step next is due or an event comes; in the background,
    // until something happens.
    void wait(bool stepping) {
        if (!stepping) {
            SDL_WaitEventTimeout(nullptr, 100);
            return;
        }
        const double seconds =
            clock_.untilNextFrame() +
            (framesToWait_ - 1) / static_cast<double>(engine::Director::kFramesPerSecond);
        const auto ms = static_cast<int>(std::floor(seconds * 1000));
        if (ms > 0) {
            SDL_WaitEventTimeout(nullptr, ms);
        }
    }

    DesktopWindow& window_;
    const AppCallbacks& app_;
    InputTranslator input_;
    Letterbox letterbox_;
    headless::ScriptRecorder* recorder_;
    std::deque<WindowInput> waiting_;
    FrameClock clock_;
    engine::Framebuffer frame_;
    engine::render::DrawList shown_;  // what frame_ shows
    bool redraw_ = true;
    bool quit_ = false;
    int framesToWait_ = 1;
    bool shownFirstFrame_ = false;
};

}  // namespace

int runDesktop(const RunnerConfig& config, const AppCallbacks& app) {
    engine::Director& director = engine::Director::shared();
    director.textureCache().setAssetFolder(config.assetFolder);
    PicturePreload firstPictures(director.textureCache(), config.firstPictures);
    engine::Log::setSink(printLogLine);
    // Nothing reads them back here, and a window may stay open for days.
    engine::Log::keepLines(false);
    engine::host().keepCalls(false);
    // Undoes what the run set up, whichever way it ends.
    auto finish = [&] {
        firstPictures.wait();
        // Scenes go first, while the sound they may stop still exists.
        director.reset();
        engine::Log::setSink({});
        engine::Log::keepLines(true);
        engine::host().keepCalls(true);
        engine::host().setUrlOpener({});
        engine::setAudioEngine(nullptr);
    };

    setHints();
    if (!config.appId.empty()) {
        // Read by SDL's X11 and Wayland drivers when the window is made; a class the user
        // set stays.
        setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        explainNoDisplay(SDL_GetError());
        finish();
        return 1;
    }
    if (showsNothingUnasked(SDL_GetCurrentVideoDriver())) {
        explainNoDisplay("only a video driver that shows nothing could start");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        finish();
        return 1;
    }
    std::string error;
    std::unique_ptr<DesktopWindow> window =
        DesktopWindow::open(config.title, config.windowSize, config.fullscreen, error);
    if (!window) {
        std::fprintf(stderr, "carewynd: cannot open a window (%s)\n", error.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        finish();
        return 1;
    }
    engine::setAudioEngine(createDesktopAudio(config.assetFolder));
    engine::host().setUrlOpener([](const std::string& url) { openInBrowser(url); });

    std::unique_ptr<headless::ScriptRecorder> recorder;
    if (!config.recordPath.empty()) {
        // The launch's screen: the picture's part of the window as it is now.
        const PixelSize screen = Letterbox(window->size()).view().size;
        recorder = headless::ScriptRecorder::open(
            config.recordPath, config.recordHeader ? config.recordHeader(screen) : "", error);
        if (!recorder) {
            std::fprintf(stderr, "carewynd: --record: %s\n", error.c_str());
            window.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            finish();
            return 1;
        }
    }
    int status = 0;
    {
        Runner runner(*window, app, recorder.get());
        // The launch builds the first scene from the pictures decoded meanwhile.
        firstPictures.wait();
        if (app.launch && !app.launch()) {
            std::fprintf(stderr, "carewynd: the game did not start\n");
            status = 1;
        } else {
            runner.run();
        }
    }
    if (recorder && !recorder->close()) {
        status = 1;  // told on standard error when the write failed
    }
    finish();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return status;
}

}  // namespace desktop
