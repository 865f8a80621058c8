// The fitting scene's frame and controller: what exists from creation, the timers of the
// first step, continue taps acted on once per phase, the tool bar's plates, and a released
// tool that pulses where it was left and is picked up again without first-pick effects.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/input_gate.h"
#include "engine/progress/progress_bar.h"
#include "tests/procedures/braces/braces_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace braces;

TEST_F(FittingTest, EveryToothSpriteExistsFromTheStartHiddenOrTransparent) {
    ToothBracesView2& s = scene();
    ASSERT_NE(_settToothBraces2, nullptr);
    EXPECT_EQ(_settToothBraces2->parent(), &s);
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(s.bondingSpot[j]->opacity(), 0);
        EXPECT_EQ(s.bondingSpot[j]->position(), kTeeth[j - 1].spot);
        EXPECT_FALSE(s.toothMarker[j]->isVisible());
        EXPECT_FALSE(s.bracket[j]->isVisible());
        EXPECT_FALSE(s.ligature[j]->isVisible());
        EXPECT_FLOAT_EQ(s.bracket[j]->rotation(), kTeeth[j - 1].rotation);
        for (const engine::Node* n :
             {s.bondingSpot[j], s.toothMarker[j], s.bracket[j], s.ligature[j]}) {
            EXPECT_EQ(n->tag(), 10);
        }
        // A transparent spot still has its box for the hit tests.
        EXPECT_GT(s.bondingSpot[j]->boundingBox().size.width, 0);
    }
    EXPECT_EQ(s.placeMarker[3]->position(), (Vec2{15000, 15000}));
    EXPECT_EQ(s.recoveryLayer->scale(), 0);
    EXPECT_EQ(s.waterLevel->percentage(), 0);
    EXPECT_EQ(s.archwire[1]->opacity(), 0);
    EXPECT_EQ(s.mainInstructionStep, 5);
    EXPECT_EQ(pictureOf(s.doctorBlink), "_Doctor-Eyeblink.png");
    screenshot("10-fitting-start");
}

TEST_F(FittingTest, StepFiveAtOneSecondAndContinueAtTenActedOnOncePerPhase) {
    ToothBracesView2& s = scene();
    const std::size_t mark = audioMark();
    step(1.0 - sinceCreation() + 0.01);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(5)});
    step(10.0 - sinceCreation() - 0.02);
    EXPECT_FALSE(s.continueButton->isVisible());
    step(0.04);
    EXPECT_TRUE(s.continueButton->isVisible());

    tapAt(s.continueButton);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(s.continueDone[1], 1);
    step(1.1);
    EXPECT_EQ(s.toolIcon[kMolarBand]->position(), kSlotPositions[kMolarBand]);
    EXPECT_EQ(voicesSince(mark).back(), stepVoice(6));
    waitForGate();
    // Shown again in the same phase, a tap only hides, clicks and sends the panel out.
    s.continueButton->setVisible(true);
    const std::size_t again = audioMark();
    tapAt(s.continueButton);
    EXPECT_FALSE(s.continueButton->isVisible());
    EXPECT_TRUE(isInputGateOpen());
    EXPECT_EQ(effectsSince(again), std::vector<std::string>{"click.mp3"});
    step(1.5);
    EXPECT_TRUE(voicesSince(again).empty());
}

TEST_F(FittingTest, ATouchWritesTheBracesLogLine) {
    driver.tap({300, 400});
    EXPECT_EQ(driver.log().back(), "BracesTeethIndcation[1]=Vec2(POSX*300,POSY*400);");
}

TEST_F(FittingTest, ReleasedToolPulsesWhereLeftAndIsPickedAgainWithoutFirstPickEffects) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kMolarBand);
    pick(kMolarBand);
    EXPECT_TRUE(s.placeMarker[1]->isVisible());
    EXPECT_TRUE(s.placeMarker[2]->isVisible());
    moveTip({400, 600});
    release();
    EXPECT_FALSE(s.placeMarker[1]->isVisible());
    const Vec2 left = s.toolIcon[kMolarBand]->position();
    EXPECT_EQ(left, (Vec2{400 + 15, 600 - 95 + 60}));
    EXPECT_GT(s.toolIcon[kMolarBand]->numberOfRunningActions(), 0);
    step(0.6);
    EXPECT_EQ(s.toolBack[kMolarBand]->position(), (Vec2{105 - 500, 367}));

    const std::size_t mark = audioMark();
    pick(kMolarBand);
    EXPECT_EQ(s.selectedTool, kMolarBand);
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"click.mp3"});
    EXPECT_TRUE(voicesSince(mark).empty());
    EXPECT_EQ(s.secondInstructionStep, 7);
    step(0.6);
    // Each pick sends the plate 500 left of plate 1 as it is then.
    EXPECT_EQ(s.toolBack[kMolarBand]->position(), (Vec2{105 - 1000, 367}));
}

TEST_F(FittingTest, BackKeyLeavesForTheSelection) {
    step(2.0);
    driver.keyBack();
    stepUntil([&] { return running() == "Level_screen"; }, 1, "the selection");
}

}  // namespace
}  // namespace carewynd::testing
