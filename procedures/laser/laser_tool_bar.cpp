// The tool bar: a tool's arrival in the slot, its pick-up and drop, the pulse after a
// drop, the hand demonstration, and the routing of touches to the steps.
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "procedures/laser/laser_hair_trans.h"
#include "procedures/laser/laser_overlay.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

// Turns touches into tool state: a touch that lands on a tool's icon selects it, moves go to the
// step code of the selected tool, and the lift ends with a drop. selectedTool carries this from
// one touch event to the next, with 0 meaning that nothing is held. pulseTool outlives the drop,
// so that the delayed pulse still knows its icon. An arriving tool also moves mainInstructionStep
// on when it stands at 7, 10, 13 or 22; at other values the arrival leaves the step as it is.
void LaserHairTrans::WhichMainTool_ComeCurrent(int) {
    WhichMainTool_Current();
    if (toolToShow == kLaser) {
        addChild(LaserHairTrans_2View::create(), 100);
        treatmentOutline->setVisible(true);
    }
    switch (mainInstructionStep) {
        case 7:
            mainInstructionStep = 8;
            Instruction_Show_Current();
            callLater("PopUP_OutOfScreen", 4.0f, &LaserHairTrans::PopUP_OutOfScreen);
            break;
        case 10:
            mainInstructionStep = 11;
            Instruction_Show_Current();
            Sound_instruction(11);
            break;
        case 13:
            mainInstructionStep = 18;
            Instruction_Show_Current();
            break;
        case 22:
            mainInstructionStep = 23;
            callLater("Instruction_Show_Current", 0.5f, &LaserHairTrans::Instruction_Show_Current);
            // The delayed call carries no step number, so the step is left in pendingVoiceStep
            // before it is scheduled.
            pendingVoiceStep = 23;
            callLater("Sound_instruction", 0.5f, &LaserHairTrans::Sound_instruction);
            break;
        default:
            break;
    }
}

void LaserHairTrans::onTouchBegan(Vec2 p, const engine::Touch&) {
    // Every tool under the point is picked, in order; the last one stays held.
    for (int t = 1; t <= kToolCount; ++t) {
        const engine::Sprite* icon = toolIcon[static_cast<std::size_t>(t)];
        if (icon->boundingBox().containsPoint(p) && canPick(icon)) {
            pickTool(t);
        }
    }
}

void LaserHairTrans::pickTool(int tool) {
    const auto t = static_cast<std::size_t>(tool);
    engine::Sprite* icon = toolIcon[t];
    selectedTool = tool;
    // Ends a pulse that may still be running from the last drop.
    icon->stopAllActions();
    Tap_Sound();
    if (tool == kCream || tool == kRazor) {
        handHint->stopAllActions();
    }
    handHint->setVisible(false);
    if (tool == kLaser) {
        waterTube->setVisible(true);
    } else if (tool == kIceBag) {
        iceSteam->setVisible(true);
    }
    icon->setTexture(kHeldPicture[t]);
    // Plate 1 is the reference for every plate.
    const Vec2 reference = toolBack[kGoggles]->position();
    // The target is worked out from plate 1 at the moment of the pick: with that plate at x = 100
    // and POSX = 1, the picked tool's plate slides to x = -400 in half a second.
    toolBack[t]->runAction(engine::MoveTo::create(0.5f, {reference.x - 500 * POSX, reference.y}));

    bool firstPick = false;
    // The laser keeps no first-pick mark: pickLaser must run at each pick-up, since a shot hides
    // the targets.
    if (tool != kLaser && !toolTaken[t]) {
        toolTaken[t] = 1;
        firstPick = true;
    }
    switch (tool) {
        case kGoggles:
            if (firstPick) {
                WhichDocInstruction_ComeCurrent(2);
                handHint->stopAllActions();
            }
            break;
        case kCream:
            if (firstPick) {
                pickCreamFirstTime();
            }
            break;
        case kRazor:
            pickRazor(firstPick);
            break;
        case kOintment:
            if (firstPick) {
                pickOintmentFirstTime();
            }
            break;
        case kLaser:
            pickLaser();
            break;
        case kIceBag:
            pickIceBag();
            break;
        default:
            break;
    }
}

// With nothing held selectedTool is 0, so a move falls to the default case and changes nothing.
void LaserHairTrans::onTouchMoved(Vec2 p, const engine::Touch& touch) {
    switch (selectedTool) {
        case kGoggles:
            moveGoggles(p);
            break;
        case kCream:
            moveCream(p);
            break;
        case kRazor:
            moveRazor(p, touch);
            break;
        case kOintment:
            moveOintment(p);
            break;
        case kLaser:
            moveLaser(p);
            break;
        case kIceBag:
            moveIceBag(p);
            break;
        default:
            break;
    }
}

void LaserHairTrans::onTouchEnded(Vec2 p, const engine::Touch&) {
    tapContinue(p);
    // The shot must come before dropTool, which clears selectedTool. A hit clears it too, so
    // dropTool then returns at once; the pulse after a hit therefore comes from releaseLaser.
    if (selectedTool == kLaser) {
        releaseLaser();
    }
    dropTool();
    logTouch(p);
}

void LaserHairTrans::dropTool() {
    // The tool stays where the finger left it and pulses there 2 s later.
    if (selectedTool <= 0) {
        return;
    }
    pulseTool = selectedTool;
    // The shake meter's card lies over the tools at their own layer.
    bringBackIfUnseen(toolIcon[static_cast<std::size_t>(selectedTool)], toolSlot, shakePanel);
    // A second drop restarts the wait: drops at 0 s and 1.5 s give one pulse, at 3.5 s.
    unschedule("Tool_ScaleInOutEffect");
    callLater("Tool_ScaleInOutEffect", 2.0f, &LaserHairTrans::Tool_ScaleInOutEffect);
    selectedTool = 0;
}

void LaserHairTrans::Tool_ScaleInOutEffect() {
    if (pulseTool < 1) {
        return;
    }
    engine::Sprite* icon = toolIcon[static_cast<std::size_t>(pulseTool)];
    icon->stopAllActions();
    runPulse(icon, 0.95f, 0.2f, POSX, POSY);
}

// The hand glides over three legs of 1 s each, twice, so it takes about 6 s and ends hidden.
// Actions already running on the hand are not stopped here; pickIceBag does that before it calls.
void LaserHairTrans::HandIndiacationFree_flow() {
    using namespace engine;
    for (std::size_t k = 0; k < handPath.size(); ++k) {
        handPath[k] = at(kHandPath[k]);
    }
    handHint->setRotation(-30);
    handHint->runAction(Repeat::create(
        Sequence::create(Place::create(handPath[0]), FadeTo::create(0, 255), Show::create(),
                         MoveTo::create(1.0f, handPath[1]), MoveTo::create(1.0f, handPath[2]),
                         MoveTo::create(1.0f, handPath[3]), FadeTo::create(0, 0), Hide::create()),
        2));
}

}  // namespace carewynd
