// The braces scenes opened in the headless driver from a launched game, with touches at
// the tools and tips, stage players that play the fitting scene up to a stage through
// touches, and look-ups of what the game did (voices, sounds, pictures, log lines).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/base/geometry.h"
#include "platform/headless/driver.h"
#include "procedures/braces/braces_scenes.h"
#include "tests/support/driver_lookups.h"

namespace carewynd::testing {

class BracesTest : public ::testing::Test, public DriverLookups {
  protected:
    // Opens the scene of that name through the registry and steps its fade.
    explicit BracesTest(const char* sceneName);
    ~BracesTest() override;

    std::string running() const;
    // Game seconds since the scene was created.
    double sinceCreation() const { return driver.time() - createdAt; }
    void step(double seconds) { driver.stepSeconds(seconds); }
    // Steps frames until ready() holds; fails the test after `seconds`.
    void stepUntil(const std::function<bool()>& ready, double seconds, const char* what);
    void tapAt(const engine::Node* node);

    // ---- what the game did --------------------------------------------------------------
    void screenshot(const std::string& name);

    headless::Driver driver;
    AppDelegate app;
    double createdAt = 0;
    engine::Vec2 finger;
};

class PolishingTest : public BracesTest {
  protected:
    PolishingTest() : BracesTest("ToothBracesView") {}
    ToothBracesView& scene() const;
    // Taps continue once it shows and waits until the polisher is in its slot and the gate
    // is open again.
    void bringPolisher();
    void pickPolisher();
    // A move putting the polisher's cup at p.
    void rubAt(engine::Vec2 p);
    void release() { driver.up(finger); }
};

class FittingTest : public BracesTest {
  protected:
    FittingTest() : BracesTest("ToothBracesView2") {}
    ToothBracesView2& scene() const;

    // ---- touches (design units) ----------------------------------------------------------
    // Down at the centre of the tool's box, pulled onto the screen.
    void pick(int tool);
    // A move putting the held tool's tip (the probe) at p.
    void moveTip(engine::Vec2 p);
    void release() { driver.up(finger); }
    void waitForGate();
    // Waits for the continue button and taps it.
    void tapContinue();
    // Waits until tool k sits in its slot with the gate open.
    void waitForTool(int tool);
    engine::Vec2 markerCentre(const engine::Node* marker) const;

    // ---- stages played through touches, each up to the next stage's continue tap -----------
    void playBands();
    void playRinsing();
    void playSuction();
    void playDrying();
    void playBonding();
    void playBrackets();
    void playCuring();
    void playArchwires();
    void openLigatures();
    void playLigatures();
    // Every stage before the named one (by tool number).
    void playUpTo(int tool);
};

}  // namespace carewynd::testing
