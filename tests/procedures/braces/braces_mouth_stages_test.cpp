// Molar bands, rinsing, suction and drying: where a band can go, the black fade, the water
// level kept across lifts, a suction that waits for a full level, and the drying's pauses.
#include <gtest/gtest.h>

#include "app/input_gate.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_bar.h"
#include "tests/procedures/braces/braces_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace braces;

TEST_F(FittingTest, BandsGoOnlyOnShownMarksOneEachThenTheBlackFadeAndStepNine) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kMolarBand);
    pick(kMolarBand);
    // Taken before the move, so the sounds read below are those the placing itself caused.
    const std::size_t mark = audioMark();
    moveTip(markerCentre(s.placeMarker[1]));
    // A shut gate is the sign that the place accepted the band; further down, a gate that stays
    // open shows that a filled place refused one.
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(s.placeMarker[1]->tag(), 100);
    EXPECT_EQ(logCount("asd 1"), 1);
    step(0.55);
    EXPECT_TRUE(s.molarBand[1]->isVisible());
    EXPECT_EQ(effectsSince(mark).back(), "Brackets put.mp3");
    release();

    stepUntil([&] { return isInputGateOpen() && s.toolIcon[kMolarBand]->isVisible(); }, 5,
              "band 2");
    step(0.1);
    EXPECT_EQ(s.toolIcon[kMolarBand]->position(), kSlotPositions[kMolarBand])
        << "back in its slot, not in the mouth";
    pick(kMolarBand);
    EXPECT_FALSE(s.placeMarker[1]->isVisible());  // placed: not offered again
    EXPECT_TRUE(s.placeMarker[2]->isVisible());
    moveTip(markerCentre(s.placeMarker[1]));
    EXPECT_TRUE(isInputGateOpen());  // no second band on the first place
    moveTip(markerCentre(s.placeMarker[2]));
    EXPECT_EQ(s.molarTarget, 2);
    step(0.55);
    EXPECT_TRUE(s.molarBand[2]->isVisible());
    // Taken once the second band shows, so its own placing sound is left out and the completion
    // sound is looked for in what follows.
    const std::size_t done = audioMark();
    step(0.5);
    EXPECT_EQ(effectsSince(done).back(), "completion.mp3");
    // The pointer is null until the fade begins, so it serves as the signal. The teeth picture is
    // checked at this moment because it has to change while the black screen is there.
    stepUntil([&] { return s.blackScreen != nullptr; }, 10, "the black screen");
    EXPECT_EQ(voicesSince(done).front(), stepVoice(8));
    EXPECT_EQ(pictureOf(s.teeth), "DV_Teeth3.png");
    EXPECT_EQ(s.continuePhase, 2);
    step(1.1);
    EXPECT_EQ(s.blackScreen->opacity(), 0);
    // Voice 8 must be the first after the second band and voice 9 the latest once the black has
    // cleared, which fixes their order around the fade.
    EXPECT_EQ(voicesSince(done).back(), stepVoice(9));
    screenshot("11-bands-on");
}

TEST_F(FittingTest, RinsingKeepsTheLevelAcrossALiftAndEndsOnAMoveAtTheFullLevel) {
    ToothBracesView2& s = scene();
    playBands();
    tapContinue();
    waitForTool(kWaterPick);
    pick(kWaterPick);
    EXPECT_TRUE(s.spray->isVisible());
    const Vec2 mouth = s.jawArea->boundingBox().center();
    // At 60 moves a second this is 2 seconds of rinsing. At 1 percent per 0.1 seconds the level
    // comes to about 20, so the bounds below allow one step more and a slower start.
    for (int k = 0; k < 120; ++k) {
        moveTip(mouth + Vec2{static_cast<float>(k % 2), 0});
    }
    const float level = s.waterLevel->percentage();
    EXPECT_GE(level, 10);
    EXPECT_LE(level, 21);  // at most 1 percent per 0.1 s
    release();
    EXPECT_FALSE(s.spray->isVisible());
    // Lifting the tool stops the spray but must neither drain nor reset the level.
    EXPECT_EQ(s.waterLevel->percentage(), level);
    step(1.0);
    pick(kWaterPick);
    // Leaves the loop on the first reading of 100. The stage is not over at that point: it takes
    // one further move at the full level, so waterDone is checked both before and after that move.
    for (int k = 0; s.waterLevel->percentage() < 100; ++k) {
        ASSERT_LT(k, 60 * 20);
        moveTip(mouth + Vec2{static_cast<float>(k % 2), 0});
    }
    EXPECT_EQ(s.waterDone, 0);
    moveTip(mouth);
    EXPECT_EQ(s.waterDone, 1);
    EXPECT_EQ(s.toolIcon[kWaterPick]->opacity(), 250);
    release();
    screenshot("12-rinsed");
    waitForTool(kSuction);
    EXPECT_EQ(s.mainInstructionStep, 12);
    pick(kWaterPick);  // finished: not picked, even where it lies
    EXPECT_NE(s.selectedTool, kWaterPick);
}

