// Input listeners a node registers with the event dispatcher: all touches at once, one
// touch at a time with claiming, or the key released.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class EventListener {
  public:
    EventListener() = default;
    virtual ~EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    // False once the dispatcher has dropped the listener (its node died or it was removed).
    bool isRegistered() const { return registered_; }

    // Called by the dispatcher with one event.
    virtual void handleTouches(TouchPhase /*phase*/, const std::vector<Touch>& /*touches*/) {}
    virtual void handleKeyReleased(KeyCode /*key*/) {}

  private:
    friend class EventDispatcher;
    bool registered_ = false;
};

// Gets every touch event with all the touches that changed in it.
class AllTouchesListener : public EventListener {
  public:
    using Handler = std::function<void(const std::vector<Touch>&)>;
    static std::shared_ptr<AllTouchesListener> create() {
        return std::make_shared<AllTouchesListener>();
    }

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    void handleTouches(TouchPhase phase, const std::vector<Touch>& touches) override;
};

// Gets touches one at a time. Only a touch whose began handler returned true (claimed it)
// reaches moved and ended; a cancelled touch is simply forgotten.
class SingleTouchListener : public EventListener {
  public:
    static std::shared_ptr<SingleTouchListener> create() {
        return std::make_shared<SingleTouchListener>();
    }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;

    void handleTouches(TouchPhase phase, const std::vector<Touch>& touches) override;

  private:
    std::set<int> claimed_;  // touch ids
};

class KeyListener : public EventListener {
  public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(KeyCode)> onKeyReleased;

    void handleKeyReleased(KeyCode key) override;
};

}  // namespace engine
