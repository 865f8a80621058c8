// Switches the dispatcher and tells the observer.
#include "app/input_gate.h"

#include <utility>

#include "engine/input/event_dispatcher.h"

namespace carewynd {
namespace {

std::function<void(bool)>& observer() {
    static std::function<void(bool)> o;
    return o;
}

}  // namespace

void setInputGate(bool open) {
    engine::EventDispatcher::shared().setEnabled(open);
    if (observer()) {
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
