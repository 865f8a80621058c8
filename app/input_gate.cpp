// Switches the dispatcher and tells the observer.
#include "app/input_gate.h"

#include <utility>

#include "engine/input/event_dispatcher.h"

namespace carewynd {
namespace {

// The observer hears a gate call only when setEnabledBy returns true. It starts empty, and an
// empty one is skipped because calling it would throw std::bad_function_call; setting another
// replaces it.
std::function<void(bool)>& observer() {
    static std::function<void(bool)> o;
    return o;
}

}  // namespace

void setInputGate(const engine::Node& caller, bool open) {
    if (engine::EventDispatcher::shared().setEnabledBy(caller, open) && observer()) {
        observer()(open);
    }
}

bool isInputGateOpen() {
    return engine::EventDispatcher::shared().isEnabled();
}

void setInputGateObserver(std::function<void(bool open)> o) {
    observer() = std::move(o);
}

}  // namespace carewynd
