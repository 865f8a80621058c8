// The ointment: dots counted while their growth has not begun, the two ways to finish
// (past 100 dabs, or every reachable dot dabbed), and the clock that follows.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_scene_reach.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laser;

// Dots 15 to 20 lie more than 48 right of where the tip, 130 left of the finger well inside
// the screen, could go before the tip came closer near the edge: the step does not wait for
// them.
bool outOfReach(int dot) {
    return dot >= 15 && dot <= 20;
}

class Ointment : public LaserTest {
  protected:
    void SetUp() override {
        playToOintment();
        pick(kOintment);
    }
    // A move with the tip over no dot (the finger high up at the right).
    void tipAway() { moveTip({700 - 130, 1000}, {0, 0}); }
    void tipOnDot(int dot) {
        moveTip(fingerForTip(kFoamDots[static_cast<std::size_t>(dot - 1)], kOintmentTip), {0, 0});
    }
};

TEST_F(Ointment, ADotUnderTheTipCountsAgainUntilItsGrowthHasBegun) {
    LaserHairTrans& s = scene();
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_12.png");
    // Dot 30 (157, 682) is alone under the tip's 96 box.
    tipOnDot(30);
    EXPECT_EQ(s.ointmentDabs, 1);
    EXPECT_EQ(pictureOf(s.foamDot[30]), "Ointment-Dot.png");
    tipOnDot(30);
    EXPECT_EQ(s.ointmentDabs, 2);
    tipOnDot(30);
    EXPECT_EQ(s.ointmentDabs, 2);
}

TEST_F(Ointment, QuickDabsEndTheStepOnTheMoveAfterEveryReachableDotIsDabbed) {
    LaserHairTrans& s = scene();
    const auto everyReachableDabbed = [&] {
        for (int j = 1; j <= kFoamDotCount; ++j) {
            if (!outOfReach(j) && pictureOf(s.foamDot[static_cast<std::size_t>(j)]) == "form.png") {
                return false;
            }
        }
        return true;
    };
    // Each dot under the tip for a single frame, a move away in between.
    for (int j = 1; j <= kFoamDotCount && !s.ointmentDone; ++j) {
        if (outOfReach(j)) {
            continue;
        }
        for (int half = 0; half < 2 && !s.ointmentDone; ++half) {
            const bool allBefore = everyReachableDabbed();
            if (allBefore) {
                EXPECT_EQ(s.ointmentDabs, kFoamDotCount - 6) << "each dot counted once";
                for (int out = 15; out <= 20; ++out) {
                    EXPECT_EQ(pictureOf(s.foamDot[static_cast<std::size_t>(out)]), "form.png");
                }
                screenshot("08-ointment-dabbed");
            }
            half == 0 ? tipOnDot(j) : tipAway();
            EXPECT_EQ(s.ointmentDone, allBefore) << "dot " << j;
        }
    }
    if (!s.ointmentDone && everyReachableDabbed()) {
        tipAway();  // the last dot was dabbed by the loop's last move
    }
    EXPECT_TRUE(s.ointmentDone);
    EXPECT_LE(s.ointmentDabs, 100);
}

TEST_F(Ointment, ASteadyRubPassesOneHundredAndTheNextMoveEndsTheStepAnywhere) {
    LaserHairTrans& s = scene();
    rubOintmentPast100();
    ASSERT_GT(s.ointmentDabs, 100);
    EXPECT_FALSE(s.ointmentDone);
    const int dabs = s.ointmentDabs;
    tipAway();
    EXPECT_TRUE(s.ointmentDone);
    EXPECT_EQ(s.ointmentDabs, dabs);
}

TEST_F(Ointment, TheEndTurnsEveryDotAndShowsTheClockUntilTheLaserArrives) {
    LaserHairTrans& s = scene();
    const std::size_t mark = audioMark();
    for (int j = 1; j <= kFoamDotCount && !s.ointmentDone; ++j) {
        tipOnDot(j);
        tipOnDot(j);
    }
    ASSERT_TRUE(s.ointmentDone);
    release();
    const double done = driver.time() - 1.0 / 60;
    for (int j = 1; j <= kFoamDotCount; ++j) {
        EXPECT_EQ(pictureOf(s.foamDot[static_cast<std::size_t>(j)]), "Ointment-Dot.png");
    }
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_13.png");
    EXPECT_EQ(
        voicesSince(mark).back(),
        "now-that-the-topical-anaesthetic-is-applied-we-need-to-wait-about-30-minutes-or-so.mp3");
    ASSERT_NE(s.clockFace, nullptr);
    EXPECT_EQ(s.clockFace->position(), (Vec2{655 + 15000, 393}));

    step(2.0);
    EXPECT_EQ(s.clockFace->position(), (Vec2{655, 393}));
    step(0.8);
    EXPECT_EQ(s.foamDot[40]->opacity(), 0) << "gone 2.8 s after the end";
    step(4.3);
    EXPECT_NEAR(s.smallHand->rotation(), 12, 1e-4);
    EXPECT_NEAR(s.bigHand->rotation(), 120, 1e-4);
    screenshot("09-clock");
    step(0.5);
    EXPECT_GT(s.clockFace->position().x, 768) << "it leaves to the right";

    const auto clock = timesOf("effect play clock.mp3", mark);
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_NEAR(clock[0] - done, 2.1, 1.0 / 60);
    const auto& calls = driver.audio().calls();
    const auto loop =
        std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end(),
                     [](const engine::AudioCall& c) { return c.file == "clock.mp3"; });
    ASSERT_TRUE(loop->loop);
    const auto stop = timesOf("effect stop " + std::to_string(loop->handle), mark);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_NEAR(stop[0] - done, 7.5, 1.0 / 60);

    waitForTool(kLaser);
    EXPECT_NEAR(driver.time() - done, 10.0, 1.0 / 60);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(s.treatmentOutline->isVisible());
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_18.png");
}

}  // namespace
}  // namespace carewynd::testing
