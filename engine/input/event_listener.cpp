// How each kind of listener turns one dispatched event into handler calls.
#include "engine/input/event_listener.h"

namespace engine {

void AllTouchesListener::handleTouches(TouchPhase phase, const std::vector<Touch>& touches) {
    const Handler* handler = nullptr;
    switch (phase) {
        case TouchPhase::Began:
            handler = &onTouchesBegan;
            break;
        case TouchPhase::Moved:
            handler = &onTouchesMoved;
            break;
        case TouchPhase::Ended:
            handler = &onTouchesEnded;
            break;
        case TouchPhase::Cancelled:
            handler = &onTouchesCancelled;
            break;
    }
    if (handler && *handler) {
        (*handler)(touches);
    }
}

void SingleTouchListener::handleTouches(TouchPhase phase, const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        // A handler may have dropped this listener while handling an earlier touch.
        if (!isRegistered()) {
            return;
        }
        switch (phase) {
            case TouchPhase::Began:
                // An id can come back after its end was never delivered (input switched off).
                claimed_.erase(touch.id);
                if (onTouchBegan && onTouchBegan(touch)) {
                    claimed_.insert(touch.id);
                }
                break;
            case TouchPhase::Moved:
                if (claimed_.contains(touch.id) && onTouchMoved) {
                    onTouchMoved(touch);
                }
                break;
            case TouchPhase::Ended:
                if (claimed_.erase(touch.id) > 0 && onTouchEnded) {
                    onTouchEnded(touch);
                }
                break;
            case TouchPhase::Cancelled:
                claimed_.erase(touch.id);
                break;
        }
    }
}

void KeyListener::handleKeyReleased(KeyCode key) {
    if (onKeyReleased) {
        onKeyReleased(key);
    }
}

}  // namespace engine
