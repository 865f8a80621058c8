// The sedation scene's tool handling: picking a tool from the slot or where it was
// dropped, the drags routed to the steps, the needle-out tap and the release.
#include "engine/actions/actions.h"
#include "procedures/eye/eye_operation_view.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

// Turns touches into tool handling: a press picks a tool under the finger, moves go to that tool's
// step, and the release drops it. selectedTool links the three, with 0 meaning nothing is held. A
// step that takes its tool over sets it to 0 in mid-drag, after which further moves and the
// release leave that tool alone. Picking also sets up the target markers and plays guidance that
// depends on first-pick flags.
void EyeOperationView::onTouchBegan(Vec2 p, const engine::Touch&) {
    for (int t = 1; t <= kSedationToolCount; ++t) {
        const engine::Sprite* icon = toolIcon[static_cast<std::size_t>(t)];
        if (icon->boundingBox().containsPoint(p) && canPick(icon)) {
            pickTool(t);
        }
    }
}

void EyeOperationView::pickTool(int tool) {
    const auto t = static_cast<std::size_t>(tool);
    engine::Sprite* icon = toolIcon[t];
    selectedTool = tool;
    // Held at full size: a pulse stopped part way would leave the drawn tip off the probe.
    icon->stopAllActions();
    icon->setScale(POSX, POSY);
    Tap_Sound();
    // Plate 1 is the reference for every plate: off the screen to the left.
    const Vec2 reference = toolBack[kWipe]->position();
    // The target is worked out from where plate 1 is now, so picking the wipe again sends its
    // plate another 500 units left.
    toolBack[t]->runAction(engine::MoveTo::create(0.5f, {reference.x - 500 * POSX, reference.y}));

    switch (tool) {
        case kWipe:
            icon->setTexture("alcohole-wipe-use.png");
            // Both settings are needed: rubWipe hides the hint by opacity and releaseTool by
            // visibility.
            handHint->setOpacity(255);
            handHint->setVisible(true);
            if (wipeFirstPick) {
                wipeFirstPick = false;
                icon->runAction(engine::RotateTo::create(0.5f, 720));
                thirdInstructionStep = 3;
                ThirdMain_Instruction();
                callLater("IntructionOut", 4.5f, &EyeOperationView::IntructionOut);
            }
            break;
        case kNeedle:
            icon->setTexture("EyeView_needle.png");
            // The needle and the tube share this one marker, so each pick has to place it again.
            // moveNeedle tests against its box, which makes this position the place where the
            // needle goes in.
            ivTargetMarker->setPosition(at(448, 587));
            ivTargetMarker->setVisible(true);
            if (needleFirstPick) {
                needleFirstPick = false;
                secondInstructionStep = 5;
                SecondMain_Instruction();
            }
            break;
        case kIvTube:
            icon->setTexture("ivtube.png");
            ivTargetMarker->setPosition(at(372, 602));
            ivTargetMarker->setVisible(true);
            if (tubeFirstPick) {
                tubeFirstPick = false;
                mainInstructionStep = 8;
                callLater("main_Instruction", 0, &EyeOperationView::main_Instruction);
            }
            break;
        case kBandage:
            pickBandage();
            break;
        default:
            break;
    }
}

void EyeOperationView::pickBandage() {
    toolIcon[kBandage]->setTexture("Hand_bandage.png");
    bool instruct = false;
    if (bandageFirstPick) {
        bandageFirstPick = false;
        instruct = true;
    } else if (stripDone[1] && !bandageRepeatGiven) {
        bandageRepeatGiven = true;
        instruct = true;
    }
    if (instruct) {
        mainInstructionStep = 10;
        main_Instruction();
    }
    for (std::size_t k = 1; k <= 2; ++k) {
        // A strip's target is ready when its tag is ten times its number: 10 for strip 1, 20 for
        // strip 2. The break shows one target at a time, the lowest strip that is still open.
        if (!stripDone[k] && bandageTarget[k]->tag() == static_cast<int>(k) * 10) {
            bandageTarget[k]->setVisible(true);
            break;
        }
    }
}

void EyeOperationView::onTouchMoved(Vec2 p, const engine::Touch&) {
    switch (selectedTool) {
        case kWipe:
            rubWipe(p);
            break;
        case kNeedle:
            moveNeedle(p);
            break;
        case kIvTube:
            moveTube(p);
            break;
        case kBandage:
            moveBandage(p);
            break;
        default:
            break;
    }
}

void EyeOperationView::onTouchEnded(Vec2 p, const engine::Touch&) {
    // Tested whatever is held, because the needle waiting in the skin is no longer the selected
    // tool.
    tapNeedleOut(p);
    releaseTool();
    logTouch(p);
}

void EyeOperationView::releaseTool() {
    // The tool stays where it was dropped, pulsing, and can be picked there again.
    if (selectedTool <= 0) {
        return;
    }
    handHint->setVisible(false);
    if (selectedTool == kBandage) {
        for (std::size_t k = 1; k <= 2; ++k) {
            // Hides the targets of open strips until the next pick shows one again; finished
            // strips are left as they are.
            if (!stripDone[k]) {
                bandageTarget[k]->setVisible(false);
            }
        }
    }
    engine::Sprite* tool = toolIcon[static_cast<std::size_t>(selectedTool)];
    bringBackIfUnseen(tool, toolSlot);
    runPulse(tool, 0.95f, 0.2f, POSX, POSY);
    selectedTool = 0;
}

}  // namespace carewynd
