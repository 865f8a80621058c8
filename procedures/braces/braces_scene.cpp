// The braces scenes' panel slides, step pictures and voices, and small timers.
#include "procedures/braces/braces_scene.h"

#include "engine/actions/actions.h"
#include "procedures/braces/braces_tables.h"

namespace carewynd {

namespace {
// Gives the braces scenes their panel slides, step pictures with voices, and named one-shot
// timers. The names work as keys: cancelPendingSteps reaches a step only because callLater was
// given the same string. The constants place the panel on screen and 1000 units to the left of
// that.
constexpr float kPanelInX = 381;
constexpr float kPanelParkedX = 381 - 1000;
constexpr float kPanelY = 142;
}  // namespace

void BracesScene::WhichDocInstruction_ComeCurrent(int which) {
    using namespace engine;
    if (which == 1) {
        instructionPanel->runAction(
            EaseBackInOut::create(MoveTo::create(1.0f, at(kPanelInX, kPanelY - panelDrop))));
        scheduleOnce("pannelComeSound", 0.8f, [this] { pannelComeSound(); });
    } else if (which == 2) {
        // panelDrop is left out here, so the panel parks at y = 142 whatever the drop.
        instructionPanel->runAction(
            EaseBackInOut::create(MoveTo::create(0.5f, at(kPanelParkedX, kPanelY))));
    }
}

// Step 12, for instance, loads DentalBrac_PopText_12.png; a null voice leaves the step silent.
void BracesScene::showStep(int step) {
    setPanelPicture("DentalBrac_PopText_%d.png", step);
    if (const char* voice = braces::stepVoice(step)) {
        playVoice(voice);
    }
}

void BracesScene::showContinueAfter(float seconds) {
    scheduleOnce("showContinueButton", seconds, [this] { continueButton->setVisible(true); });
}

void BracesScene::cancelPendingSteps() {
    unschedule("main_Instruction");
    unschedule("SecondMain_Instruction");
}

void BracesScene::touchOnAfter(float seconds) {
    scheduleOnce("TouchOn", seconds, [this] { TouchOn(); });
}

void BracesScene::runMarkerPulse(engine::Node* node, float low, float high) {
    using namespace engine;
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, low * POSX, low * POSY),
                                               ScaleTo::create(0.2f, high * POSX, high * POSY))));
}

void BracesScene::takeInHand(engine::Sprite* tool) const {
    // Also ends a slide still running on the tool, which would compete with the finger for its
    // position.
    tool->stopAllActions();
    tool->setScale(POSX, POSY);
}

}  // namespace carewynd
