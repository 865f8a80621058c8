// One-shot timers and per-frame updates of nodes, counted in whole frames so that a
// 0.5 s timer fires in exactly the 30th frame after it was scheduled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

class Node;

class Scheduler {
  public:
    // Frames per second of the fixed step; delays are measured against it.
    static constexpr int kFramesPerSecond = 60;

    static Scheduler& shared();

    // ---- frame stages (called by the director) ---------------------------------------
    // Opens the next frame: timers scheduled from now on count from this frame.
    void beginFrame();
    // Stage 3: update(dt) of every node that asked, in the order they asked. A node that
    // asks during this stage is first updated in the next frame.
    void runUpdates(float dt);
    // Stage 4: timers due in the current frame, in order of due time, ties in the order
    // they were scheduled. Timers scheduled while these fire are never due in this frame.
    // A timer of a scene that has left is dropped unfired.
    void fireDueTimers();
    // Frames opened so far; 0 before the first frame.
    std::uint64_t frame() const { return frame_; }

    // ---- timers ----------------------------------------------------------------------
    // Fires fn in the first frame in which at least delaySeconds have passed (delay 0 or
    // less: the next frame). A key already pending on the node keeps its first due time.
    void scheduleOnce(Node* node, const std::string& key, float delaySeconds,
                      std::function<void()> fn);
    void unschedule(Node* node, const std::string& key);
    bool isScheduled(const Node* node, const std::string& key) const;
    // One-shot timers of all nodes that have not fired yet.
    std::size_t pendingCount() const { return timers_.size(); }
    // Every timer of the node and its per-frame update.
    void unscheduleAll(Node* node);

    // ---- per-frame updates -----------------------------------------------------------
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);

    // The node is going away: forget it entirely.
    void removeAllForNode(Node* node) { unscheduleAll(node); }
    // Drops every timer and update and restarts the frame count (tests, shutdown).
    void reset();

  private:
    // Due times are kept in thousandths of a frame, so that delays given in seconds
    // compare exactly (0.5 s is 30000) and ties between timers are real ties.
    using Ticks = std::int64_t;
    static constexpr Ticks kTicksPerFrame = 1000;

    struct Timer {
        Node* node = nullptr;
        std::string key;
        Ticks due = 0;
        std::uint64_t fireFrame = 0;
        std::function<void()> fn;
    };

    std::uint64_t frame_ = 0;
    std::uint64_t nextSequence_ = 0;
    // Keyed by scheduling sequence, which is also the tie-break order.
    std::map<std::uint64_t, Timer> timers_;
    // Nodes with a per-frame update, keyed by the sequence in which they asked.
    std::map<std::uint64_t, Node*> updates_;
};

}  // namespace engine
