// The page's frame loop: browser events in, whole frames stepped from real time, frames
// drawn onto the canvas.
#include "platform/web/runner.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/framebuffer.h"
#include "platform/desktop/frame_clock.h"
#include "platform/web/gpu_renderer.h"
#include "platform/web/input_queue.h"
#include "platform/web/web_audio.h"

// clang-format off
EM_JS(void, carewynd_console_log, (const char* line), {
    console.log(UTF8ToString(line));
});
EM_JS(void, carewynd_console_error, (const char* line), {
    console.error(UTF8ToString(line));
});
// Premultiplied pixels over opaque black: every alpha is 255, so they show as they are.
EM_JS(void, carewynd_present, (const void* pixels, int width, int height), {
    const canvas = Module.canvas;
    const context = canvas.getContext("2d", {alpha: false});
    let image = Module.carewyndImage;
    if (!image || image.width !== width || image.height !== height) {
        image = Module.carewyndImage = context.createImageData(width, height);
    }
    image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
    context.putImageData(image, 0, 0);
    Module.carewyndPresented(Module._carewynd_frame());
});
EM_JS(void, carewynd_presented, (), {
    Module.carewyndPresented(Module._carewynd_frame());
});
EM_JS(void, carewynd_autoplay_drawn, (const char* scene, int last), {
    Module.carewyndFrameDrawn(UTF8ToString(scene), Module._carewynd_frame(), last !== 0);
});
// The stages' frame as the GPU drew it (when it did) and as the CPU drew it.
EM_JS(void, carewynd_stage_frames, (const char* names, const void* cpuPixels, int width,
                                    int height), {
    Module.carewyndStageFrames(UTF8ToString(names).trim().split("\n"),
                               HEAPU8.slice(cpuPixels, cpuPixels + width * height * 4),
                               width, height);
});
// The canvas's size in device pixels: the page's layout says, or (in a worker, where the
// canvas is off the page) the size the page gave it.
EM_JS(int, carewynd_offscreen_size, (int* width, int* height), {
    if (typeof document !== "undefined") return 0;
    HEAP32[width >> 2] = Module.canvas.width;
    HEAP32[height >> 2] = Module.canvas.height;
    return 1;
});
EM_JS(void, carewynd_publish_scene, (const char* name), {
    Module.carewyndScene = UTF8ToString(name);
});
EM_JS(void, carewynd_page_ended, (), {
    Module.carewyndEnded();
});
EM_JS(void, carewynd_report_exit, (int status), {
    Module.carewyndExit(status);
});
// Where the canvas starts in the window, in CSS pixels: the mouse's moves and release are
// heard on the window (a drag may leave the canvas) and measured from there.
EM_JS(double, carewynd_canvas_left, (), {
    return Module.canvas.getBoundingClientRect().left;
});
EM_JS(double, carewynd_canvas_top, (), {
    return Module.canvas.getBoundingClientRect().top;
});
// Whether Back goes to the game now; the page keeps it when the game would end with no
// page to go back to.
EM_JS(int, carewynd_back_wanted, (), {
    return Module.carewyndBackWanted() ? 1 : 0;
});
// clang-format on

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";

using engine::TouchPhase;

class Runner {
  public:
    explicit Runner(const AppCallbacks& app) : app_(app), onGpu_(gpu_.start()) { followCanvas(); }

    void start() {
        installEvents();
        // Taken right before the loop begins, so the time spent launching is not counted as frames
        // to catch up on.
        last_ = emscripten_get_now();
        // A rate of 0 ties the loop to the browser's animation frames, and the final false makes
        // this call return, which lets runWeb return too.
        emscripten_set_main_loop_arg([](void* self) { static_cast<Runner*>(self)->frame(); }, this,
                                     0, false);
    }

    InputQueue& input() { return input_; }

  private:
    void frame() {
        engine::Director& director = engine::Director::shared();
        if (director.isEnded()) {
            emscripten_cancel_main_loop();
            carewynd_page_ended();
            return;
        }
        followCanvas();
        const double now = emscripten_get_now();
        const int due = clock_.advance((now - last_) / 1000);
        last_ = now;
        const bool stepping = !director.isPaused();
        for (int i = 0; i < due && stepping && !director.isEnded(); ++i) {
            input_.deliverBefore(director.frameNumber() + 1);
            director.stepFrame();
        }
        if ((due > 0 && stepping) || redraw_) {
            if (onGpu_) {
                gpu_.present(director.frameList(width_, height_));
                carewynd_presented();
            } else {
                director.render(frame_);
                carewynd_present(frame_.pixels(), frame_.width(), frame_.height());
            }
            redraw_ = false;
        }
    }

