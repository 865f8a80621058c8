// The headless front-end: the director on a manual clock, input injected in design units,
// every sound and host call recorded, the engine log captured, screenshots on demand.
// Game tests and the headless executable build on it; it knows nothing of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "engine/render/draw_list.h"
#include "engine/render/framebuffer.h"
#include "engine/scene/scene.h"

namespace headless {

class ScriptRecorder;

struct DriverOptions {
    // The simulated screen in pixels; touches go through the same window -> design
    // conversion as a real screen of this size.
    engine::Size screen{768, 1024};
    std::uint64_t seed = 1;
    // Where pictures, sounds and particle files are looked up.
    std::string assetFolder;
    // Whether the engine log, the sounds and the host calls are kept for reading back
    // (tests); a run that only passes them on keeps nothing, however long it plays.
    bool keepHistory = true;
};

// Thrown by the driver's stepping and input calls when the hand-over time is reached.
struct HandOver {};

class Driver {
  public:
    explicit Driver(const DriverOptions& options);
    // Releases every scene and resets the engine's singletons.
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // What background and foreground do (the application object's notifications).
    void setLifecycle(std::function<void()> toBackground, std::function<void()> toForeground);
    // Every input and frame from now on is also written there (null: none).
    void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }

    // Called after every frame the driver steps (to draw or time each one); empty for none.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // ---- the clock -------------------------------------------------------------------
    void stepFrames(int frames);
    // Whole frames, rounded to the nearest.
    void stepSeconds(double seconds);
    double time() const;
    std::uint64_t frame() const;
    bool ended() const;
    // Once the game time reaches `seconds`, the next step or input call throws HandOver
    // (once; later calls work as usual), so that whoever is playing (an autoplay) stops
    // there, between two frames, with no event left half sent.
    void handOverAt(double seconds);

    // ---- input, in design units; each call queues the event and steps one frame -------
    void down(engine::Vec2 p, int id = 0);
    void move(engine::Vec2 p, int id = 0);
    void up(engine::Vec2 p, int id = 0);
    void cancel(engine::Vec2 p, int id = 0);
    // Several fingers in one set (the first is what the game uses), with the given ids, or
    // 0, 1, ... when none are given.
    void touchSet(engine::TouchPhase phase, const std::vector<engine::Vec2>& points,
                  const std::vector<int>& ids = {}) {
        send(phase, points, ids);
    }
    void downSet(const std::vector<engine::Vec2>& points);
    void moveSet(const std::vector<engine::Vec2>& points);
    void upSet(const std::vector<engine::Vec2>& points);
    // A began and an ended one frame apart.
    void tap(engine::Vec2 p);
    // Down at from, a move every frame along the line for `seconds`, up at to.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void keyBack();
    void keyOther();
    void background();
    void foreground();

    // ---- what the game did -------------------------------------------------------------
    engine::Scene* runningScene() const;
    // The first node of type T in the running scene's tree (depth first), or null.
    template <class T>
    T* find() const {
        return runningScene() ? findIn<T>(runningScene()) : nullptr;
    }
    engine::RecordingAudio& audio() { return *audio_; }
    const std::vector<std::string>& log() const;
    std::vector<std::string> hostTraceLines() const;
    // Draws the current frame at the screen size, as the game draws it: only what changed
    // since the last screenshot (the pixels are allocated by the first).
    const engine::Framebuffer& screenshot();
    // Saves it as a PNG file; false, with the reason in `error` when given, if it cannot be
    // written. Failures are counted for the end of the run.
    bool saveScreenshot(const std::string& path, std::string* error = nullptr);
    // Screenshots that could not be written so far, and the first one's reason.
    int failedScreenshots() const { return failedScreenshots_; }
    const std::string& firstScreenshotError() const { return firstScreenshotError_; }

  private:
    template <class T>
    static T* findIn(engine::Node* node) {
        if (auto* hit = dynamic_cast<T*>(node)) {
            return hit;
        }
        for (const auto& child : node->children()) {
            if (T* hit = findIn<T>(child.get())) {
                return hit;
            }
        }
        return nullptr;
    }
    void key(engine::KeyCode key);
    // Queues one touch set and steps the frame that delivers it; ids 0, 1, ... where none
    // are given.
    void send(engine::TouchPhase phase, const std::vector<engine::Vec2>& points,
              std::vector<int> ids = {});
    void throwIfHandOverDue();

    std::shared_ptr<engine::RecordingAudio> audio_;
    std::function<void()> toBackground_, toForeground_;
    engine::Size screen_;
    ScriptRecorder* recorder_ = nullptr;
    std::function<void()> frameObserver_;
    engine::Framebuffer frame_;       // empty until the first screenshot
    engine::render::DrawList shown_;  // what frame_ shows
    std::optional<std::uint64_t> handOverFrame_;
    int failedScreenshots_ = 0;
    std::string firstScreenshotError_;
};

}  // namespace headless
