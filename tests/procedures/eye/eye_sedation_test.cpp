// The sedation scene: the wipe, the needle, the IV tube and the bandage strips played by
// touch, with their locks, timers and voices, and the fade to the retina scene.
#include <gtest/gtest.h>

#include "app/game_scene_reach.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/progress/progress_bar.h"
#include "play/screen_reader.h"
#include "tests/procedures/eye/eye_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace eye;

// These tests play the sedation scene from its opening voice to the fade into the retina scene.
// Each starts on a freshly opened scene and uses the fixture's play helpers to reach its own
// stage, then drives that stage by hand to check locks, timers, sounds and voices. Many checks
// depend on exact frame counts or on a mark taken in the audio log, so the order of steps and
// marks matters. Tools are followed through selectedTool, which is 0 when nothing is held.
class Sedation : public EyeTest {
  protected:
    Sedation() { open(scene_names::kEye1); }
};

// Pins the opening timetable to the frame, counting from the scene's creation and so including the
// fade that open() has already stepped.
TEST_F(Sedation, CreationSpeaksTheFirstStepAndBringsTheWipeAfterEightSeconds) {
    EyeOperationView& s = sedation();
    ASSERT_NE(_settEyeOperat, nullptr);
    EXPECT_EQ(_settEyeOperat->parent(), &s);
    EXPECT_EQ(_settEyeOperat->localZOrder(), 1000);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_1.png");
    EXPECT_EQ(voicesSince(0).back(),
              "first-we-need-to-administer-a-relaxing-sedative--this-will-make-the-patient-"
              "drowsy.mp3");
    // A strip with no height is still rolled up; sticking it brings scaleY to 1.
    EXPECT_EQ(s.bandageStrip[1]->scaleY(), 0);
    EXPECT_EQ(s.bandageStrip[2]->rotation(), -30);
    EXPECT_EQ(s.bandageTarget[1]->tag(), 10);
    EXPECT_EQ(s.alcoholLiquid->opacity(), 0);
    step(0.6);  // the rest of the 1 s slide
    EXPECT_EQ(s.instructionPanel->position(), (Vec2{381, 142}));
    screenshot("01-hand");

    // 30 frames of fade are behind us: the wipe arrives at frame 480, voice 2 at 510.
    driver.stepFrames(480 - 30 - 36 - 1);
    // Frame 479, from 30 of fade, 36 in the 0.6 s step and 413 just now. One frame before the
    // arrival the wipe must still be elsewhere, which rules out an early one.
    EXPECT_NE(s.toolIcon[kWipe]->position(), kToolSlot);
    driver.stepFrames(1);
    EXPECT_EQ(s.toolIcon[kWipe]->position(), kToolSlot);
    EXPECT_EQ(s.toolBack[kWipe]->position(), kPlateSlot);
    driver.stepFrames(29);
    // Frame 509: the panel keeps its first picture until the very next frame.
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_1.png");
    driver.stepFrames(1);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_2.png");
    EXPECT_EQ(voicesSince(0).back(), "please-pick-up-the-alcohol-wipe.mp3");
}

