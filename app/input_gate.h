// The input gate: the engine's single event dispatcher switched off and on by the scenes,
// with an observer for the headless trace ("gate on", "gate off").
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace carewynd {

// The caller's gate call; it does not reach the game (nor the observer) once the caller's
// scene has left, so the gate belongs to the scene arriving.
void setInputGate(const engine::Node& caller, bool open);
bool isInputGateOpen();
void setInputGateObserver(std::function<void(bool open)> observer);

}  // namespace carewynd
