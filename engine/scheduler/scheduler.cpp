// Timers are looked up again by their sequence number before each one fires, so that a
// callback may cancel later timers or destroy any node, its own included.
#include "engine/scheduler/scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/acting_node.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Longer delays are as good as never; the cap keeps the tick count from overflowing.
constexpr float kLongestDelaySeconds = 1e9f;

}  // namespace

Scheduler& Scheduler::shared() {
    // Never destroyed: nodes that outlive static destruction still unregister safely.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::beginFrame() {
    ++frame_;
}

void Scheduler::scheduleOnce(Node* node, const std::string& key, float delaySeconds,
                             std::function<void()> fn) {
    if (!node || !fn || isScheduled(node, key)) {
        return;
    }
    const float delay = delaySeconds > 0 ? std::min(delaySeconds, kLongestDelaySeconds) : 0.0f;
    const Ticks delayTicks =
        std::llround(static_cast<double>(delay) * kFramesPerSecond * kTicksPerFrame);
    Timer timer;
    timer.node = node;
    timer.key = key;
    timer.due = static_cast<Ticks>(frame_) * kTicksPerFrame + delayTicks;
    const auto dueFrame =
        static_cast<std::uint64_t>((timer.due + kTicksPerFrame - 1) / kTicksPerFrame);
    timer.fireFrame = std::max(frame_ + 1, dueFrame);
    timer.fn = std::move(fn);
    timers_.emplace(nextSequence_++, std::move(timer));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    std::erase_if(timers_, [&](const auto& entry) {
        return entry.second.node == node && entry.second.key == key;
    });
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& entry) {
        return entry.second.node == node && entry.second.key == key;
    });
}

void Scheduler::unscheduleAll(Node* node) {
    std::erase_if(timers_, [node](const auto& entry) { return entry.second.node == node; });
    unscheduleUpdate(node);
}

void Scheduler::fireDueTimers() {
    std::vector<std::pair<Ticks, std::uint64_t>> due;
    for (const auto& [sequence, timer] : timers_) {
        if (timer.fireFrame <= frame_) {
            due.emplace_back(timer.due, sequence);
        }
    }
    std::sort(due.begin(), due.end());
    for (const auto& [ticks, sequence] : due) {
        const auto it = timers_.find(sequence);
        if (it == timers_.end()) {
            continue;  // cancelled, or its node died, in an earlier callback
        }
        Timer timer = std::move(it->second);
        timers_.erase(it);
        if (hasLeftItsScene(*timer.node)) {
            continue;  // a scene that has left fires nothing more
        }
        // Keeps the node alive until its callback returns, even if the callback removes it.
        const std::shared_ptr<Node> keep = timer.node->weak_from_this().lock();
        const ActingNode acting(timer.node);
        timer.fn();
    }
}

void Scheduler::scheduleUpdate(Node* node) {
    const bool asked = std::any_of(updates_.begin(), updates_.end(),
                                   [node](const auto& entry) { return entry.second == node; });
    if (node && !asked) {
        updates_.emplace(nextSequence_++, node);
    }
}

void Scheduler::unscheduleUpdate(Node* node) {
    std::erase_if(updates_, [node](const auto& entry) { return entry.second == node; });
}

void Scheduler::runUpdates(float dt) {
    std::vector<std::uint64_t> snapshot;
    for (const auto& entry : updates_) {
        snapshot.push_back(entry.first);
    }
    for (const std::uint64_t sequence : snapshot) {
        const auto it = updates_.find(sequence);
        if (it == updates_.end()) {
            continue;  // unscheduled, or its node died, in an earlier update
        }
        Node* node = it->second;
        const std::shared_ptr<Node> keep = node->weak_from_this().lock();
        const ActingNode acting(node);
        node->update(dt);
    }
}

void Scheduler::reset() {
    timers_.clear();
    updates_.clear();
    frame_ = 0;
    nextSequence_ = 0;
}

}  // namespace engine