// Each rubbing move adds one to the liquid's opacity, from 0 up to 253. At 253 wipeDone is set but
// the wipe stays in the hand, and the next move, wherever it goes, puts it down.
TEST_F(Sedation, RubbingCountsToOpacity253WithTheSoundThrottledThenAnyMoveFinishes) {
    EyeOperationView& s = sedation();
    waitForTool(kWipe);
    const std::size_t mark = audioMark();
    pick(kWipe);
    EXPECT_EQ(pictureOf(s.toolIcon[kWipe]), "alcohole-wipe-use.png");
    EXPECT_TRUE(s.handHint->isVisible());
    EXPECT_EQ(voicesSince(mark),
              std::vector<std::string>{"now-rub-the-alcohol-wipe-over-the-vein.mp3"});
    const Vec2 liquid = s.alcoholLiquid->boundingBox().center();
    for (int k = 0; k < 253; ++k) {
        moveTip(liquid + Vec2{static_cast<float>(k % 2) * 6, 0}, kWipeGrip.tip);
    }
    EXPECT_EQ(s.alcoholLiquid->opacity(), 253);
    EXPECT_TRUE(s.wipeDone);
    EXPECT_EQ(s.handHint->opacity(), 0);
    // The 0.2 s delay is stepped from its own frame on and ends 12 steps later, so the
    // next sound comes 13 frames on: 253 moves a frame apart give 20.
    const auto rubs = timesOf("effect play spreading mask.mp3", mark);
    // With a sound every 13 frames, 253 moves sound on moves 1, 14, 27 and so on to 248, which
    // makes 20; the next would fall on move 261.
    EXPECT_EQ(rubs.size(), 20u);
    for (std::size_t i = 1; i < rubs.size(); ++i) {
        EXPECT_NEAR(rubs[i] - rubs[i - 1], 13.0 / 60, 1e-3);
    }
    moveTip(liquid, kWipeGrip.tip);  // no further counting: this move finishes
    EXPECT_EQ(s.alcoholLiquid->opacity(), 253);
    EXPECT_EQ(s.selectedTool, 0);
    EXPECT_TRUE(s.wipeFinished);
    // Checks the lock right after the finish: the Back key must leave the scene running.
    driver.keyBack();  // the gate is closed for 1 s
    EXPECT_EQ(running(), scene_names::kEye1);
    release();
    step(1.0);
    EXPECT_EQ(timesOf("effect play completion.mp3", mark).size(), 1u);
    waitForTool(kNeedle);
    step(0.5);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_4.png");
    EXPECT_EQ(voicesSince(mark).back(), "please-pick-the-needle.mp3");
}

// A tool belongs to the touch that took it. Touch 0 rests on the hand, touch 1 holds the wipe and
// touch 2 comes and goes; none of the others may drag the wipe or make it drop.
TEST_F(Sedation, AFingerRestingOnTheHandLeavesTheWipeWithTheFingerThatTookIt) {
    using engine::TouchPhase;
    EyeOperationView& s = sedation();
    waitForTool(kWipe);
    const Vec2 resting{700, 450};  // a small hand on the patient's fingers
    driver.touchSet(TouchPhase::Began, {resting}, {0});
    EXPECT_EQ(s.selectedTool, 0);
    finger = headless::onScreen(s.toolIcon[kWipe]->boundingBox().center());
    driver.touchSet(TouchPhase::Began, {finger}, {1});
    ASSERT_EQ(s.selectedTool, kWipe);
    // Lets the spin end before the rubbing starts.
    step(0.6);  // the first pick spins it
    const Vec2 liquid = s.alcoholLiquid->boundingBox().center();
    // Every move reports both fingers, the resting one first.
    for (int k = 0; k < 300 && !s.wipeDone; ++k) {
        // Up to 300 moves are allowed where 253 are needed. The wipe must still be held after
        // every one, because a move that followed the resting finger would show up here.
        finger = fingerForTip(liquid + Vec2{static_cast<float>(k % 2) * 6, 0}, kWipeGrip.tip);
        driver.touchSet(TouchPhase::Moved, {resting, finger}, {0, 1});
        ASSERT_EQ(s.selectedTool, kWipe) << "move " << k;
    }
    EXPECT_TRUE(s.wipeDone);
    // Another finger landing and the resting one lifting leave the wipe in the hand.
    driver.touchSet(TouchPhase::Began, {{300, 900}}, {2});
    driver.touchSet(TouchPhase::Ended, {resting}, {0});
    // Both grip offsets are measured from the finger: taking off the tip's and adding the
    // picture's gives where the icon must lie for touch 1.
    EXPECT_EQ(s.toolIcon[kWipe]->position(),
              heldTipAt(finger, kWipeGrip.tip) - kWipeGrip.tip + kWipeGrip.tool);
    driver.touchSet(TouchPhase::Ended, {{300, 900}}, {2});
    driver.touchSet(TouchPhase::Ended, {finger}, {1});
}

