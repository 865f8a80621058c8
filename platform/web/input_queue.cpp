// Touch sets and keys queued one a frame, and the script of what was delivered.
#include "platform/web/input_queue.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "platform/headless/script_recorder.h"

namespace web {

void InputQueue::touch(engine::TouchPhase phase, int id, engine::Vec2 canvasPixel) {
    const engine::TouchPoint point{id, canvasPixel};
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        down_.erase(point.id);
    } else {
        down_[point.id] = point.windowLocation;
    }
    if (!pending_.empty() && !pending_.back().isKey && pending_.back().phase == phase) {
        auto& set = pending_.back().points;
        const auto same = std::find_if(
            set.begin(), set.end(), [&](const engine::TouchPoint& p) { return p.id == point.id; });
        if (same == set.end()) {
            set.push_back(point);
        } else if (phase == engine::TouchPhase::Moved) {
            *same = point;  // only the latest place of a moving finger counts
        } else {
            // The same finger again in a phase that cannot repeat: it starts a new set.
            pending_.push_back({false, engine::KeyCode::Other, phase, {point}});
        }
        return;
    }
    pending_.push_back({false, engine::KeyCode::Other, phase, {point}});
}

void InputQueue::keyReleased(engine::KeyCode key) {
    pending_.push_back({true, key, engine::TouchPhase::Began, {}});
}

void InputQueue::cancelAll() {
    for (const auto& [id, location] : std::exchange(down_, {})) {
        touch(engine::TouchPhase::Cancelled, id, location);
    }
}

void InputQueue::deliverBefore(std::uint64_t frame) {
    if (pending_.empty()) {
        return;
    }
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    engine::EventDispatcher& dispatcher = engine::EventDispatcher::shared();
    if (next.isKey) {
        dispatcher.queueKeyReleased(next.key);
        record(frame, next.key == engine::KeyCode::Back ? "key back" : "key other");
        return;
    }
    // The script speaks of one finger: the first of the set, which is the one the game uses.
    const engine::Vec2 at =
        engine::Director::shared().convertWindowToDesign(next.points.front().windowLocation);
    char command[96];
    std::snprintf(command, sizeof command, "%s %.4f %.4f", headless::scriptVerb(next.phase),
                  static_cast<double>(at.x), static_cast<double>(at.y));
    dispatcher.queueTouches(next.phase, std::move(next.points));
    record(frame, command);
}

void InputQueue::lifecycle(bool background, std::uint64_t framesStepped) {
    // Background and foreground step no frame: the script waits up to where the page was.
    record(framesStepped + 1, background ? "background" : "foreground");
    scriptFrames_ = framesStepped;
}

void InputQueue::record(std::uint64_t frame, const std::string& command) {
    // Each delivering command steps the frame it is delivered in.
    if (frame > scriptFrames_ + 1) {
        char wait[48];
        std::snprintf(
            wait, sizeof wait, "wait %.4f\n",
            static_cast<double>(frame - 1 - scriptFrames_) / engine::Director::kFramesPerSecond);
        script_ += wait;
    }
    script_ += command + "\n";
    scriptFrames_ = frame;
}

}  // namespace web
