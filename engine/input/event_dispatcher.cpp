// Delivery walks a snapshot of the registrations and re-checks each one before calling
// it, since a handler may remove nodes and listeners or change the scene mid-event.
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/scene/acting_node.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using DrawIndex = std::unordered_map<const Node*, std::size_t>;

// Numbers the nodes of a tree in the order they are drawn (see Node::visit).
void numberInDrawOrder(const Node& node, DrawIndex& index) {
    // Relies on children being sorted by localZOrder: the first loop stops at the first child that
    // is not negative, and the second draws the rest after the node itself. Children at -1, 0 and
    // 2 under a root give -1 the number 0, the root 1, then 2 and 3.
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        numberInDrawOrder(*children[i], index);
    }
    // The argument is evaluated before the insertion, so the number is the count of nodes numbered
    // so far, starting at 0.
    index.emplace(&node, index.size());
    for (; i < children.size(); ++i) {
        numberInDrawOrder(*children[i], index);
    }
}

}  // namespace

EventDispatcher& EventDispatcher::shared() {
    // Never destroyed: nodes that outlive static destruction still unregister safely.
    static EventDispatcher* dispatcher = new EventDispatcher;
    return *dispatcher;
}

// A null node, a null listener or a listener already registered changes nothing, so a listener
// sits on one node at a time; it has to be removed before it can move to another.
EventListener* EventDispatcher::addListener(Node* node, std::shared_ptr<EventListener> listener) {
    if (!node || !listener || listener->registered_) {
        return listener.get();
    }
    listener->registered_ = true;
    auto registration = std::make_shared<Registration>();
    registration->node = node;
    registration->listener = std::move(listener);
    registration->sequence = nextSequence_++;
    registrations_.push_back(registration);
    // The parameter was moved from above and is empty by now, so the pointer is read from the
    // registration, which shares ownership.
    return registration->listener.get();
}

// Compares addresses only, so an unknown pointer removes nothing. Clearing the flag matters as
// much as the erase: a delivery in progress holds its own copies of the registrations, and the
// flag is what makes deliverToEach skip this one.
void EventDispatcher::removeListener(const EventListener* listener) {
    std::erase_if(registrations_, [listener](const auto& registration) {
        if (registration->listener.get() != listener) {
            return false;
        }
        registration->listener->registered_ = false;
        return true;
    });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    std::erase_if(registrations_, [node](const auto& registration) {
        if (registration->node != node) {
            return false;
        }
        registration->listener->registered_ = false;
        return true;
    });
}

bool EventDispatcher::setEnabledBy(const Node& caller, bool enabled) {
    if (hasLeftItsScene(caller)) {
        return false;
    }
    enabled_ = enabled;
    return true;
}

// The gate is not consulted here but at delivery. Empty batches are dropped, so handlers get at
// least one touch per event.
void EventDispatcher::queueTouches(TouchPhase phase, std::vector<TouchPoint> points) {
    if (points.empty()) {
        return;
    }
    QueuedEvent event;
    event.phase = phase;
    event.points = std::move(points);
    queue_.push_back(std::move(event));
}

void EventDispatcher::queueKeyReleased(KeyCode key) {
    QueuedEvent event;
    event.isKey = true;
    event.key = key;
    queue_.push_back(std::move(event));
}

void EventDispatcher::deliverQueued() {
    // Events queued by the handlers themselves wait for the next frame.
    for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        // Taken off the queue before any handler runs, because a handler may queue more events or
        // call reset(), which empties the queue under the loop. With two events waiting and a
        // third queued by the first handler, n still ends the loop after two.
        const QueuedEvent event = std::move(queue_.front());
        queue_.pop_front();
        if (event.isKey) {
            deliverKey(event.key);
        } else {
            deliverTouches(event.phase, event.points);
        }
    }
}