    // Follows the page's layout: the frame is as large as the canvas in device pixels.
    void followCanvas() {
        const engine::Size size = fitCanvas();
        const int width = static_cast<int>(size.width);
        const int height = static_cast<int>(size.height);
        double cssWidth = 0;
        double cssHeight = 0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        cssToCanvas_ = cssWidth > 0 ? width / cssWidth : 1;
        if (width == width_ && height == height_) {
            return;
        }
        width_ = width;
        height_ = height;
        engine::Director::shared().setFrameSize(size);
        if (onGpu_) {
            gpu_.forgetShownFrame();  // a resized canvas starts blank
        } else {
            frame_ = engine::Framebuffer(width, height);
        }
        redraw_ = true;
    }

    engine::Vec2 canvasPixel(double cssX, double cssY) const {
        return {static_cast<float>(cssX * cssToCanvas_), static_cast<float>(cssY * cssToCanvas_)};
    }

    // Mouse presses count only on the canvas, but moves and releases are heard on the whole
    // window, so a button let go outside the canvas still reaches onMouse and ends the touch.
    void installEvents() {
        emscripten_set_mousedown_callback(kCanvas, this, false, onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onMouse);
        emscripten_set_touchstart_callback(kCanvas, this, false, onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, false, onTouch);
        emscripten_set_touchend_callback(kCanvas, this, false, onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, false, onTouch);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onKey);
        emscripten_set_visibilitychange_callback(this, false, onVisibility);
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
        auto& runner = *static_cast<Runner*>(self);
        constexpr int kMouse = 0;
        if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
            return false;
        }
        // The window's point on the canvas; off it, the director puts it on the nearest edge.
        const engine::Vec2 at = runner.canvasPixel(event->clientX - carewynd_canvas_left(),
                                                   event->clientY - carewynd_canvas_top());
        InputQueue& input = runner.input_;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !input.isDown(kMouse)) {
            input.touch(TouchPhase::Began, kMouse, at);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && input.isDown(kMouse) &&
                   (event->buttons & 1) != 0) {
            input.touch(TouchPhase::Moved, kMouse, at);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && input.isDown(kMouse)) {
            input.touch(TouchPhase::Ended, kMouse, at);
        } else {
            return false;
        }
        return true;
    }

    // Fingers take the smallest free id from 1 while they are down, as on the desktop.
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
        auto& runner = *static_cast<Runner*>(self);
        TouchPhase phase = TouchPhase::Moved;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            phase = TouchPhase::Began;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            phase = TouchPhase::Ended;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            phase = TouchPhase::Cancelled;
        }
        // The fingers of one event join one set in the queue.
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& finger = event->touches[i];
            if (!finger.isChanged) {
                continue;
            }
            const auto known = runner.fingers_.find(finger.identifier);
            int id = 0;
            if (phase == TouchPhase::Began) {
                if (known != runner.fingers_.end()) {
                    continue;
                }
                id = 1;
                while (runner.input_.isDown(id)) {
                    ++id;
                }
                runner.fingers_[finger.identifier] = id;
            } else {
                if (known == runner.fingers_.end()) {
                    continue;  // went down before the page listened, or was cancelled since
                }
                id = known->second;
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                    runner.fingers_.erase(known);
                }
            }
            runner.input_.touch(phase, id,
                                runner.canvasPixel(static_cast<double>(finger.targetX),
                                                   static_cast<double>(finger.targetY)));
        }
        // Handled here: the browser must not also make mouse events or scroll. A cancel
        // cannot be prevented (asking logs an error).
        return phase != TouchPhase::Cancelled;
    }

    static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void* self) {
        auto& runner = *static_cast<Runner*>(self);
        const std::string key = event->key;
        const bool back =
            key == "Escape" || key == "Backspace" || key == "BrowserBack" || key == "GoBack";
        if (back && carewynd_back_wanted() == 0) {
            return true;
        }
        runner.input_.keyReleased(back ? engine::KeyCode::Back : engine::KeyCode::Other);
        return back;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        auto& runner = *static_cast<Runner*>(self);
        const std::uint64_t frames = engine::Director::shared().frameNumber();
        if (event->hidden) {
            // Like a call coming in on a phone: every touch down ends as cancelled.
            runner.input_.cancelAll();
            // Forgetting the fingers makes late move or end events for them fall out in onTouch,
            // so a cancelled touch is not ended a second time.
            runner.fingers_.clear();
            // The script line is written immediately, while the cancelled touches wait in the
            // queue for later steps and so appear after it. With 120 frames stepped and the script
            // at 100, a wait of 20 frames comes first.
            runner.input_.lifecycle(true, frames);
            if (runner.app_.background) {
                runner.app_.background();
            }
        } else {
            runner.clock_.reset();  // time spent away runs no frames
            // Goes with the clock reset: without it the next frame() would measure from before the
            // page was hidden and feed all that time to the clock.
            runner.last_ = emscripten_get_now();
            runner.input_.lifecycle(false, frames);
            if (runner.app_.foreground) {
                runner.app_.foreground();
            }
            runner.redraw_ = true;
        }
        return false;
    }

    AppCallbacks app_;
    InputQueue input_;
    std::map<long, int> fingers_;  // browser touch identifier -> touch id
    desktop::FrameClock clock_;
    GpuRenderer gpu_;
    bool onGpu_ = false;
    engine::Framebuffer frame_;  // the CPU's frame, where there is no GPU drawer
    int width_ = 0, height_ = 0;
    // Time of the previous frame() in milliseconds, as emscripten_get_now gives it.
    double last_ = 0;
    // Canvas pixels per CSS pixel, used to place mouse and touch events.
    double cssToCanvas_ = 1;
    // Starts true so that the first frame() draws even if no step is due yet.
    bool redraw_ = true;
};