// Runs the whole insertion inside the lock. The needle leaves the hand as soon as its tip meets
// the ring, before the finger lifts, and the lock is timed from there.
TEST_F(Sedation, TheNeedleTakesOnlyAfterTheWipeGoesInFillsAndLocksInputFor4_5s) {
    EyeOperationView& s = sedation();
    playWipe();
    pick(kNeedle);
    EXPECT_TRUE(s.ivTargetMarker->isVisible());
    EXPECT_EQ(s.ivTargetMarker->position(), (Vec2{448, 587}));
    // 113 units above the ring's centre, so the needle must stay in the hand.
    moveTip({448, 700}, kNeedleGrip.tip);  // beside the vein: nothing
    EXPECT_EQ(s.selectedTool, kNeedle);
    moveTip({448, 587}, kNeedleGrip.tip);
    EXPECT_EQ(s.selectedTool, 0);
    // Insertion clears the flag that the rubbing set, so wipeDone cannot be used later to tell
    // that the skin was wiped.
    EXPECT_FALSE(s.wipeDone);
    // The needle drops to order 2 while it is in the arm and returns to 100 once tapped out.
    EXPECT_EQ(s.toolIcon[kNeedle]->localZOrder(), 2);
    release();
    const double insertedAt = driver.time();
    driver.keyBack();
    EXPECT_EQ(running(), scene_names::kEye1) << "the Back key waits for the needle";
    // The filling bar does not exist until some time after the insertion, so the pointer has to be
    // waited for before it is read.
    stepUntil([&] { return s.syringeFill != nullptr; }, 2, "the syringe filling");
    // A change rate of (0, 1) makes the bar grow in height only, here from 0 to 100 percent within
    // a second.
    EXPECT_EQ(s.syringeFill->barChangeRate(), (Vec2{0, 1}));
    EXPECT_EQ(s.syringeFill->percentage(), 0);
    step(1.0);
    EXPECT_EQ(s.syringeFill->percentage(), 100);
    stepUntil([&] { return s.needleOutMarker->isVisible(); }, 4, "the needle-out marker");
    EXPECT_EQ(s.toolIcon[kNeedle]->position(), (Vec2{339, 616}));
    EXPECT_EQ(s.toolIcon[kNeedle]->opacity(), 251);
    EXPECT_TRUE(s.injectionBlood->isVisible());
    EXPECT_EQ(s.needleOutMarker->tag(), 10);
    EXPECT_EQ(voicesSince(0).back(), "tap-the-needle-to-remove-it.mp3");
    // Picking the used needle does nothing.
    pick(kNeedle);
    EXPECT_EQ(s.selectedTool, 0);
    release();
    // Confirms that everything above, the ignored pick included, happened before the 4.5 s were
    // over.
    EXPECT_LT(driver.time() - insertedAt, 4.5);
    screenshot("02-needle-in");
}

// Tapping the needle out empties the bar, moves the marker's tag from 10 to 100 and uncovers the
// puncture. The same ring marker then serves the tube at a new place, 76 units to the left and 15
// up.
TEST_F(Sedation, TappingTheNeedleOutShowsThePunctureAndBringsTheTubeThatTakesOnIt) {
    EyeOperationView& s = sedation();
    playWipe();
    playNeedle();
    EXPECT_TRUE(s.punctureMark->isVisible());
    EXPECT_EQ(s.needleOutMarker->tag(), 100);
    EXPECT_EQ(s.syringeFill->percentage(), 0);
    EXPECT_EQ(s.toolIcon[kNeedle]->localZOrder(), 100);
    step(0.5);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_34.png");
    const std::size_t mark = audioMark();
    pick(kIvTube);
    // The voice follows the pick by a moment, hence the short step before reading it.
    step(0.05);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"apply-the-iv-tube.mp3"});
    EXPECT_EQ(s.ivTargetMarker->position(), (Vec2{372, 602}));
    // The ring guides the tube onto the puncture beside it.
    moveTip(s.ivTargetMarker->position(), kIvTubeGrip.tip);
    // Contact alone places the tube; the finger is still down.
    EXPECT_TRUE(s.tubePlaced);
    EXPECT_EQ(s.toolIcon[kIvTube]->opacity(), 252);
    release();
    step(1.1);
    EXPECT_EQ(s.toolIcon[kIvTube]->position(), (Vec2{761, 581}));
    EXPECT_EQ(s.toolIcon[kIvTube]->localZOrder(), 12);
    waitForTool(kBandage);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_9.png");
    screenshot("03-tube");
}

