// The press-down of the menu buttons.
#include "ui/press_effect.h"

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace carewynd {

// Queues both halves as one action sequence on the button; the scales are taken as given, so
// callers multiply in their layout factors first.
void runPress(engine::Node* button, float pressedX, float pressedY, float restX, float restY) {
    using namespace engine;
    button->runAction(Sequence::create(ScaleTo::create(0.2f, pressedX, pressedY),
                                       ScaleTo::create(0.2f, restX, restY)));
}

}  // namespace carewynd
