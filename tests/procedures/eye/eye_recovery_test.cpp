// The recovery advice: six pages with their voices, paged by the continue button behind a
// 1.2 s lock, then the closing page and the well-done screen 3 s later.
#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "tests/procedures/eye/eye_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;

// Plays the eye procedure by touch up to the recovery advice and checks how its pages, voices and
// continue button are timed. The constructor must run the stages in this order, because each one
// leads to the next, and only then sets the audio mark. From there voicesSince(mark) holds nothing
// but what the recovery speaks, and the test bodies move time on by explicit steps.
class Recovery : public EyeTest {
  protected:
    Recovery() {
        open(scene_names::kEye2);
        playDrops();
        playSpeculum();
        playSyringe();
        playFreezing();
        playSpeculumOff();
        mark = audioMark();
    }
    void tapContinue() { tapOn(retina().continueButton); }
    std::size_t mark = 0;
};

TEST_F(Recovery, TheFirstPageSpeaksAfter3sAndATapBeforeItCancelsIt) {
    EyeOperationView2& s = retina();
    step(2.05);
    EXPECT_EQ(s.advicePanel->position(), (Vec2{390, 142}));
    EXPECT_EQ(s.continueButton->position(), (Vec2{622, 277}));
    screenshot("15-recovery");
    tapContinue();  // before the first voice
    EXPECT_EQ(s.recoveryPage, 2);
    // The steps now add up to 2.05 + 1.05 = 3.1 s, past the 3 s at which page 1 would have spoken,
    // so silence here proves the cancellation.
    step(1.05);
    EXPECT_TRUE(voicesSince(mark).empty());
    step(0.1);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"Rec_Vocal1_2.mp3"});
    EXPECT_EQ(s.advicePanel->position(), (Vec2{384, 142}));
    step(5.0);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"Rec_Vocal1_2.mp3"});
}

TEST_F(Recovery, TapsWithinTheLockAreIgnoredAndTheSixthEndsOnTheWellDoneScreen) {
    EyeOperationView2& s = retina();
    step(3.5);
    tapContinue();
    tapContinue();  // the gate is closed for 1.2 s
    EXPECT_EQ(s.recoveryPage, 2);
    // Each round waits 1.3 s, just over the 1.2 s lock. With the first tap that makes six accepted
    // taps, from page 1 to 7.
    for (int page = 3; page <= 7; ++page) {
        step(1.3);
        tapContinue();
        EXPECT_EQ(s.recoveryPage, page);
    }
    EXPECT_EQ(s.continueButton->opacity(), 150);
    EXPECT_EQ(voicesSince(mark).back(), "you-did-a-great-job-.mp3");
    step(1.3);
    tapContinue();
    EXPECT_EQ(s.recoveryPage, 7) << "the spent button ignores taps";
    EXPECT_EQ(voicesSince(mark),
              (std::vector<std::string>{"Rec_Vocal1_1.mp3", "Rec_Vocal1_2.mp3", "Rec_Vocal1_3.mp3",
                                        "Rec_Vocal1_4.mp3", "Rec_Vocal1_5.mp3", "Rec_Vocal1_6.mp3",
                                        "you-did-a-great-job-.mp3"}));
    stepUntil([&] { return running() == scene_names::kWellDone; }, 2.5, "the well-done screen");
}

TEST_F(Recovery, TheSettingsButtonAboveTheRecoveryLeadsBackToTheSelection) {
    step(3.5);
    driver.tap({60, 870});
    step(0.8);
    EXPECT_EQ(running(), scene_names::kSelection);
}

}  // namespace
}  // namespace carewynd::testing
