// The laser scene opened in the headless driver from a launched game, with touches at the
// tools and tips, helpers that play a stage to its end through touches, and look-ups of
// what the game did (sounds, pictures, log lines).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/base/geometry.h"
#include "platform/headless/driver.h"
#include "procedures/laser/laser_hair_trans.h"
#include "procedures/laser/laser_overlay.h"
#include "tests/support/driver_lookups.h"

namespace carewynd::testing {

class LaserTest : public ::testing::Test, public DriverLookups {
  protected:
    explicit LaserTest(std::uint64_t seed = 1);
    ~LaserTest() override;

    // The scene from its creation on (it receives input once its fade has ended).
    LaserHairTrans& scene() const;
    // Null when the overlay is not shown.
    LaserHairTrans_2View* overlay() const;
    std::string running() const;
    // Game seconds since the scene was created.
    double sinceCreation() const;
    void step(double seconds) { driver.stepSeconds(seconds); }
    // Steps frames until ready() holds; fails the test after `seconds`.
    void stepUntil(const std::function<bool()>& ready, double seconds, const char* what);

    // ---- touches (design units) -----------------------------------------------------------
    // Down at the centre of the tool's box (picks it when it can be picked).
    void pick(int tool);
    // A move putting the tool's tip (finger + tip) at p.
    void moveTip(engine::Vec2 p, engine::Vec2 tip);
    void release();
    engine::Vec2 finger;

    // ---- stages played through touches, each to the arrival of the next tool ---------------
    void leaveIntroduction();  // taps Continue; the goggles arrive 6.8 s later
    void waitForTool(int tool);
    void playGoggles();
    // Listens to the cream's voice, picks the cream and shakes it until the meter is full.
    void shakeCream();
    void spreadCream();
    void playRazor();
    // Every stage up to the ointment's arrival.
    void playToOintment();
    // Ointment held: each dot under the tip for two frames, until the count passes 100.
    void rubOintmentPast100();
    void playOintment();
    void playOverlay();
    // One pick-up, aim and release at target i.
    void shoot(int target);
    void playLaser();

    // ---- what the game did ------------------------------------------------------------------
    void screenshot(const std::string& name);

    headless::Driver driver;
    AppDelegate app;
    double createdAt = 0;
};

}  // namespace carewynd::testing