std::vector<Touch> EventDispatcher::trackTouches(TouchPhase phase,
                                                 const std::vector<TouchPoint>& points) {
    std::vector<Touch> touches;
    touches.reserve(points.size());
    for (const TouchPoint& point : points) {
        // Without history the previous location equals the current one, so a move whose began was
        // never seen has no displacement. A began ignores any leftover entry for its id.
        Vec2 previous = point.windowLocation;
        if (phase != TouchPhase::Began) {
            if (const auto it = lastWindowLocation_.find(point.id);
                it != lastWindowLocation_.end()) {
                previous = it->second;
            }
        }
        // Touch 7 beginning at (10, 20) and moving to (15, 20) reports (10, 20) as previous for
        // the move; its end then reports (15, 20) and forgets the id, which may be reused.
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
            lastWindowLocation_[point.id] = point.windowLocation;
        } else {
            lastWindowLocation_.erase(point.id);
        }
        // History is kept in window pixels and both positions are converted here with the current
        // mapping, so a mapping changed between two events does not mix two scales in one touch.
        touches.push_back({point.id, toDesign(point.windowLocation), toDesign(previous),
                           point.windowLocation, previous});
    }
    return touches;
}

void EventDispatcher::deliverTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    // The history follows the fingers even while the gate is closed, so the first move
    // after it opens again does not jump from a stale place.
    const std::vector<Touch> touches = trackTouches(phase, points);
    if (enabled_) {
        deliverToEach(true,
                      [&](EventListener& listener) { listener.handleTouches(phase, touches); });
    }
}

void EventDispatcher::deliverKey(KeyCode key) {
    if (enabled_) {
        // Keys run in the opposite order to touches: the node drawn first hears them first.
        deliverToEach(false, [key](EventListener& listener) { listener.handleKeyReleased(key); });
    }
}

void EventDispatcher::deliverToEach(bool topmostFirst,
                                    const std::function<void(EventListener&)>& deliver) {
    // The returned vector lives for the whole loop and shares ownership of each listener, so a
    // handler can remove its own listener while it is running. Handlers return nothing to this
    // loop, so none can stop the event from reaching the others.
    for (const auto& registration : inDrawOrder(topmostFirst)) {
        // The flag must be tested first: the node is a raw pointer that underInputRoot
        // dereferences, and a listener dropped along with its node has the flag cleared.
        if (!registration->listener->registered_ || !underInputRoot(registration->node)) {
            continue;
        }
        // Keeps the node alive if its handler detaches it from the tree. Declared before acting so
        // that acting is destroyed first, while the node still exists.
        const std::shared_ptr<Node> keep = registration->node->weak_from_this().lock();
        const ActingNode acting(registration->node);
        deliver(*registration->listener);
    }
}

std::vector<std::shared_ptr<EventDispatcher::Registration>> EventDispatcher::inDrawOrder(
    bool topmostFirst) const {
    const std::shared_ptr<Node> root = inputRoot_.lock();
    if (!root || registrations_.empty()) {
        return {};
    }
    DrawIndex index;
    numberInDrawOrder(*root, index);
    std::vector<std::pair<std::size_t, std::shared_ptr<Registration>>> found;
    for (const auto& registration : registrations_) {
        // Looks the node up by address without dereferencing it; a node outside the input tree has
        // no number and is left out.
        if (const auto it = index.find(registration->node); it != index.end()) {
            found.emplace_back(it->second, registration);
        }
    }
    // Several listeners of one node keep the order they were added in.
    std::sort(found.begin(), found.end(), [topmostFirst](const auto& a, const auto& b) {
        // std::sort is not stable, so the sequence number settles ties, and it does so upwards in
        // both directions.
        if (a.first != b.first) {
            return topmostFirst ? a.first > b.first : a.first < b.first;
        }
        return a.second->sequence < b.second->sequence;
    });
    std::vector<std::shared_ptr<Registration>> order;
    order.reserve(found.size());
    for (auto& entry : found) {
        order.push_back(std::move(entry.second));
    }
    return order;
}

Vec2 EventDispatcher::toDesign(Vec2 windowPixel) const {
    return windowToDesign_ ? windowToDesign_(windowPixel) : windowPixel;
}

bool EventDispatcher::underInputRoot(Node* node) const {
    // Locked anew for each listener, so when a handler replaces or destroys the input root, the
    // remaining listeners of the old tree are skipped.
    const std::shared_ptr<Node> root = inputRoot_.lock();
    return root && node->root() == root.get();
}

void EventDispatcher::reset() {
    // The flags are cleared before the list goes, so a listener still owned elsewhere can be added
    // again and a running delivery skips the rest.
    for (const auto& registration : registrations_) {
        registration->listener->registered_ = false;
    }
    registrations_.clear();
    queue_.clear();
    lastWindowLocation_.clear();
    inputRoot_.reset();
    windowToDesign_ = nullptr;
    enabled_ = true;
}

}  // namespace engine