TEST_F(FittingTest, SuctionWaitsForTheFullLevelThenEmptiesItAndOpensDrying) {
    ToothBracesView2& s = scene();
    playBands();
    playRinsing();
    waitForTool(kSuction);
    pick(kSuction);
    EXPECT_EQ(s.placeMarker[3]->position(), kSuctionMarker);
    EXPECT_TRUE(s.suctionTube->isVisible());
    // Sets the level by hand to one below full. The tip is on the marker, yet the gate stays open,
    // so the position alone does not start the suction; the same move at 100 does.
    s.waterLevel->setPercentage(99);
    moveTip(kSuctionMarker);
    EXPECT_TRUE(isInputGateOpen());
    s.waterLevel->setPercentage(100);
    moveTip(kSuctionMarker);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(s.toolIcon[kSuction]->position(), (Vec2{400, 20}));
    // Three steps of 1.6 seconds follow the draining: some water must be left after 3.2 seconds
    // and none after 4.8.
    step(1.6);
    const std::size_t mark = audioMark();
    step(1.6);
    EXPECT_GT(s.waterLevel->percentage(), 0);
    screenshot("13-suction");
    step(1.6);
    EXPECT_EQ(s.waterLevel->percentage(), 0);
    stepUntil([&] { return s.continueButton->isVisible(); }, 10, "the drying's continue");
    EXPECT_EQ(s.continuePhase, 8);
    EXPECT_EQ(voicesSince(mark).back(), stepVoice(14));
}

TEST_F(FittingTest, DryingOffTheTeethSwapsThePictureStopsTheAirAndKeepsTheCount) {
    ToothBracesView2& s = scene();
    playUpTo(kAirSyringe);
    tapContinue();
    waitForTool(kAirSyringe);
    pick(kAirSyringe);
    const Vec2 mouth = s.jawArea->boundingBox().center();
    // Five seconds of drying at 60 moves a second. One count per 1.1 seconds gives 4 full
    // intervals, and a fifth count is possible depending on when the first one falls.
    for (int k = 0; k < 60 * 5; ++k) {
        moveTip(mouth + Vec2{static_cast<float>(k % 2), 0});
    }
    EXPECT_EQ(pictureOf(s.toolIcon[kAirSyringe]), "DV_DentalWater2.png");
    EXPECT_TRUE(s.airStream->isVisible());
    const int count = s.dryingCount;
    EXPECT_GE(count, 4);
    EXPECT_LE(count, 5);  // once per 1.1 s
    // A point away from the teeth with the tool still held: the air stops and the picture changes
    // back, but the count is kept.
    moveTip({740, 1000});
    EXPECT_EQ(pictureOf(s.toolIcon[kAirSyringe]), "DV_DentalWater1.png");
    EXPECT_FALSE(s.airStream->isVisible());
    EXPECT_EQ(s.dryingCount, count);
    // Goes on from the kept count. From 4 to 21 is 17 counts, or about 19 seconds, within the 40
    // allowed.
    for (int k = 0; s.airDone == 0; ++k) {
        ASSERT_LT(k, 60 * 40);
        moveTip(mouth + Vec2{static_cast<float>(k % 2), 0});
    }
    EXPECT_EQ(s.dryingCount, 21);
    EXPECT_EQ(s.toolIcon[kAirSyringe]->opacity(), 250);
    release();
    stepUntil([&] { return s.continueButton->isVisible(); }, 12, "the bonding's continue");
    EXPECT_EQ(s.continuePhase, 3);
}

}  // namespace
}  // namespace carewynd::testing
