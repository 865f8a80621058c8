// The quick press-down a menu button gives when it is accepted.
#pragma once

namespace engine {
class Node;
}

namespace carewynd {

// Scales to (pressedX, pressedY) over 0.2 s, then to the resting (restX, restY) over 0.2 s.
void runPress(engine::Node* button, float pressedX, float pressedY, float restX, float restY);

}  // namespace carewynd
