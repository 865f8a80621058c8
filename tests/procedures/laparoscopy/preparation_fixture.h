// The preparation scene opened from a launched game, with its stages played through
// touches up to any later stage.
#pragma once

#include "app/scene_registry.h"
#include "tests/procedures/laparoscopy/laparoscopy_fixture.h"

namespace carewynd::testing {

class Preparation : public LaparoscopyGame {
  protected:
    Preparation() { open(scene_names::kLaparoscopy1); }
    LaparoscopicGallbladderView& s() const { return scene<LaparoscopicGallbladderView>(); }

    // Waits for the continue button and taps it.
    void tapContinue();
    // The first continue; the iodine is in the slot and touches are on.
    void toIodine();
    // One accepted rub with the applicator held: the tip on the stain, then its 0.6 s.
    void rub(engine::Vec2 offset = {});
    // The disinfection to its end; the scalpel is in the slot and touches are on.
    void toScalpel();
    // The cut and the stroke to their end; the second continue is showing.
    void toSecondContinue();
    // The trocar; the carbon dioxide tube is in the slot and touches are on.
    void toCo2Tube();
    // The tube attached and the belly inflated; the camera is in the slot, touches on.
    void toCamera();
};

}  // namespace carewynd::testing
