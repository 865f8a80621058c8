// The clipping scene: the clamp and the liver lift, the three clips in order, the scissors,
// the electrocautery burns and the extraction, and the fade to the closing scene.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "tests/procedures/laparoscopy/clipping_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laparoscopy;

// Plays the clipping scene from its opening text to the fade into the closing scene and checks the
// order its tools and targets enforce. The fixture's helpers build on one another: the clamp and
// the liver lift come before the clips, the clips before the scissors, and the scissors before the
// electrocautery. Progress is read mainly from tags on the clamp ring and the clip rings, and from
// the clip and burn counters. Many steps close the input gate for a while, so a test has to let
// that time pass before its next touch.
TEST_F(Clipping, CreationShowsTextFifteenWithTheTurnedDoctorAndContinueAt12s) {
    V2& v = s();
    ASSERT_NE(_settLaparoscoView2, nullptr);
    EXPECT_EQ(_settLaparoscoView2->parent(), &v);
    EXPECT_EQ(v.background, v.bloodyBackground);
    EXPECT_FLOAT_EQ(v.bloodyBackground->scaleY(), 1.5f);
    EXPECT_EQ(v.instructionPanel->localZOrder(), 120);
    // Ring 1 alone is marked as next, which is what makes place 1 the only one to accept the first
    // clip. Ring 3 already starts with the tag that the other rings get once they are clipped.
    EXPECT_EQ(v.clipTarget[1]->tag(), V2::kNextClip);
    EXPECT_EQ(v.clipTarget[2]->tag(), V2::kNotNext);
    EXPECT_EQ(v.clipTarget[3]->tag(), V2::kClipsDone);
    EXPECT_EQ(v.bladderCut[1]->position(), (Vec2{370, 536}));
    step(0.6);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_15.png");
    EXPECT_EQ(v.doctorBlink->position(), kBlinkAtSidePortrait);
    stepUntil([&] { return v.continueButton->isVisible(); }, 12, "the continue button");
    EXPECT_NEAR(sinceCreation(), 12.0, 0.02);
    tapContinue();
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(v.instructionPanel->position(), kPanelParked) << "out at once";
    step(1.0);
    EXPECT_EQ(v.toolIcon[kClamp]->position(), kToolSlot);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_17.png");
    EXPECT_EQ(v.doctorBlink->position(), kBlinkAtPortrait);
    screenshot("10-clipping-start");
}

TEST_F(Clipping, TheClampGoesOnItsRingStaysPutAndATapOnTheRingLiftsTheLiver) {
    toTool(kClamp);
    V2& v = s();
    // The ring does nothing before the clamp is placed.
    tap(*v.clampTarget);
    EXPECT_NE(v.clampTarget->tag(), V2::kLiverLifted);
    EXPECT_FALSE(v.organ[1]->isVisible());
    pick(v, kClamp);
    EXPECT_TRUE(v.clampTarget->isVisible());
    EXPECT_EQ(pictureOf(v.toolIcon[kClamp]), "clampsMove.png");
    // Lets go away from the ring, so the clamp stays unplaced and can be picked again.
    moveTo({600, 700});
    release();
    EXPECT_FALSE(v.clampTarget->isVisible()) << "a drop beside hides it";
    EXPECT_GT(v.toolIcon[kClamp]->numberOfRunningActions(), 0);
    step(0.6);  // text 18

    pick(v, kClamp);
    const std::size_t mark = audioMark();
    moveTip({364, 294}, kClampTip);
    EXPECT_EQ(v.clampTarget->tag(), V2::kClampPlaced);
    EXPECT_EQ(v.toolIcon[kClamp]->tag(), V2::kClampInPlace);
    // The clamp does not stay where the finger left it but jumps to a fixed rest position, which
    // the later pick must not change.
    EXPECT_EQ(v.toolIcon[kClamp]->position(), kClampRest);
    EXPECT_FALSE(isInputGateOpen());
    step(0.05);
    EXPECT_EQ(voicesSince(mark),
              std::vector<std::string>{"tap-the-clamp-to-move-the-liver-exposing-the-bladder.mp3"});
    // With the 0.05 s above, about 0.55 s have passed since the placing, enough for touches to be
    // on again. The ring itself takes about another 0.5 s to return.
    step(0.5);
    EXPECT_TRUE(isInputGateOpen());
    // Picked again it neither moves nor pulses.
    pick(v, kClamp);
    moveTo(finger + Vec2{50, 50});
    release();
    EXPECT_EQ(v.toolIcon[kClamp]->position(), kClampRest);
    EXPECT_EQ(v.toolIcon[kClamp]->numberOfRunningActions(), 0);
    step(0.5);
    EXPECT_TRUE(v.clampTarget->isVisible());

    // Kept before the tap because the lift is checked as a shift: the lobe must rise by 570 from
    // wherever it stood. The gallbladder is checked against fixed numbers, 127 + 330 = 457.
    const Vec2 lobe = v.organ[3]->position();
    tap(*v.clampTarget);
    const double tapAt = driver.time();
    EXPECT_EQ(v.clampTarget->tag(), V2::kLiverLifted);
    EXPECT_FALSE(v.cutOverlay->isVisible());
    EXPECT_TRUE(v.organ[1]->isVisible());
    EXPECT_FALSE(isInputGateOpen());
    step(2.1);
    EXPECT_EQ(v.organ[3]->position(), (lobe + Vec2{0, 570}));
    EXPECT_EQ(v.organ[1]->position(), (Vec2{357, 127 + 330}));
    stepUntil([&] { return pictureOf(v.instructionPanel) == "LG_PopText_20.png"; }, 3, "text 20");
    EXPECT_NEAR(driver.time() - tapAt, 4.0, 0.05);
    EXPECT_EQ(v.toolIcon[kClamp]->opacity(), 250);
    stepUntil([&] { return pictureOf(v.instructionPanel) == "LG_PopText_21.png"; }, 6, "text 21");
    // Counted from the tap, not from text 20: 3.5 + 5.5 = 9 s, about 5 s after text 20 came at 4
    // s.
    EXPECT_NEAR(driver.time() - tapAt, 3.5 + 5.5, 0.05);
    EXPECT_EQ(v.continueStep, 2);
    // The two steps bracket the button's delay: absent 4.9 s after text 21, present at 5.05 s.
    step(4.9);
    EXPECT_FALSE(v.continueButton->isVisible());
    step(0.15);
    EXPECT_TRUE(v.continueButton->isVisible());
}

