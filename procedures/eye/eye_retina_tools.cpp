// The retina scene's tool handling: picking, the drags routed to the stages, the tests of
// a touch's end in their order, and the release.
#include "engine/actions/actions.h"
#include "procedures/eye/eye_operation_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

void EyeOperationView2::onTouchBegan(Vec2 p, const engine::Touch&) {
    // The syringe only once the operating view exists.
    for (int t : {int{kDropper}, int{kSpeculum}, int{kFreezingProbe}, int{kSyringe}}) {
        const engine::Sprite* icon = toolIcon[static_cast<std::size_t>(t)];
        if ((t != kSyringe || syringeAllowed) && icon->boundingBox().containsPoint(p) &&
            canPick(icon)) {
            pickTool(t);
        }
    }
}

namespace {

// The syringe is held turned and smaller; every other tool at full size.
float heldScale(int tool) {
    return tool == kSyringe ? 0.8f : 1.0f;
}

}  // namespace

void EyeOperationView2::pickTool(int tool) {
    const auto t = static_cast<std::size_t>(tool);
    selectedTool = tool;
    Tap_Sound();
    // Plate 1 is the reference for every plate: off the screen to the left.
    const Vec2 reference = toolBack[kDropper]->position();
    toolBack[t]->runAction(engine::MoveTo::create(0.5f, {reference.x - 500 * POSX, reference.y}));
    // Held at its held size and turn (the syringe 0.8, turned -130): a pulse stopped part
    // way would leave the drawn tip off the probe.
    toolIcon[t]->stopAllActions();
    toolIcon[t]->setScale(heldScale(tool) * POSX, heldScale(tool) * POSY);
    toolIcon[t]->setRotation(tool == kSyringe ? -130.0f : 0.0f);
    switch (tool) {
        case kDropper:
            pickDropper();
            break;
        case kSpeculum:
            speculumMarker->setOpacity(255);
            if (speculumFirstPick) {
                speculumFirstPick = false;
                toolIcon[t]->setTexture("Speculam-use.png");
                secondInstructionStep = 19;
                callLater("SecondMain_Instruction", 0.5f,
                          &EyeOperationView2::SecondMain_Instruction);
            }
            break;
        case kSyringe:
            pickSyringe();
            break;
        case kFreezingProbe:
            pickFreezingProbe();
            break;
        default:
            break;
    }
}

void EyeOperationView2::onTouchMoved(Vec2 p, const engine::Touch&) {
    switch (selectedTool) {
        case kDropper:
            moveDropper(p);
            break;
        case kSpeculum: {
            // Placed when the touch ends.
            const Vec2 h = holdPoint(p, kSpeculumGrip.tip);
            toolIcon[kSpeculum]->setPosition(at(h + kSpeculumGrip.tool));
            probeSprite->setPosition(at(h + kSpeculumGrip.tip));
            break;
        }
        case kSyringe: {
            const Vec2 h = holdPoint(p, kSyringeGrip.tip);
            toolIcon[kSyringe]->setPosition(at(h + kSyringeGrip.tool));
            probeSprite->setPosition(at(h + kSyringeGrip.tip));
            break;
        }
        case kFreezingProbe:
            moveFreezingProbe(p);
            break;
        default:
            break;
    }
}

void EyeOperationView2::onTouchEnded(Vec2 p, const engine::Touch&) {
    if (!placeSpeculum(p) && !tapSpeculum(p)) {
        removeSpeculum(p);
    }
    if (syringeAllowed && !insertSyringe()) {
        injectBubble(p);
    }
    if (recoveryActive) {
        tapRecoveryContinue(p);
    }
    tapDropper(p);
    releaseTool();
    logTouch(p);
}

void EyeOperationView2::releaseTool() {
    // The tool stays where it was dropped, pulsing.
    if (selectedTool <= 0) {
        return;
    }
    // Each pulses from its held size down by a twentieth (the syringe 0.75 / 0.8).
    const bool syringe = selectedTool == kSyringe;
    const float base = heldScale(selectedTool);
    engine::Sprite* tool = toolIcon[static_cast<std::size_t>(selectedTool)];
    bringBackIfUnseen(tool, toolSlot);
    runPulse(tool, (syringe ? 0.75f : 0.95f) / base, 0.2f, base * POSX, base * POSY);
    pickMarker->setVisible(false);
    pickMarker->setOpacity(0);
    speculumMarker->setOpacity(0);
    selectedTool = 0;
}

void EyeOperationView2::runBob() {
    using namespace engine;
    pickMarker->runAction(RepeatForever::create(
        Sequence::create(Show::create(), MoveTo::create(0.3f, at(bobA)), DelayTime::create(0.2f),
                         Hide::create(), MoveTo::create(0.3f, at(bobB)))));
}

}  // namespace carewynd
