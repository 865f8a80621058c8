// The polishing scene: creation and its timers, the continue tap that brings the polisher,
// the rubbing that fades the debris, the pauses when the finger leaves, and the way out.
#include <gtest/gtest.h>

#include "app/game_scene_reach.h"
#include "app/globals.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "play/drawn_points.h"
#include "tests/procedures/braces/braces_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace braces;

// The two points fed to rubAt below. Rubbing at the first lowers the dirt's opacity, while rubbing
// at the second pauses the polisher and leaves the opacity as it was.
constexpr Vec2 kOnTeeth{395, 513};
constexpr Vec2 kOffTeeth{700, 980};

TEST_F(PolishingTest, CreationBuildsTheFrameAndTimesTheFirstStepAndTheContinueButton) {
    ToothBracesView& s = scene();
    ASSERT_NE(_settToothBrace1, nullptr);
    EXPECT_EQ(_settToothBrace1->parent(), &s);
    EXPECT_EQ(_settToothBrace1->localZOrder(), 1000);
    EXPECT_EQ(pictureOf(s.doctorBlink), "ToothGirl_Doctor-Eyeblink.png");
    EXPECT_FLOAT_EQ(s.doctorBlink->scale(), 0.32f);
    EXPECT_EQ(s.dirt->opacity(), 255);
    EXPECT_EQ(s.jawArea->tag(), 10);
    EXPECT_FLOAT_EQ(s.jawArea->scaleX(), 0.85f);
    EXPECT_FLOAT_EQ(s.jawArea->scaleY(), 0.7f);
    EXPECT_TRUE(s.polisherTube->isFlippedX());
    EXPECT_EQ(s.handHint->opacity(), 0);

    const std::size_t mark = audioMark();
    // Building the scene has already used some time, so sinceCreation() is taken off. The step
    // then ends 0.01 s short of one second after creation, and the 0.02 s step below crosses that
    // moment. The pair pins the voice to a window of 0.02 s.
    step(1.0 - sinceCreation() - 0.01);
    EXPECT_TRUE(voicesSince(mark).empty());
    step(0.02);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(1)});
    EXPECT_EQ(pictureOf(s.instructionPanel), "DentalBrac_PopText_1.png");
    // Same bracketing around 8.5 s: the button must still be hidden just before and visible just
    // after.
    step(8.5 - sinceCreation() - 0.01);
    EXPECT_FALSE(s.continueButton->isVisible());
    step(0.02);
    EXPECT_TRUE(s.continueButton->isVisible());
    EXPECT_EQ(s.instructionPanel->position(), (Vec2{381, 142}));
    // The only way on: the whole button is seen, the lips frame the mouth around it.
    EXPECT_GT(shownShare(*s.continueButton), 0.99f);
    screenshot("01-polishing-start");
}

TEST_F(PolishingTest, TouchesBeforeContinueOnlyWriteTheLogLine) {
    ToothBracesView& s = scene();
    step(2.0);
    const std::size_t mark = audioMark();
    tapAt(s.continueButton);  // hidden
    tapAt(s.toolIcon[1]);     // off screen: lands at the corner
    EXPECT_TRUE(effectsSince(mark).empty());
    EXPECT_EQ(s.selectedTool, 0);
    EXPECT_EQ(s.toolBarShown[1], 0);
    // The log line shows that the touches did reach the scene. Without it, the checks above would
    // also pass if the taps had been lost on the way.
    EXPECT_EQ(driver.log().back(), "form_posi[2]=Vec2(POSX* 1,POSY* 1);");
}

