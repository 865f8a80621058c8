// Wires the engine's singletons to recorders and steps the frame loop by hand.
#include "platform/headless/driver.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/host/host.h"
#include "engine/image/png_io.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scheduler/scheduler.h"
#include "platform/headless/script_recorder.h"

namespace headless {

using engine::Director;
using engine::EventDispatcher;
using engine::TouchPhase;
using engine::Vec2;

// The director, random source, log, host and audio engine are shared by the whole process, so a
// second Driver alive at the same time would replace the first one's screen, seed and audio
// engine. The reset comes before the director is given its frame size and asset folder.
Driver::Driver(const DriverOptions& options) : screen_(options.screen) {
    Director& director = Director::shared();
    director.reset();
    director.setFrameSize(options.screen);
    director.textureCache().setAssetFolder(options.assetFolder);
    engine::Random::shared().reseed(options.seed);
    engine::Log::clear();
    engine::Log::keepLines(options.keepHistory);
    engine::host().clearCalls();
    engine::host().keepCalls(options.keepHistory);
    // The clock is asked for the game time at each use and captures nothing of the driver, so it
    // stays valid for as long as anyone shares the recorder.
    audio_ = std::make_shared<engine::RecordingAudio>([] { return Director::shared().gameTime(); });
    audio_->keepCalls(options.keepHistory);
    if (!options.assetFolder.empty()) {
        audio_->checkSoundsIn(options.assetFolder);
    }
    engine::setAudioEngine(audio_);
}

Driver::~Driver() {
    // The director goes first, while the recorder is still the audio engine, so sounds asked for
    // as scenes are released still have somewhere to go.
    Director::shared().reset();
    engine::setAudioEngine(nullptr);
    engine::host().setListener({});
    // History is kept again for whoever uses the log and host next, whatever keepHistory said.
    engine::Log::keepLines(true);
    engine::host().keepCalls(true);
}

void Driver::setLifecycle(std::function<void()> toBackground, std::function<void()> toForeground) {
    toBackground_ = std::move(toBackground);
    toForeground_ = std::move(toForeground);
}

void Driver::stepFrames(int frames) {
    // The end is checked before each frame, so the loop may step fewer frames than asked. Zero or
    // a negative count steps nothing.
    for (int i = 0; i < frames && !ended(); ++i) {
        throwIfHandOverDue();
        Director::shared().stepFrame();
        if (recorder_) {
            recorder_->frame();
        }
        if (frameObserver_) {
            frameObserver_();
        }
    }
}

void Driver::handOverAt(double seconds) {
    // The time becomes a frame number once, here. A negative time is clamped to frame 0, so it
    // falls due at the next call.
    handOverFrame_ =
        static_cast<std::uint64_t>(std::max(0L, std::lround(seconds * Director::kFramesPerSecond)));
}

void Driver::throwIfHandOverDue() {
    // At or past the frame, not just equal to it: a time that has already gone by when it is set
    // still counts.
    if (handOverFrame_ && frame() >= *handOverFrame_) {
        // Cleared before the throw, otherwise every later step or input would throw again.
        handOverFrame_.reset();
        throw HandOver{};
    }
}

void Driver::stepSeconds(double seconds) {
    stepFrames(static_cast<int>(std::lround(seconds * Director::kFramesPerSecond)));
}

double Driver::time() const {
    return Director::shared().gameTime();
}
std::uint64_t Driver::frame() const {
    return Director::shared().frameNumber();
}
bool Driver::ended() const {
    return Director::shared().isEnded();
}

void Driver::send(TouchPhase phase, const std::vector<Vec2>& points, std::vector<int> ids) {
    // Only missing ids are filled, each with its own position: three points with ids {4} become 4,
    // 1, 2.
    for (std::size_t i = ids.size(); i < points.size(); ++i) {
        ids.push_back(static_cast<int>(i));
    }
    std::vector<engine::TouchPoint> window;
    for (std::size_t i = 0; i < points.size(); ++i) {
        window.push_back({ids[i], Director::shared().convertDesignToWindow(points[i])});
    }
    // Checked before anything is queued or recorded. Left to the check in stepFrames, the throw
    // would come with the set already in the queue and in the script.
    throwIfHandOverDue();
    EventDispatcher::shared().queueTouches(phase, std::move(window));
    // Recorded before the frame is stepped, because the recorder takes the next frame as this
    // event's own. It gets design units, which is what scripts hold. An empty set is left out, as
    // a touch line needs at least one pair.
    if (recorder_ && !points.empty()) {
        recorder_->touches(phase, points, ids);
    }
    stepFrames(1);
}

void Driver::down(Vec2 p, int id) {
    send(TouchPhase::Began, {p}, {id});
}
void Driver::move(Vec2 p, int id) {
    send(TouchPhase::Moved, {p}, {id});
}
void Driver::up(Vec2 p, int id) {
    send(TouchPhase::Ended, {p}, {id});
}
void Driver::cancel(Vec2 p, int id) {
    send(TouchPhase::Cancelled, {p}, {id});
}
void Driver::downSet(const std::vector<Vec2>& points) {
    send(TouchPhase::Began, points);
}
void Driver::moveSet(const std::vector<Vec2>& points) {
    send(TouchPhase::Moved, points);
}
void Driver::upSet(const std::vector<Vec2>& points) {
    send(TouchPhase::Ended, points);
}

void Driver::tap(Vec2 p) {
    down(p);
    up(p);
}

void Driver::drag(Vec2 from, Vec2 to, double seconds) {
    down(from);
    // At least one move, so even a drag of 0 seconds reaches its end point before the finger
    // lifts.
    const long frames = std::max(1L, std::lround(seconds * Director::kFramesPerSecond));
    // Starts at 1 because the down already stands at `from`. With 4 frames the fractions are 0.25,
    // 0.5, 0.75 and 1, and the whole drag steps 6 frames.
    for (long k = 1; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        move(from + (to - from) * f);
    }
    up(to);
}

void Driver::keyBack() {
    key(engine::KeyCode::Back);
}

void Driver::keyOther() {
    key(engine::KeyCode::Other);
}

void Driver::key(engine::KeyCode key) {
    throwIfHandOverDue();
    EventDispatcher::shared().queueKeyReleased(key);
    if (recorder_) {
        recorder_->key(key);
    }
    stepFrames(1);
}

void Driver::background() {
    // Recorded ahead of the callback and without stepping a frame, unlike touches and keys.
    if (recorder_) {
        recorder_->background();
    }
    if (toBackground_) {
        toBackground_();
    }
}

void Driver::foreground() {
    if (recorder_) {
        recorder_->foreground();
    }
    if (toForeground_) {
        toForeground_();
    }
}

engine::Scene* Driver::runningScene() const {
    return Director::shared().runningScene();
}

const std::vector<std::string>& Driver::log() const {
    return engine::Log::lines();
}

std::vector<std::string> Driver::hostTraceLines() const {
    return engine::host().traceLines();
}

const engine::Framebuffer& Driver::screenshot() {
    if (frame_.width() == 0) {
        frame_ =
            engine::Framebuffer(static_cast<int>(screen_.width), static_cast<int>(screen_.height));
    }
    // frame_ and shown_ belong together: the changes are worked out against shown_, so neither may
    // be altered alone. The caller gets a reference to the driver's own buffer, which the next
    // screenshot draws over.
    Director::shared().renderChanges(frame_, shown_);
    return frame_;
}

bool Driver::saveScreenshot(const std::string& path, std::string* error) {
    std::string why;
    if (engine::savePng(path, screenshot().texture(), &why)) {
        return true;
    }
    // Only the first reason is kept; later failures just raise the count.
    if (failedScreenshots_++ == 0) {
        firstScreenshotError_ = why;
    }
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

}  // namespace headless