// The instruction is spoken on the first pick for each strip, not on each pick. Dropping the
// bandage hides its ring but does not rearm the voice.
TEST_F(Sedation, TheBandageInstructionComesOnTheFirstPickAndOnceMoreAfterStripOne) {
    EyeOperationView& s = sedation();
    playWipe();
    playNeedle();
    playTube();
    const std::size_t mark = audioMark();
    pick(kBandage);
    EXPECT_TRUE(s.bandageTarget[1]->isVisible());
    EXPECT_FALSE(s.bandageTarget[2]->isVisible());
    release();  // dropped at once: no new instruction on the next pick
    EXPECT_FALSE(s.bandageTarget[1]->isVisible());
    pick(kBandage);
    // Two picks, one voice: the list must hold a single entry.
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"apply-the-bandage.mp3"});
    moveTip(s.bandageStrip[1]->position(), kBandageGrip.tip);
    EXPECT_TRUE(s.stripDone[1]);
    EXPECT_EQ(s.bandageTarget[2]->tag(), 20);
    // The bandage vanishes from the hand when the strip sticks, and 0.6 s later it is back in the
    // slot under its button picture.
    EXPECT_FALSE(s.toolIcon[kBandage]->isVisible());
    release();
    step(0.6);
    EXPECT_EQ(s.bandageStrip[1]->scaleY(), 1);
    EXPECT_EQ(s.toolIcon[kBandage]->position(), kToolSlot);
    EXPECT_EQ(pictureOf(s.toolIcon[kBandage]), "EyeButtonMain_4.png");
    step(0.5);
    EXPECT_EQ(voicesSince(mark).back(), "pick-up-the-bandage.mp3");
    pick(kBandage);
    EXPECT_TRUE(s.bandageTarget[2]->isVisible());
    EXPECT_EQ(voicesSince(mark).back(), "apply-the-bandage.mp3");
    release();
    pick(kBandage);
    release();
    // Three in all: the first instruction, the prompt to pick up again and the instruction for
    // strip two. The last pick adds none.
    EXPECT_EQ(voicesSince(mark).size(), 3u) << "the repeat is given once";
}

// The second strip ends the scene, but its drop could still bring up a delayed prompt over the
// closing panel. The mark is taken after both strips, so only the closing voice may follow.
TEST_F(Sedation, TheLastStripEndsTheSceneWithoutALateRepromptAndFadesToTheRetina) {
    EyeOperationView& s = sedation();
    playWipe();
    playNeedle();
    playTube();
    playBandage();
    const std::size_t mark = audioMark();
    step(0.55);  // the strip has unrolled
    EXPECT_EQ(s.panelMask->opacity(), 0);
    EXPECT_EQ(s.doctorBlink->opacity(), 0);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_11.png");
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"well-done-.mp3"});
    EXPECT_EQ(s.mainInstructionStep, 0);
    // Waits another second, 1.55 s after the strip in all, to give a late prompt time to appear if
    // it were still pending.
    step(1.0);
    // No picture belongs to step 0: the re-prompt of the drop was cancelled.
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_11.png");
    EXPECT_EQ(timesOf("effect play completion.mp3", mark).size(), 1u);
    screenshot("04-bandaged");
    stepUntil([&] { return running() == scene_names::kEye2; }, 3, "the retina scene");
}

// Drops the wipe one unit inside each corner of the screen. Every round picks it up from wherever
// the last one left it, so a wipe lost out of reach fails the next pick.
TEST_F(Sedation, AToolReleasedInACornerStaysThereWhenSeenElseComesBackAndPulses) {
    EyeOperationView& s = sedation();
    waitForTool(kWipe);
    for (Vec2 corner : {Vec2{1, 1}, Vec2{767, 1023}, Vec2{1, 1023}, Vec2{767, 1}}) {
        pick(kWipe);
        ASSERT_EQ(s.selectedTool, kWipe);
        finger = corner;
        driver.move(finger);
        release();
        EXPECT_FALSE(s.handHint->isVisible());
        const engine::Sprite* wipe = s.toolIcon[kWipe];
        // Either outcome is right: the wipe stays under the finger, or it goes back to the slot.
        EXPECT_TRUE(wipe->boundingBox().containsPoint(corner) || wipe->position() == kToolSlot)
            << corner.x << "," << corner.y;
        // More than a tenth of the picture must be seen, so lying under the finger is not enough
        // by itself.
        EXPECT_GT(shownShare(*wipe), 0.1f) << corner.x << "," << corner.y;
        EXPECT_GT(wipe->numberOfRunningActions(), 0);
    }
    // The last log line comes from the last corner, (767, 1), so reordering the corners changes
    // the expected text.
    EXPECT_EQ(driver.log().back(), "form_posi[4]=Vec2(POSX*767,POSY* 1);");
}

}  // namespace
}  // namespace carewynd::testing
