// The laser scene's frame: creation, the introduction's two ways out, the voice table, and
// the tool bar's pick-up, drop and pulse.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/globals.h"
#include "engine/director/director.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laser;

// Steps the laser scene frame by frame and compares sprites, audio calls and log lines at the
// moments they should change. Several tests take an audioMark before a touch and then look only at
// the calls made after it. Times are counted in frames of 1/60 s, either from the scene's
// creation, with 30 frames already spent on the fade by the fixture, or from the touch that starts
// a timer. Delays are often tried one frame early and then on the frame, so a shift either way
// fails. The voice table is tested as a plain function, without a scene.
constexpr const char* kVoice1 = "first-we-need-to-protect-the-patient-s-eyes.mp3";

using LaserFrame = LaserTest;

TEST_F(LaserFrame, CreationSpeaksTheStoryAndSlidesThePanelInBehindTheIntroduction) {
    LaserHairTrans& s = scene();
    EXPECT_EQ(voicesSince(0).back(), "meet-john-paragraph.mp3");
    ASSERT_NE(_settLaserHairTrans, nullptr);
    EXPECT_EQ(_settLaserHairTrans->parent(), &s);
    EXPECT_EQ(_settLaserHairTrans->localZOrder(), 100);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_1.png");
    EXPECT_EQ(s.introLayer->localZOrder(), 50);
    EXPECT_GT(s.introLayer->localZOrder(), s.instructionPanel->localZOrder());
    // Created 30 frames ago; the 1 s slide is stepped from the first frame on.
    step(0.6);
    // The 30 frames of the fade and these 0.6 s make 1.1 s, just past the end of the slide.
    EXPECT_EQ(s.instructionPanel->position(), (Vec2{381, 142}));
    EXPECT_EQ(s.continueButton->opacity(), 255);
    screenshot("01-introduction");
}

TEST_F(LaserFrame, WithoutContinueTheProcedureStartsAfter26sAndTheButtonIsThenDead) {
    LaserHairTrans& s = scene();
    // 26 s are 1560 frames; without the 30 of the fade and one more, 1529 are stepped, and the
    // timeout is then one frame away.
    driver.stepFrames(26 * 60 - engine::Director::kFadeFrames - 1);
    EXPECT_EQ(s.introLayer->scale(), 1);
    EXPECT_TRUE(timesOf("music play " + std::string(kVoice1)).empty());
    driver.stepFrames(1);
    EXPECT_EQ(s.introLayer->scale(), 0);
    EXPECT_EQ(s.introLayer->position(), (Vec2{15000, 15000}));
    EXPECT_EQ(s.continueButton->opacity(), 250);
    EXPECT_EQ(timesOf("music play " + std::string(kVoice1)).size(), 1u);

    const std::size_t mark = audioMark();
    leaveIntroduction();  // at the button's old place
    EXPECT_EQ(audioSince(mark), std::vector<std::string>{});
    // The scene still logs where the finger was, so the tap did arrive and only the button gave no
    // answer.
    EXPECT_EQ(driver.log().back(), "forms_Posi[1]=Vec2(POSX*652,POSY*354);");
}

TEST_F(LaserFrame, ContinueStopsEffectsNotTheStoryAndRunsTheFirstStepsOnTime) {
    LaserHairTrans& s = scene();
    const std::size_t mark = audioMark();
    leaveIntroduction();
    const auto calls = audioSince(mark);
    // Guards the fixed indices and the begin() + 5 below.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "effect stopall");
    // rfind at position 0 is a starts-with test; the rest of the call's line is not compared.
    EXPECT_EQ(calls[1].rfind("effect play click.mp3", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.begin() + 5),
              (std::vector<std::string>{"music stop", "music volume 1",
                                        "music play " + std::string(kVoice1) + " once"}));
    EXPECT_EQ(s.mainInstructionStep, 2);

    // The goggles arrive at 6.8 s, picture and voice 2 at 7 s, the hand shows at 7.5 s.
    driver.stepFrames(407);
    EXPECT_NE(s.toolIcon[kGoggles]->position(), kToolSlot);
    driver.stepFrames(1);
    EXPECT_EQ(s.toolIcon[kGoggles]->position(), kToolSlot);
    EXPECT_EQ(s.toolBack[kGoggles]->position(), kPlateSlot);
    EXPECT_GT(s.toolIcon[kGoggles]->numberOfRunningActions(), 0);
    driver.stepFrames(11);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_1.png");
    driver.stepFrames(1);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_2.png");
    EXPECT_EQ(voicesSince(mark).back(), "drag-the-google-s-to-the-patient-s-eyes.mp3");
    EXPECT_FALSE(s.handHint->isVisible());
    step(0.5);
    EXPECT_TRUE(s.handHint->isVisible());

    // The 26 s timeout was cancelled: voice 1 plays once.
    step(30);
    // By now 37.5 s have passed since Continue, well beyond the point where a live timeout would
    // have played voice 1 again.
    EXPECT_EQ(timesOf("music play " + std::string(kVoice1)).size(), 1u);
}