TEST_F(Clipping, AnEarlyTapWhereTheRingWasLiftsTheLiverAndLeavesNoRingBehind) {
    placeClamp();
    V2& v = s();
    step(0.6);  // touches are on again, the ring not yet back
    // Guards the premise of the test: the tap has to land in the short span when touches work but
    // the ring is still hidden.
    ASSERT_FALSE(v.clampTarget->isVisible());
    tap(*v.clampTarget);
    EXPECT_EQ(v.clampTarget->tag(), V2::kLiverLifted);
    // Takes the time to 1.6 s after the placing, beyond the moment the ring would have returned,
    // so a show still pending from the placing would be caught here.
    step(1.0);
    EXPECT_FALSE(v.clampTarget->isVisible());
}

TEST_F(Clipping, EveryToolDroppedInACornerCanBePickedUpAgain) {
    toTool(kClamp);
    V2& v = s();
    for (int slot : {kClamp, kClipApplier, kScissors, kCautery}) {
        // Sets the tool and calls the scene's method directly, which brings each tool without
        // playing the stages before it.
        v.toolToShow = slot;
        v.WhichMainTool_Current();
        pick(v, slot);
        expectPickableAfterCornerDrops(v, slot);
        release();
        // Gives the tool the opacity of 250 that the clamp, the applier and the scissors have once
        // their own stages are over, before the next tool is brought.
        v.toolIcon[static_cast<std::size_t>(slot)]->setOpacity(250);
    }
}

// Clip target 1 is used three times, as the first clip's ring, as the scissors' ring and as the
// electrocautery arrow, so its visibility is measured again at each stage. The shares are of what
// is really drawn, which a visible flag would not show if an organ lay on top.
TEST_F(Clipping, WhatEachInsideStepPointsAtIsDrawnOnTopOfTheLiver) {
    toClips();
    V2& v = s();
    EXPECT_GT(shownShare(*v.organ[1]), 0.8f) << "the gallbladder after the lift";
    pick(v, kClipApplier);
    EXPECT_GT(shownShare(*v.clipTarget[1]), 0.9f) << "clip ring 1";
    for (int k = 1; k <= kClipCount; ++k) {
        clip(k);
    }
    toTool(kScissors);
    pick(v, kScissors);
    EXPECT_GT(shownShare(*v.clipTarget[1]), 0.9f) << "the scissors' ring";
    moveTip(kClipPlaces[0], kScissorsTip);
    release();
    toTool(kCautery);
    pick(v, kCautery);
    EXPECT_GT(shownShare(*v.clipTarget[1]), 0.9f) << "the electrocautery arrow";
}