TEST_F(PolishingTest, ContinueClosesTheGateAndBringsThePolisherWithStepTwo) {
    ToothBracesView& s = scene();
    stepUntil([&] { return s.continueButton->isVisible(); }, 10, "the continue button");
    // Taken before the tap, so the click and the later step two voice are both counted from here.
    const std::size_t mark = audioMark();
    tapAt(s.continueButton);
    EXPECT_FALSE(s.continueButton->isVisible());
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(s.handHint->opacity(), 255);
    // The tap took two frames; the tool comes 60 frames after the first.
    driver.stepFrames(57);
    EXPECT_NE(s.toolIcon[1]->position(), kPolishToolSlot);
    // Counting the tap's two frames, 2 + 57 = 59 frames have passed and the tool is still away.
    // Two more make 61, which is 60 after the first.
    driver.stepFrames(2);
    EXPECT_EQ(s.toolIcon[1]->position(), kPolishToolSlot);
    EXPECT_EQ(s.toolBack[1]->position(), kPolishPlateSlot);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(2)});
    int frames = 0;
    // The limit of 200 frames ends the loop if the gate never opens, so the test fails on the
    // count below instead of hanging.
    while (!isInputGateOpen() && frames < 200) {
        driver.stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST_F(PolishingTest, FirstPickMakesThePolisherAndSpeaksStepThreeAtOnce) {
    ToothBracesView& s = scene();
    bringPolisher();
    const std::size_t mark = audioMark();
    pickPolisher();
    EXPECT_EQ(s.selectedTool, 1);
    EXPECT_EQ(pictureOf(s.toolIcon[1]), "DV_Polisher_1.png");
    EXPECT_TRUE(s.polisherTube->isVisible());
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(3)});
    EXPECT_EQ(s.toolIcon[1]->numberOfRunningActions(), 0);  // the pulse stopped
    step(0.6);
    // The pick sends the plate 500 to the left of x 100, so it rests at -400 once the 0.6 s have
    // passed.
    EXPECT_EQ(s.toolBack[1]->position(), (Vec2{100 - 500, 367}));
}

TEST_F(PolishingTest, RubbingFadesTheDirtOnceAFrameAtMostWithOneLoopedSound) {
    ToothBracesView& s = scene();
    bringPolisher();
    pickPolisher();
    const std::size_t mark = audioMark();
    rubAt(kOnTeeth);
    EXPECT_EQ(s.dirt->opacity(), 254);
    EXPECT_EQ(s.handHint->opacity(), 0);
    // Two moves in one frame: the 0.01 s delay on the teeth lets one count.
    driver.moveSet({s.toolIcon[1]->position()});
    rubAt(kOnTeeth);
    EXPECT_GE(s.dirt->opacity(), 252);
    const auto effects = effectsSince(mark);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Polisher Rub.mp3"), 1);
    // The mark also serves as an index into the recorded calls, so this reads the first call made
    // after it, which must be a looping one.
    EXPECT_TRUE(driver.audio().calls()[mark].loop);
    EXPECT_GT(s.toolIcon[1]->numberOfRunningActions(), 0);  // the spin
    screenshot("02-polishing-rubbing");
}

// The teeth area is 620 x 460 at 0.85 x 0.7, so 527 x 322 about (395, 513), and the cup's
// probe is 48 across: the drawn cup polishes up to 24 past each edge, and no further.
TEST_F(PolishingTest, TheCupPolishesUpToTheEdgesOfTheTeethAreaAndNotPast) {
    ToothBracesView& s = scene();
    bringPolisher();
    pickPolisher();
    rubAt(kOnTeeth);  // the polisher is in the hand, under the finger
    const auto cup =
        headless::DrawnPoints::ofAssets().onScreen(*s.toolIcon[1], headless::DrawnPoint::Tip);
    ASSERT_TRUE(cup);
    const Vec2 cupFromFinger = *cup - finger;
    const struct {
        Vec2 cup;
        bool polishes;
    } cases[] = {
        {{109, 513}, true}, {{106, 513}, false},  // left edge at 131.5
        {{681, 513}, true}, {{684, 513}, false},  // right edge at 658.5
        {{395, 330}, true}, {{395, 326}, false},  // bottom edge at 352
        {{395, 696}, true}, {{395, 700}, false},  // top edge at 674
    };
    for (const auto& c : cases) {
        step(2.0 / 60);  // past the throttle of the move before
        const int before = s.dirt->opacity();
        // The drawn cup's offset from the finger, as near an edge the hold brings it closer.
        finger = fingerForTip(c.cup, cupFromFinger);
        driver.move(finger);
        EXPECT_EQ(s.dirt->opacity(), c.polishes ? before - 1 : before)
            << "the cup at " << c.cup.x << "," << c.cup.y;
    }
}

