// The input gate: the engine's single event dispatcher switched off and on by the scenes,
// with an observer for the headless trace ("gate on", "gate off").
#pragma once

#include <functional>

namespace carewynd {

void setInputGate(bool open);
bool isInputGateOpen();
void setInputGateObserver(std::function<void(bool open)> observer);

}  // namespace carewynd
