// Goggles onto the eyes and the patient turning round; the cream shaken by the clock and
// spread over ten checkpoints.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laser;

using GogglesAndCream = LaserTest;

// Plays the first two tools and compares positions, pictures and sound times with the moment a
// touch completed a step. The goggles are finished by a move, not by the release; the cream needs
// shaking over time and then a pass over the checkpoints within the same hold. Where delays
// matter, driver.time() is read right after the deciding move and later sounds are measured
// against it. The cream tests reach their stage through the fixture's players, so a break in the
// goggles stage fails them too.
TEST_F(GogglesAndCream, TheGogglesSettleDuringTheMoveAndThePatientTurnsThreeSecondsLater) {
    LaserHairTrans& s = scene();
    leaveIntroduction();
    waitForTool(kGoggles);
    step(0.5);  // after voice 2
    pick(kGoggles);
    // Voice 2 came 0.2 s after the goggles' arrival, within the half second stepped above, so the
    // voices since this mark begin with the patient's turn.
    const std::size_t mark = audioMark();
    // The pick stops the arrival pulse wherever it was, so the box is measured: its right
    // edge first stops short of the eyes' box at x 264, then touches it.
    const float half = s.toolIcon[kGoggles]->boundingBox().size.width / 2;
    // With a half width of 60 the two moves put the centre at 203 and 204, hence the right edge at
    // 263 and then 264. Edges that only touch already count as a hit.
    moveTip({264 - half - 1, 760}, {0, 0});
    EXPECT_EQ(s.selectedTool, kGoggles);
    moveTip({264 - half, 760}, {0, 0});
    const double settled = driver.time();
    EXPECT_EQ(s.toolIcon[kGoggles]->position(), kGogglesRest);
    EXPECT_EQ(s.toolIcon[kGoggles]->opacity(), 252);
    EXPECT_EQ(s.selectedTool, 0);
    moveTip({500, 300}, {0, 0});  // the finger goes on; the goggles stay
    release();
    EXPECT_EQ(s.toolIcon[kGoggles]->position(), kGogglesRest);
    // Nothing was held any more at the release, so it scheduled no pulse for the resting goggles.
    EXPECT_FALSE(s.isScheduled("Tool_ScaleInOutEffect"));

    step(3.0);
    EXPECT_TRUE(s.patientBack->isVisible());
    EXPECT_TRUE(s.backHair->isVisible());
    EXPECT_EQ(s.patientLayer->scale(), 0);
    EXPECT_EQ(s.toolIcon[kGoggles]->position(), (Vec2{-600, 512}));
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_3.png");
    step(5.0);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_4.png");
    EXPECT_EQ(s.toolIcon[kCream]->position(), kToolSlot);

    const auto completion = timesOf("effect play completion.mp3", mark);
    ASSERT_EQ(completion.size(), 1u);
    EXPECT_NEAR(completion[0] - settled, 0.5, 1e-6);
    EXPECT_EQ(voicesSince(mark),
              (std::vector<std::string>{"to-get-things-started-we-need-to-shave-treatment-area.mp3",
                                        "pick-the-shaving-cream-and-cover-the-hair-with-it.mp3"}));
    EXPECT_NEAR(timesOf("music play to-get", mark)[0] - settled, 4.0, 1e-6);
    // Voice 4 waits on an action started by a timer: it is first stepped a frame later.
    EXPECT_NEAR(timesOf("music play pick-the-shaving", mark)[0] - settled, 8.0 + 1.0 / 60, 1e-6);
    screenshot("02-back-turned");
}

TEST_F(GogglesAndCream, TheSparklesBurstOnTheGogglesOverTheEyes) {
    LaserHairTrans& s = scene();
    leaveIntroduction();
    waitForTool(kGoggles);
    pick(kGoggles);
    moveTip(kGogglesRest, {0, 0});
    step(0.6);
    // These pointers are borrowed from the scene's children, so they are used before another frame
    // is stepped.
    std::vector<const engine::ParticleSystem*> bursts;
    for (const auto& child : s.children()) {
        if (const auto* burst = dynamic_cast<const engine::ParticleSystem*>(child.get())) {
            bursts.push_back(burst);
        }
    }
    // Exactly one burst is expected, and the check must stop the test on failure because bursts[0]
    // is read next.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(s.toolIcon[kGoggles]->boundingBox().containsPoint(bursts[0]->position()))
        << "the sparkles burst on the chest, away from the goggles";
    screenshot("01-goggles-sparkles");
}