TEST_F(PolishingTest, OffTheTeethOrLiftedThePolisherPausesAndAPickResumes) {
    ToothBracesView& s = scene();
    bringPolisher();
    pickPolisher();
    for (int k = 0; k < 10; ++k) {
        rubAt(kOnTeeth);
    }
    // Kept so that the move off the teeth can be shown to take nothing more from the dirt.
    const std::uint8_t left = s.dirt->opacity();
    rubAt(kOffTeeth);
    EXPECT_FALSE(s.rubSoundOn);
    EXPECT_EQ(s.toolIcon[1]->numberOfRunningActions(), 0);
    EXPECT_EQ(s.dirt->opacity(), left);
    std::size_t mark = audioMark();
    // The tool is still held here. Coming back onto the teeth restarts both the sound and the spin
    // without a new pick.
    rubAt(kOnTeeth);
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"Polisher Rub.mp3"});
    EXPECT_GT(s.toolIcon[1]->numberOfRunningActions(), 0);

    // Letting go stops the spin as leaving the teeth does, but it also clears the selected tool,
    // so a new pick is needed before rubbing can go on.
    release();
    EXPECT_EQ(s.selectedTool, 0);
    EXPECT_EQ(s.handHint->opacity(), 0);
    EXPECT_EQ(s.toolIcon[1]->numberOfRunningActions(), 0);
    const std::uint8_t kept = s.dirt->opacity();
    step(0.6);
    mark = audioMark();
    pickPolisher();
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"click.mp3"});
    // Step three is spoken on the first pick, so a later pick gives the click alone. The hand
    // hint, hidden by rubbing, comes back with it, and the dirt keeps the opacity it had reached.
    EXPECT_TRUE(voicesSince(mark).empty());
    EXPECT_EQ(s.handHint->opacity(), 255);
    EXPECT_EQ(s.dirt->opacity(), kept);
    step(0.6);
    // Each pick moves the plate another 500 to the left, and letting go does not bring it back:
    // -400 after the first pick, -900 after this second one.
    EXPECT_EQ(s.toolBack[1]->position(), (Vec2{100 - 1000, 367}));
}

TEST_F(PolishingTest, CleanTeethGiveTheBurstWithoutPraiseGoodJobAndTheFittingScene) {
    ToothBracesView& s = scene();
    bringPolisher();
    pickPolisher();
    // The dirt as drawn after each move: it fades by single steps from 255 to 20, then
    // goes at once.
    int moves = 0, steps = 0, lastSeen = 255;
    while (s.dirt->opacity() != 0) {
        ASSERT_LT(moves, 2000) << "the teeth never came clean";
        rubAt(kOnTeeth + Vec2{static_cast<float>(moves % 2), 0});
        ++moves;
        const int seen = s.dirt->opacity();
        if (seen != lastSeen && seen != 0) {
            EXPECT_EQ(seen, lastSeen - 1) << "after " << moves << " moves";
            ++steps;
        }
        lastSeen = seen;
    }
    EXPECT_EQ(steps, 235 - 1) << "the last of the 235 steps, to 20, clears the dirt at once";
    EXPECT_EQ(lastSeen, 0);
    // The 0.01 s delay a counted move starts is still running at the next frame's move, so
    // at a move a frame every other move counts.
    EXPECT_EQ(moves, 2 * 235 - 1);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(s.selectedTool, 0);
    const double cleanAt = driver.time();
    const std::size_t mark = audioMark();
    step(0.52);
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"completion.mp3"});
    step(0.5);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(4)});
    EXPECT_LT(s.toolIcon[1]->position().x, -1000);
    step(3.0);
    EXPECT_TRUE(isInputGateOpen());
    screenshot("03-polishing-clean");
    stepUntil([&] { return running() == scene_names::kBraces2; }, 2, "the fitting scene");
    EXPECT_NEAR(driver.time() - cleanAt, 5.0, 0.05);  // asked for at 4.5 s, then the fade
    const auto effects = effectsSince(mark);
    for (const char* praise : {"awesome.mp3", "fantastic.mp3", "nice.mp3", "wow.mp3"}) {
        EXPECT_EQ(std::count(effects.begin(), effects.end(), praise), 0) << praise;
    }
}

TEST_F(PolishingTest, BackKeyLeavesForTheSelection) {
    // Two seconds in, the continue button is still hidden, so the back key has to work without it.
    step(2.0);
    driver.keyBack();
    stepUntil([&] { return running() == scene_names::kSelection; }, 1, "the selection");
}

}  // namespace
}  // namespace carewynd::testing
