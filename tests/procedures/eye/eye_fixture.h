// The eye scenes opened in the headless driver from a launched game, with a finger that
// picks tools and puts their tips on places, and look-ups of what the game did.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/base/geometry.h"
#include "platform/headless/driver.h"
#include "procedures/eye/eye_operation_view.h"
#include "procedures/eye/eye_operation_view2.h"
#include "tests/support/driver_lookups.h"

namespace carewynd::testing {

class EyeTest : public ::testing::Test, public DriverLookups {
  protected:
    EyeTest();
    ~EyeTest() override;

    // Opens the scene by its name and steps through the fade.
    void open(const char* sceneName);
    EyeOperationView& sedation() const;
    EyeOperationView2& retina() const;
    std::string running() const;
    void step(double seconds) { driver.stepSeconds(seconds); }
    // Steps frames until ready() holds; fails the test after `seconds`.
    void stepUntil(const std::function<bool()>& ready, double seconds, const char* what);
    // Until the tool of the running eye scene is in the slot.
    void waitForTool(int tool);

    // ---- the finger (design units) --------------------------------------------------------
    // Down at the centre of the tool's box, pulled onto the screen.
    void pick(int tool);
    // A move putting the held tool's tip (finger + tip) at p.
    void moveTip(engine::Vec2 p, engine::Vec2 tip);
    void release();
    void tapOn(const engine::Node* node);
    engine::Vec2 finger;

    // ---- the sedation played through touches, each to the next tool's arrival ------------
    void playWipe();
    void playNeedle();  // in, then tapped out
    void playTube();
    void playBandage();  // both strips

    // ---- the retina scene played through touches --------------------------------------------
    void playDrops();        // to the speculum's arrival
    void playSpeculum();     // on the eye and tapped: the eye is held open
    void playSyringe();      // inserted and tapped, to the freezing probe's arrival
    void playFreezing();     // the tip held on the guide ring until it is sealed
    void playSpeculumOff();  // to the recovery layer

    // ---- what the game did ------------------------------------------------------------------
    void screenshot(const std::string& name);

    headless::Driver driver;
    AppDelegate app;
};

}  // namespace carewynd::testing
