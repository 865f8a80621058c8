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

namespace carewynd::testing {

class LaserTest : public ::testing::Test {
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
    std::size_t audioMark();
    // Trace lines of the audio calls since the mark.
    std::vector<std::string> audioSince(std::size_t mark);
    // Files started on the music channel without looping (the voice-overs), in order.
    std::vector<std::string> voicesSince(std::size_t mark);
    // Game seconds of every audio call whose trace line starts with prefix.
    std::vector<double> timesOf(const std::string& prefix, std::size_t mark = 0);
    int logCount(const std::string& line) const;
    static std::string pictureOf(const engine::Node* node);
    void screenshot(const std::string& name);

    headless::Driver driver;
    AppDelegate app;
    double createdAt = 0;
};

}  // namespace carewynd::testing
