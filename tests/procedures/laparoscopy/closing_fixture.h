// The closing scene opened from a launched game, up to the stapler and its staples.
#pragma once

#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "procedures/laparoscopy/laparoscopy_tables.h"
#include "tests/procedures/laparoscopy/laparoscopy_fixture.h"

namespace carewynd::testing {

using V3 = LaparoscopicView3;

class Closing : public LaparoscopyGame {
  protected:
    Closing() { open(scene_names::kLaparoscopy3); }
    V3& s() const { return scene<V3>(); }

    // The stapler waiting in its slot, touches open.
    void toStaplerInSlot() {
        step(1.0);
        tap(*s().removalTarget);
        stepUntil([&] { return s().continueButton->isVisible(); }, 15, "the continue button");
        tap(*s().continueButton);
        waitForTool(s(), laparoscopy::kStapler);
        stepUntil([] { return isInputGateOpen(); }, 2, "touches on");
    }
    void toStapler() {
        toStaplerInSlot();
        pick(s(), laparoscopy::kStapler);
    }
    // The stapler's nose onto staple place i, and the 0.5 s its staple closes touches.
    void staple(int i) {
        moveTip(laparoscopy::kStaplePlaces[static_cast<std::size_t>(i - 1)],
                laparoscopy::kStaplerTip);
        step(0.55);
    }
    bool closed(std::size_t wound) const {
        return pictureOf(s().incisionWound[wound]) == "after-stich-injuiry.png";
    }
};

}  // namespace carewynd::testing
