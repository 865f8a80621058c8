// The single event dispatcher: front-ends queue touch and key events at any time; the
// frame loop delivers them in its input stage to the listeners of the scene that
// receives input, topmost node first. The game switches it off and on as its input gate.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

class EventDispatcher {
  public:
    static EventDispatcher& shared();

    // ---- the input gate --------------------------------------------------------------
    // Checked when an event starts: switching off during an event still lets that event
    // reach its remaining listeners; later events are dropped, not kept.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The gate as a scene switches it: a call from a node of a scene that has left does
    // not reach the game, so the gate stays as the scenes still playing set it. True when
    // the call took effect.
    bool setEnabledBy(const Node& caller, bool enabled);

    // ---- listeners -------------------------------------------------------------------
    // The listener belongs to the node and is dropped when the node dies. Returns it.
    EventListener* addListener(Node* node, std::shared_ptr<EventListener> listener);
    void removeListener(const EventListener* listener);
    void removeListenersForNode(Node* node);

    // ---- routing (set by the director) -----------------------------------------------
    // Only listeners of nodes in this tree receive events; none when it is unset.
    void setInputRoot(const std::shared_ptr<Node>& root) { inputRoot_ = root; }
    // Window pixels (origin top left, y down) -> design units (origin bottom left, y up);
    // unset, locations pass unchanged.
    using Mapping = std::function<Vec2(Vec2 windowPixel)>;
    void setWindowToDesign(Mapping mapping) { windowToDesign_ = std::move(mapping); }

    // ---- events ----------------------------------------------------------------------
    void queueTouches(TouchPhase phase, std::vector<TouchPoint> points);
    void queueKeyReleased(KeyCode key);
    // Input stage: delivers the events queued before this call, one by one, in order.
    void deliverQueued();

    // Drops listeners, queued events and touch history; switches on (tests, shutdown).
    void reset();

  private:
    struct Registration {
        Node* node = nullptr;
        std::shared_ptr<EventListener> listener;
        std::uint64_t sequence = 0;
    };
    struct QueuedEvent {
        bool isKey = false;
        KeyCode key = KeyCode::Other;
        TouchPhase phase = TouchPhase::Began;
        std::vector<TouchPoint> points;
    };

    void deliverTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void deliverKey(KeyCode key);
    // Calls deliver for each listener still registered and under the input root, holding
    // its node meanwhile.
    void deliverToEach(bool topmostFirst, const std::function<void(EventListener&)>& deliver);
    std::vector<Touch> trackTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    // Registrations of nodes under the input root in draw order (first drawn first), or
    // reversed (topmost first); listeners of one node in the order they were added.
    std::vector<std::shared_ptr<Registration>> inDrawOrder(bool topmostFirst) const;
    bool underInputRoot(Node* node) const;
    Vec2 toDesign(Vec2 windowPixel) const;

    bool enabled_ = true;
    std::uint64_t nextSequence_ = 0;
    std::vector<std::shared_ptr<Registration>> registrations_;
    std::weak_ptr<Node> inputRoot_;
    Mapping windowToDesign_;
    std::deque<QueuedEvent> queue_;
    std::map<int, Vec2> lastWindowLocation_;  // per touch id, while the touch is down
};

}  // namespace engine