// The one runner of the page; it lives as long as the page.
Runner* theRunner = nullptr;

}  // namespace

// The canvas is drawn at its own size in device pixels, so that the page never scales
// the picture.
engine::Size fitCanvas() {
    int offscreenWidth = 0;
    int offscreenHeight = 0;
    if (carewynd_offscreen_size(&offscreenWidth, &offscreenHeight) != 0) {
        return {static_cast<float>(offscreenWidth), static_cast<float>(offscreenHeight)};
    }
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(3, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(4, static_cast<int>(std::lround(cssHeight * ratio)));
    int drawnWidth = 0;
    int drawnHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &drawnWidth, &drawnHeight);
    if (drawnWidth != width || drawnHeight != height) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

AutoplayScreen::AutoplayScreen(std::string stageFolder)
    : onGpu_(gpu_.start()), stageFolder_(std::move(stageFolder)) {}

std::string AutoplayScreen::stagesBegun() {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(stageFolder_, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    // Numbered in playing order: the new ones sort last.
    std::sort(names.begin(), names.end());
    std::string begun;
    for (std::size_t i = stagesSeen_; i < names.size(); ++i) {
        begun += names[i] + "\n";
    }
    stagesSeen_ = std::max(stagesSeen_, names.size());
    return begun;
}

void AutoplayScreen::draw(const std::function<const engine::Framebuffer&()>& cpuFrame,
                          const std::string& sceneName, bool last) {
    const engine::Size size = fitCanvas();
    const auto onGpu = [&] {
        gpu_.present(engine::Director::shared().frameList(static_cast<int>(size.width),
                                                          static_cast<int>(size.height)));
    };
    if (!stageFolder_.empty()) {
        const std::string begun = stagesBegun();
        if (!begun.empty()) {
            if (onGpu_) {
                onGpu();
            }
            const engine::Framebuffer& frame = cpuFrame();
            carewynd_stage_frames(begun.c_str(), frame.pixels(), frame.width(), frame.height());
        }
        if (!last) {
            return;
        }
    }
    if (onGpu_) {
        onGpu();
    } else {
        const engine::Framebuffer& frame = cpuFrame();
        carewynd_present(frame.pixels(), frame.width(), frame.height());
    }
    carewynd_autoplay_drawn(sceneName.c_str(), last ? 1 : 0);
}

void reportExit(int status) {
    carewynd_report_exit(status);
}

int runWeb(const RunnerConfig& config, const AppCallbacks& app) {
    engine::Director& director = engine::Director::shared();
    director.textureCache().setAssetFolder(config.assetFolder);
    director.textureCache().setBudget(engine::kSmallPictureBudget);
    director.textureCache().preload(config.firstPictures);
    engine::Log::setSink([](const std::string& line) { carewynd_console_log(line.c_str()); });
    engine::setAudioEngine(createWebAudio());
    director.setSceneObserver([](engine::Director::SceneEvent event, const std::string& name) {
        if (event == engine::Director::SceneEvent::Run) {
            carewynd_publish_scene(name.c_str());
        }
    });
    theRunner = new Runner(app);
    if (app.launch && !app.launch()) {
        carewynd_console_error("carewynd: the game did not start");
        return 1;
    }
    theRunner->start();
    return 0;
}

}  // namespace web

// The page's questions, for its tests and for a developer at the console.
extern "C" {

// Frames stepped so far.
EMSCRIPTEN_KEEPALIVE double carewynd_frame() {
    // A double reaches JavaScript as an ordinary number and holds whole counts exactly up to 2^53.
    return static_cast<double>(engine::Director::shared().frameNumber());
}

// The browser's Back gesture, caught by the page.
EMSCRIPTEN_KEEPALIVE void carewynd_back() {
    if (web::theRunner) {
        // Queued like a key release, so it waits its turn behind earlier touches and takes a frame
        // of its own.
        web::theRunner->input().keyReleased(engine::KeyCode::Back);
    }
}

// The session's input so far as a headless input script.
EMSCRIPTEN_KEEPALIVE const char* carewynd_script() {
    // The pointer leads into the queue's growing string and may dangle once another line is
    // recorded, so the caller must copy the text straight away.
    return web::theRunner ? web::theRunner->input().script().c_str() : "";
}

}  // extern "C"
