// The preparation stages played through touches.
#include "tests/procedures/laparoscopy/preparation_fixture.h"

#include "app/input_gate.h"

namespace carewynd::testing {

using engine::Vec2;
using namespace laparoscopy;

// Plays the preparation scene forward by touches. Each stage helper first calls the one before it,
// back to the first continue button, so a test calls just one of them on a freshly opened scene.
void Preparation::tapContinue() {
    stepUntil([&] { return s().continueButton->isVisible(); }, 30, "the continue button");
    tap(*s().continueButton);
}

void Preparation::toIodine() {
    tapContinue();
    waitForTool(s(), kIodine);
    stepUntil([] { return isInputGateOpen(); }, 2, "touches on");
}

void Preparation::rub(Vec2 offset) {
    moveTip(Vec2{372, 348} + offset, kIodineTip);
    step(0.65);
}

void Preparation::toScalpel() {
    toIodine();
    pick(s(), kIodine);
    // The tip alternates between x 372 and 376. Ten accepted rubs only fill the stain; the move
    // after the loop is what completes the stage.
    for (int k = 0; k < 10; ++k) {
        rub({static_cast<float>(k % 2) * 4, 0});
    }
    moveTip({372, 348}, kIodineTip);
    release();
    waitForTool(s(), kScalpel);
    step(0.3);
}

void Preparation::toSecondContinue() {
    toScalpel();
    pick(s(), kScalpel);
    moveTip(kNavelMark, kScalpelTip);
    release();
    step(1.0);
    pick(s(), kScalpel);
    // The stroke answers to a leftward move from where the scalpel was picked up again, hence 20
    // units to the left.
    moveTo(finger - Vec2{20, 0});
    stepUntil([&] { return s().continueButton->isVisible(); }, 15, "the second continue");
    release();
}

void Preparation::toCo2Tube() {
    toSecondContinue();
    tap(*s().continueButton);
    waitForTool(s(), kCo2Tube);
    stepUntil([] { return isInputGateOpen(); }, 3, "touches on");
}

void Preparation::toCamera() {
    toCo2Tube();
    pick(s(), kCo2Tube);
    moveTip({181, 229}, kCo2TubeTip);
    release();
    tapContinue();
    waitForTool(s(), kCamera);
    stepUntil([] { return isInputGateOpen(); }, 3, "touches on");
}

}  // namespace carewynd::testing