TEST_F(Clipping, ClipsGoOnStrictlyInOrderAndThePickReopensTheApplier) {
    toClips();
    V2& v = s();
    pick(v, kClipApplier);
    EXPECT_TRUE(v.clipTarget[1]->isVisible());
    EXPECT_FALSE(v.clipTarget[2]->isVisible());
    EXPECT_FLOAT_EQ(v.toolIcon[kClipApplier]->rotation(), -15);
    // Not at place 3 while place 1 is next.
    moveTip(kClipPlaces[2], kClipApplierTip);
    // Reaching a ring out of turn changes nothing, and the applier stays in hand, so the same drag
    // can go on to place 1.
    EXPECT_EQ(v.clipIndex, 0);
    moveTip(kClipPlaces[0], kClipApplierTip);
    EXPECT_EQ(v.clipIndex, 1);
    EXPECT_FALSE(isInputGateOpen());
    release();
    step(2.1);
    EXPECT_TRUE(v.clipFront[1]->isVisible());
    EXPECT_EQ(pictureOf(v.toolIcon[kClipApplier]), "ForceptsMove.png");
    // The next tag moves from ring 1 to ring 2 only after the first clip has finished, so a new
    // pick shows ring 2 alone.
    EXPECT_EQ(v.clipTarget[2]->tag(), V2::kNextClip);
    EXPECT_EQ(v.clipTarget[1]->tag(), V2::kClipsDone);
    pick(v, kClipApplier);
    EXPECT_EQ(pictureOf(v.toolIcon[kClipApplier]), "ForceptsMove1.png");
    EXPECT_TRUE(v.clipTarget[2]->isVisible());
    release();
    EXPECT_FALSE(v.clipTarget[2]->isVisible());
    clip(2);
    // Set after the second clip, so that the list below holds only what the third one sets off.
    const std::size_t mark = audioMark();
    clip(3);
    EXPECT_TRUE(v.clipBack[3]->isVisible());
    for (std::size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(v.clipTarget[k]->tag(), V2::kClipsDone);
    }
    EXPECT_EQ(v.toolIcon[kClipApplier]->opacity(), 250);
    step(2.0);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"great-.mp3"});
    step(5.5);
    EXPECT_EQ(v.continueStep, 3);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_25.png");
    screenshot("11-clipping-clips");
}

TEST_F(Clipping, ScissorsCutOnlyAtRingOneAfterTheClipsAndSlideOff) {
    toScissors();
    V2& v = s();
    pick(v, kScissors);
    EXPECT_TRUE(v.clipTarget[1]->isVisible());
    EXPECT_EQ(pictureOf(v.toolIcon[kScissors]), "Chaku_1.png");
    moveTip(kClipPlaces[2], kScissorsTip);
    // Ring 1 carries the cut. It would have changed to the severed tag, so its unchanged tag shows
    // that place 3 had no effect.
    EXPECT_EQ(v.clipTarget[1]->tag(), V2::kClipsDone) << "ring 3 does not cut";
    moveTo({600, 700});
    release();
    EXPECT_FALSE(v.clipTarget[1]->isVisible());
    EXPECT_EQ(v.toolIcon[kScissors]->position(), (Vec2{600, 700}));
    EXPECT_EQ(v.toolIcon[kScissors]->numberOfRunningActions(), 0) << "no pulse";

    pick(v, kScissors);
    EXPECT_TRUE(v.clipTarget[1]->isVisible());
    const std::size_t mark = audioMark();
    moveTip(kClipPlaces[0], kScissorsTip);
    const double cutAt = driver.time();
    EXPECT_EQ(v.clipTarget[1]->tag(), V2::kDuctSevered);
    EXPECT_FALSE(isInputGateOpen());
    stepUntil([&] { return v.bladderCut[1]->isVisible(); }, 3, "the severing");
    EXPECT_NEAR(driver.time() - cutAt, 2.0, 0.05);
    // At the severing the whole gallbladder gives way to its cut picture. The swap is waited for
    // because it comes about 2 s after the touch.
    EXPECT_FALSE(v.organ[1]->isVisible());
    EXPECT_EQ(timesOf("effect play Scissor.mp3", mark).size(), 1u);
    step(1.3);
    // Of the clips only the second is gone after the cut; the first stays on.
    EXPECT_FALSE(v.clipFront[2]->isVisible());
    EXPECT_TRUE(v.clipFront[1]->isVisible());
    EXPECT_EQ(v.toolIcon[kScissors]->opacity(), 250);
    ASSERT_FALSE(voicesSince(mark).empty());
    EXPECT_EQ(voicesSince(mark).back(),
              "we-need-to-cut-the-gallbladder-from-the-liver-bed--let-s-use-electrocautery-device-"
              "to-minimise-bleeding.mp3");
    step(1.8);
    EXPECT_EQ(pictureOf(v.grasperA), "ForceptsMove_CutPart.png");
    EXPECT_TRUE(isInputGateOpen());
    EXPECT_EQ(v.continueStep, 4);
}