TEST_F(LaserFrame, ADroppedToolStaysAndPulsesTwoSecondsLaterEvenWhenHeldAgain) {
    LaserHairTrans& s = scene();
    leaveIntroduction();
    waitForTool(kGoggles);
    pick(kGoggles);
    EXPECT_EQ(s.selectedTool, kGoggles);
    EXPECT_EQ(pictureOf(s.toolIcon[kGoggles]), "EyeGlassUse.png");
    EXPECT_EQ(s.toolIcon[kGoggles]->numberOfRunningActions(), 0);
    moveTip({600, 300}, {0, 0});
    release();
    EXPECT_EQ(s.toolIcon[kGoggles]->position(), (Vec2{600, 300}));
    EXPECT_EQ(driver.log().back(), "forms_Posi[2]=Vec2(POSX*600,POSY*300);");

    step(1.0);
    // The plate went 500 to the left of plate 1, i.e. of itself.
    EXPECT_EQ(s.toolBack[kGoggles]->position(), (Vec2{111 - 500, 367}));
    pick(kGoggles);  // picked up again where it lay
    EXPECT_EQ(s.toolIcon[kGoggles]->numberOfRunningActions(), 0);
    // The 60 frames of the one-second step, one for the pick and these 58 make 119, one short of
    // two seconds after the drop. The timer runs from the drop, and the new pick does not cancel
    // it.
    driver.stepFrames(60 - 2);
    EXPECT_EQ(s.toolIcon[kGoggles]->numberOfRunningActions(), 0);
    driver.stepFrames(1);
    EXPECT_GT(s.toolIcon[kGoggles]->numberOfRunningActions(), 0) << "pulses while held";
    EXPECT_EQ(s.selectedTool, kGoggles);
}

TEST_F(LaserFrame, ATapOnAToolWithoutMovingTakesItAndPulsesItInTheSlot) {
    LaserHairTrans& s = scene();
    leaveIntroduction();
    waitForTool(kGoggles);
    pick(kGoggles);
    release();
    EXPECT_EQ(pictureOf(s.toolIcon[kGoggles]), "EyeGlassUse.png");
    EXPECT_TRUE(s.toolTaken[kGoggles]);
    EXPECT_EQ(s.toolIcon[kGoggles]->position(), kToolSlot);
    step(2.0);
    EXPECT_GT(s.toolIcon[kGoggles]->numberOfRunningActions(), 0);
    // The pulse's phase is not known here, so the smallest scale over half a second is taken
    // instead of the value at one frame.
    float smallest = 1;
    for (int k = 0; k < 30; ++k) {
        driver.stepFrames(1);
        smallest = std::min(smallest, s.toolIcon[kGoggles]->scale());
    }
    EXPECT_NEAR(smallest, 0.95f, 1e-4);
}

struct VoiceCase {
    int n;
    int step;
    const char* voice;  // null: nothing is played
};

TEST(LaserVoiceTable, PicksByNumberThenByStepThenTheIceBag) {
    // Number 6 speaks with step 0, so there the number alone decides. Number 0 with step 11 is
    // picked by the step. Number 21 speaks with step 21 but not with step 20, so there too the
    // step decides.
    const VoiceCase cases[] = {
        {1, 0, "first-we-need-to-protect-the-patient-s-eyes.mp3"},
        {4, 4, "pick-the-shaving-cream-and-cover-the-hair-with-it.mp3"},
        {6, 0, "pick-the-shaving-cream-and-cover-the-hair-with-it.mp3"},
        {9, 20, "perfect.mp3"},
        {11, 11, "pick-the-anaesthetic-ointment-and-apply-it.mp3"},
        {0, 11, "pick-the-anaesthetic-ointment-and-apply-it.mp3"},
        {21, 21, "after-the-procedure-has-been-completed-paragraph.mp3"},
        {22, 22, "immediately-after-the-treatment-we-can-apply-cold-compresses--paragraph.mp3"},
        // The step rows come before the ice bag's number.
        {23, 11, "pick-the-anaesthetic-ointment-and-apply-it.mp3"},
        {23, 23, "pick-the-ice-bag-and-apply-it-to-the-treated-area.mp3"},
        {8, 8, nullptr},
        {21, 20, nullptr},
    };
    for (const VoiceCase& c : cases) {
        const char* voice = instructionVoice(c.n, c.step);
        // EXPECT_STREQ compares the text, not the pointers, and takes two nulls as equal, so the
        // silent rows need no branch of their own.
        EXPECT_STREQ(voice, c.voice) << "n " << c.n << ", step " << c.step;
    }
}

}  // namespace
}  // namespace carewynd::testing
