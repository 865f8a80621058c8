// The clipping scene opened from a launched game, with its stages played through touches
// up to any later tool.
#pragma once

#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "procedures/laparoscopy/laparoscopy_tables.h"
#include "tests/procedures/laparoscopy/laparoscopy_fixture.h"

namespace carewynd::testing {

using V2 = LaparoscopicView2;

class Clipping : public LaparoscopyGame {
  protected:
    Clipping() { open(scene_names::kLaparoscopy2); }
    V2& s() const { return scene<V2>(); }

    void tapContinue() {
        stepUntil([&] { return s().continueButton->isVisible(); }, 30, "the continue button");
        tap(*s().continueButton);
    }
    void toTool(int slot) {
        tapContinue();
        waitForTool(s(), slot);
        stepUntil([] { return isInputGateOpen(); }, 2, "touches on");
    }
    void placeClamp() {
        toTool(laparoscopy::kClamp);
        pick(s(), laparoscopy::kClamp);
        moveTip({364, 294}, laparoscopy::kClampTip);
        release();
    }
    void toClips() {
        placeClamp();
        step(1.1);
        tap(*s().clampTarget);
        toTool(laparoscopy::kClipApplier);
    }
    // The applier picked where it lies and its tip dragged onto clip place k.
    void clip(int k) {
        pick(s(), laparoscopy::kClipApplier);
        moveTip(laparoscopy::kClipPlaces[static_cast<std::size_t>(k - 1)],
                laparoscopy::kClipApplierTip);
        release();
        step(2.1);
    }
    void toScissors() {
        toClips();
        for (int k = 1; k <= laparoscopy::kClipCount; ++k) {
            clip(k);
        }
        toTool(laparoscopy::kScissors);
    }
    void toCautery() {
        toScissors();
        pick(s(), laparoscopy::kScissors);
        moveTip(laparoscopy::kClipPlaces[0], laparoscopy::kScissorsTip);
        release();
        toTool(laparoscopy::kCautery);
    }
    // The device held with its tip on the arrow; one move there.
    void touchArrow(float wiggle = 0) {
        const engine::Vec2 arrow = s().clipTarget[1]->boundingBox().center();
        moveTip({arrow.x - wiggle, arrow.y}, laparoscopy::kCauteryTip);
    }
};

}  // namespace carewynd::testing