TEST_F(Clipping, TheCauteryBurnsThreeTimesThenTheNextTouchOfTheArrowSeparates) {
    toCautery();
    V2& v = s();
    // Without the device the arrow is not there yet.
    EXPECT_FALSE(v.clipTarget[1]->isVisible());
    pick(v, kCautery);
    EXPECT_EQ(pictureOf(v.clipTarget[1]), "Common_Arrow.png");
    EXPECT_TRUE(v.clipTarget[1]->isVisible());
    EXPECT_TRUE(v.deviceWire->isVisible());
    // The two moves lie on either side of the limit: at x 629 the device is still drawn at order
    // 100, at 630 it drops to 4.
    moveTo({629, 500});
    EXPECT_EQ(v.toolIcon[kCautery]->localZOrder(), 100);
    moveTo({630, 500});
    EXPECT_EQ(v.toolIcon[kCautery]->localZOrder(), 4) << "below the organs from x 630";

    const std::size_t mark = audioMark();
    // Continuous rubbing over the arrow: burns 2.1 s apart.
    std::vector<double> burns;
    // The offset cycles through 0, 1 and 2, so each frame is a real move over the arrow. Three
    // burns 2.1 s apart need about 4.2 s, and the limit of 60 * 8 = 480 frames, or 8 s, stops the
    // test from running forever if a burn fails to come.
    for (int frame = 0; v.burnCount < 3; ++frame) {
        ASSERT_LT(frame, 60 * 8);
        const int before = v.burnCount;
        touchArrow(static_cast<float>(frame % 3));
        if (v.burnCount > before) {
            burns.push_back(driver.time());
        }
    }
    ASSERT_EQ(burns.size(), 3u);
    EXPECT_NEAR(burns[1] - burns[0], 2.1, 0.05);
    EXPECT_NEAR(burns[2] - burns[1], 2.1, 0.05);
    EXPECT_EQ(timesOf("effect play electrocutery device.mp3", mark).size(), 3u);
    // Past the third burn's delay a touch of the arrow still separates (no fourth burn).
    step(2.5);
    touchArrow();
    // The separation sets the counter from 3 straight to 80 instead of counting on, so a count of
    // 80 means separated. The sound count of three below confirms that no fourth burn was made.
    EXPECT_EQ(v.burnCount, 80);
    EXPECT_EQ(v.clipTarget[1]->tag(), V2::kSeparated);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(timesOf("effect play electrocutery device.mp3", mark).size(), 3u);
    const double separatedAt = driver.time();
    stepUntil([&] { return pictureOf(v.instructionPanel) == "LG_PopText_31.png"; }, 3, "text 31");
    // Particles twice, 0.5 s and 1.5 s after the separation.
    const auto bursts = timesOf("effect play completion.mp3", mark);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(bursts[0] - separatedAt, 0.5, 0.05);
    EXPECT_NEAR(bursts[1] - separatedAt, 1.5, 0.05);
    stepUntil([&] { return pictureOf(v.instructionPanel) == "LG_PopText_32.png"; }, 3, "text 32");
    stepUntil([&] { return running() == scene_names::kLaparoscopy3; }, 8, "the closing scene");
    EXPECT_TRUE(isInputGateOpen()) << "the new scene opens touches";
}

// The first two burns each hold off the next for about 2.1 s, but the third does not hold off the
// separation. Here the touch follows at once, where the test before waited 2.5 s.
TEST_F(Clipping, WithinTheThirdBurnsDelayTheNextMoveSeparates) {
    toCautery();
    V2& v = s();
    pick(v, kCautery);
    for (int frame = 0; v.burnCount < 3; ++frame) {
        ASSERT_LT(frame, 60 * 8);
        touchArrow(static_cast<float>(frame % 3));
    }
    touchArrow(1);
    EXPECT_EQ(v.clipTarget[1]->tag(), V2::kSeparated);
}

}  // namespace
}  // namespace carewynd::testing