TEST_F(GogglesAndCream, ShakingTicksAtMostEvery2_3sWhileMovingAndTheFifthTickEndsIt) {
    LaserHairTrans& s = scene();
    playGoggles();
    step(1.5);
    const std::size_t mark = audioMark();
    pick(kCream);
    step(1.0);
    EXPECT_EQ(s.shakePanel->position(), (Vec2{656, 548}));
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_5.png");
    EXPECT_EQ(voicesSince(mark),
              std::vector<std::string>{"shake-it-until-it-is-ready-to-apply.mp3"});
    // This is longer than the 2.3 s interval, so time alone is seen to cause no tick.
    step(4.0);  // held still: no tick
    EXPECT_TRUE(timesOf("effect play bottle shake.mp3", mark).empty());

    for (int k = 0; !s.shakeDone && k < 60 * 15; ++k) {
        // The finger alternates between x 300 and 301: one unit per frame is enough to count as
        // moving.
        moveTip({300.0f + static_cast<float>(k % 2), 400}, {0, 0});
    }
    ASSERT_TRUE(s.shakeDone);
    screenshot("03-shaken");
    const auto ticks = timesOf("effect play bottle shake.mp3", mark);
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // A tick needs both the elapsed interval and a move, so it may come up to two frames late
        // but not early. The tiny slack is for rounding.
        EXPECT_GE(ticks[i] - ticks[i - 1], 2.3 - 1e-6);
        EXPECT_LE(ticks[i] - ticks[i - 1], 2.3 + 2.0 / 60);
    }
    EXPECT_EQ(s.shakeCount, 200);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(s.shakeMeter[static_cast<std::size_t>(k)]->isVisible());
    }
    EXPECT_EQ(timesOf("effect play completion.mp3", mark).back(), ticks.back());
    EXPECT_TRUE(s.foamSpray->isVisible());
    EXPECT_TRUE(s.handHint->isVisible()) << "the hand shows the spreading path";

    // Three seconds have room for one more tick, so a count that stays at five shows that shaking
    // has ended.
    for (int k = 0; k < 60 * 3; ++k) {
        moveTip({300.0f + static_cast<float>(k % 2), 400}, {0, 0});
    }
    EXPECT_EQ(timesOf("effect play bottle shake.mp3", mark).size(), 5u);
}

TEST_F(GogglesAndCream, ACheckpointCountsOnceAndTheFoamEndsOnTheLastOne) {
    LaserHairTrans& s = scene();
    playGoggles();
    shakeCream();
    const std::size_t mark = audioMark();
    moveTip(kCreamCheckpoints[0], kCreamTip);
    // The second move to the same spot would log the checkpoint again if a passed one still
    // counted.
    moveTip(kCreamCheckpoints[0], kCreamTip);
    EXPECT_EQ(logCount("Razor_dummy=====1"), 1);
    EXPECT_EQ(s.probeSprite->scale(), 2);
    // Dot 4 (111, 772) lies under the tip at checkpoint 1 and grows to 1.8.
    step(0.9);
    EXPECT_NEAR(s.foamDot[4]->scale(), 1.8f, 1e-5);
    screenshot("04-first-foam");

    // The loop stops at the last but one, so that foamDone can be seen false before the final
    // checkpoint.
    for (std::size_t k = 1; k + 1 < kCreamCheckpoints.size(); ++k) {
        moveTip(kCreamCheckpoints[k], kCreamTip);
    }
    EXPECT_FALSE(s.foamDone);
    moveTip(kCreamCheckpoints.back(), kCreamTip);
    const double done = driver.time();
    EXPECT_TRUE(s.foamDone);
    for (int k = 1; k <= kCheckpointCount; ++k) {
        EXPECT_EQ(logCount("Razor_dummy=====" + std::to_string(k)), 1) << k;
    }
    EXPECT_EQ(s.creamCheckpoint[7]->tag(), 10000);
    for (int j = 1; j <= kFoamDotCount; ++j) {
        EXPECT_GT(s.foamDot[static_cast<std::size_t>(j)]->numberOfRunningActions(), 0) << j;
    }
    moveTip({300, 300}, {0, 0});
    EXPECT_LT(s.toolIcon[kCream]->position().x, -1000) << "the bottle has left, not following";
    release();

    // The razor arrives at 2 s and turns step 7 into 8; picture 7 is never shown.
    driver.stepFrames(2 * 60 - 3);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_5.png");
    driver.stepFrames(1);
    EXPECT_EQ(s.toolIcon[kRazor]->position(), kToolSlot);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_8.png");
    step(1.0);
    EXPECT_EQ(voicesSince(mark),
              std::vector<std::string>{"pick-a-razor-and-carefully-shave-the-treatment-area.mp3"});
    // The voice follows the razor's arrival by 0.8 s, which is why a further second was stepped
    // before the list was read.
    EXPECT_NEAR(timesOf("music play pick-a-razor", mark)[0] - done, 2.8, 1e-6);
    screenshot("05-foamed");
}

}  // namespace
}  // namespace carewynd::testing
