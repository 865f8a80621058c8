// Archwires, ligatures and the recovery: a wire found by its mark's box alone, ligatures
// placed only on release and one per release, and the final continue taps with the wax
// advice they can cut short.
#include <gtest/gtest.h>

#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "tests/procedures/braces/braces_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace braces;

// The pieces join into one file name, which is compared whole with the recorded voice.
constexpr const char* kWaxAdvice =
    "use-orthodontic-wax-if-braces-rub-cheeks-or-gums--visit-your-dentist-if-you-are-facing-any-"
    "problems.mp3";

class WiresAndRecovery : public FittingTest {
  protected:
    void SetUp() override { playUpTo(kArchwire); }
};

TEST_F(WiresAndRecovery, AWireFindsItsMarkByTheBoxEvenWhenTheMarkIsHidden) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kArchwire);
    pick(kArchwire);
    EXPECT_EQ(pictureOf(s.toolIcon[kArchwire]), "archwire_1_1.png");
    s.archwireMarker[1]->setVisible(false);
    moveTip(markerCentre(s.archwireMarker[1]));
    EXPECT_EQ(s.archwire1Placed, 10);
    EXPECT_FALSE(isInputGateOpen());
    // After these 2.05 s the placed wire must be fully opaque. The same wait is used for the
    // second wire.
    step(2.05);
    EXPECT_EQ(s.archwire[1]->opacity(), 255);
    release();
    // The same tool brings the second wire, now with its own picture. After that one its opacity
    // drops to 0, as no third wire follows.
    waitForTool(kArchwire);
    pick(kArchwire);
    EXPECT_EQ(pictureOf(s.toolIcon[kArchwire]), "archwire_2_2.png");
    EXPECT_TRUE(s.archwireMarker[2]->isVisible());
    const std::size_t mark = audioMark();
    moveTip(markerCentre(s.archwireMarker[2]));
    step(2.05);
    EXPECT_EQ(s.archwire[2]->opacity(), 255);
    EXPECT_EQ(s.toolIcon[kArchwire]->opacity(), 0);
    release();
    step(1.0);
    EXPECT_EQ(voicesSince(mark).back(), stepVoice(31));
    // The gate stays closed until 15 s after the second wire.
    step(10.0);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(s.continuePhase, 10);
    waitForGate();
    screenshot("30-archwires");
}

TEST_F(WiresAndRecovery, LigaturesArePlacedOnlyOnReleaseAndOnePerRelease) {
    ToothBracesView2& s = scene();
    playArchwires();
    openLigatures();
    waitForTool(kLigature);
    pick(kLigature);
    EXPECT_EQ(s.secondInstructionStep, 35);
    // Carries the held tool over every tooth's marker. The count must stay at 0, because passing
    // over a tooth places nothing.
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        moveTip(markerCentre(s.toothMarker[j]));
    }
    EXPECT_EQ(s.ligatureCount, 0);
    moveTip({384, 520});  // the middle of the mouth, away from every tooth
    release();
    EXPECT_EQ(s.ligatureCount, 0);
    EXPECT_GT(s.toolIcon[kLigature]->numberOfRunningActions(), 0);  // pulsing where left
    pick(kLigature);
    // Halfway between two markers, either tooth could take the ligature. One release ties tooth 1
    // alone and leaves tooth 2 free.
    moveTip((markerCentre(s.toothMarker[1]) + markerCentre(s.toothMarker[2])) * 0.5f);
    release();
    EXPECT_EQ(s.ligatureCount, 1);
    EXPECT_EQ(s.tied[1], 1);
    EXPECT_EQ(s.tied[2], 0);
    // The marker's tag records how far the tooth has come: 1000 with its bracket, 10000 once cured
    // and 100000 once tied.
    EXPECT_EQ(s.toothMarker[1]->tag(), 100000);
    EXPECT_TRUE(s.ligature[1]->isVisible());
}

TEST_F(WiresAndRecovery, TheRecoveryAdviceAndTwoFinalTapsLeadToTheWellDoneScreen) {
    ToothBracesView2& s = scene();
    playArchwires();
    std::size_t mark = audioMark();
    playLigatures();
    stepUntil([&] { return s.finalContinueButton->isVisible(); }, 20, "the final continue");
    EXPECT_EQ(s.recoveryLayer->scale(), 1);
    EXPECT_EQ(s.panelDrop, 35);
    EXPECT_EQ(pictureOf(s.doctorBlink), "DV_Recovery_eyeBlink.png");
    EXPECT_EQ(s.panelMask->opacity(), 0);
    EXPECT_EQ(voicesSince(mark).back(), stepVoice(37));
    // The drop of 35 accounts for the height: 142 - 35 = 107.
    EXPECT_EQ(s.instructionPanel->position(), (Vec2{381, 107}));
    screenshot("31-recovery");
    waitForGate();
    mark = audioMark();
    tapAt(s.finalContinueButton);  // before the wax advice
    EXPECT_FALSE(isInputGateOpen());
    step(6.0);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(38)});
    // With the 6 s before it, this makes 16 s after the tap, longer than the 8.5 s the wax advice
    // would have waited. The list must still hold step 38 alone.
    step(10.0);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(38)});  // no wax advice
    EXPECT_TRUE(s.finalContinueButton->isVisible());
    // The first tap only moved on to step 38 and the button came back. This second one leaves the
    // scene.
    tapAt(s.finalContinueButton);
    EXPECT_EQ(s.finalStep, 100);
    stepUntil([&] { return running() == scene_names::kWellDone; }, 3, "the well-done screen");
}

TEST_F(WiresAndRecovery, WithoutATapTheWaxAdviceFollowsEightAndAHalfSecondsLater) {
    ToothBracesView2& s = scene();
    playArchwires();
    playLigatures();
    stepUntil([&] { return s.mainInstructionStep == 37; }, 20, "step 37");
    // The step counter reaches 37 before its voice is heard, so a mark taken here still catches
    // that voice.
    const std::size_t mark = audioMark();
    step(1.1 + 8.5);
    EXPECT_EQ(voicesSince(mark), (std::vector<std::string>{stepVoice(37), kWaxAdvice}));
}

}  // namespace
}  // namespace carewynd::testing
