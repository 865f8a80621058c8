// The preparation scene: creation and the first continue, the disinfection, the cut below
// the navel, the trocar, the carbon dioxide and the camera, and the fade onwards.
#include <gtest/gtest.h>

#include <vector>

#include "app/globals.h"
#include "app/input_gate.h"
#include "play/drawn_points.h"
#include "play/top_view.h"
#include "tests/procedures/laparoscopy/preparation_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laparoscopy;

// Plays the preparation scene through touches, from the intro voices to the fade into the next
// scene, and checks nodes, pictures, sounds and log lines against the driver's clock. A test
// reaches its stage with the fixture's helpers, then acts and steps time; the scene's delayed
// steps show only once enough time has been stepped. An audio mark taken before an action limits
// later look-ups to what followed it. Times are measured from the scene's creation or from the
// touch that set off the sequence.
TEST_F(Preparation, CreationSpeaksBothIntroVoicesAndShowsContinueAt16s) {
    LaparoscopicGallbladderView& v = s();
    ASSERT_NE(_settLaparoscoView, nullptr);
    EXPECT_EQ(_settLaparoscoView->parent(), &v);
    EXPECT_EQ(_settLaparoscoView->localZOrder(), 1000);
    EXPECT_EQ(v.instructionPanel->position(), kPanelParked);
    EXPECT_EQ(pictureOf(v.instructionPanel), "DentalBrac_PopText_1.png");
    EXPECT_FALSE(v.panelMask->isVisible());
    for (int slot = 1; slot <= kToolCount; ++slot) {
        EXPECT_EQ(v.toolIcon[static_cast<std::size_t>(slot)]->position(), kToolParked);
    }
    const auto voice1 = timesOf("music play our-patient-is-already-under-general-anaesthesia-");
    ASSERT_EQ(voice1.size(), 0u);
    step(0.6);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_1.png");
    ASSERT_EQ(timesOf("music play our-patient-is-already").size(), 1u);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(timesOf("music play our-patient-is-already")[0] - createdAt, 1.0, 0.02);
    step(4.5);
    ASSERT_EQ(timesOf("music play now--we-are-going").size(), 1u);
    EXPECT_NEAR(timesOf("music play now--we-are-going")[0] - createdAt, 5.0, 0.02);
    EXPECT_EQ(v.instructionPanel->position(), kPanelIn);

    // Hidden until 16 s: a tap at its place does nothing.
    tap(*v.continueButton);
    EXPECT_FALSE(v.continueDone[1]);
    // The touch's own log line, with the button's place in it, is still the last one: the touch
    // did reach the scene, and nothing was logged after it.
    EXPECT_EQ(driver.log().back(), "form_posi[1]=Vec2(POSX*622,POSY*262);");
    stepUntil([&] { return v.continueButton->isVisible(); }, 12, "the continue button");
    EXPECT_NEAR(sinceCreation(), 16.0, 0.02);
    screenshot("01-preparation-start");
}

TEST_F(Preparation, FirstContinueBeforeTheSecondVoiceCancelsItAndBringsTheIodine) {
    LaparoscopicGallbladderView& v = s();
    // Shown early for the test, so the tap comes before 5 s.
    step(2.0);
    v.continueButton->setVisible(true);
    const std::size_t mark = audioMark();
    tap(*v.continueButton);
    EXPECT_FALSE(v.continueButton->isVisible());
    EXPECT_FALSE(isInputGateOpen());
    // rfind with position 0 is a prefix test, since an audio entry may carry more text after the
    // file name.
    EXPECT_EQ(audioSince(mark).front().rfind("effect play click.mp3", 0), 0u);
    step(0.5);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_2.png");
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"please-pick-the-iodine.mp3"});
    step(0.5);
    EXPECT_EQ(v.toolIcon[kIodine]->position(), kToolSlot);
    EXPECT_EQ(v.toolBack[kIodine]->position(), kPlateSlot);
    // The tool arrives before touches come back on, which is why the helpers wait for the slot
    // first and for the gate after it.
    EXPECT_FALSE(isInputGateOpen());
    step(0.5);
    EXPECT_TRUE(isInputGateOpen());
    // Runs well past 5 s after creation, so a second voice that had not been cancelled would be in
    // the log by now.
    step(10);
    EXPECT_TRUE(timesOf("music play now--we-are-going").empty());

    // A second tap on the button within the step only hides it and sends the panel out.
    v.continueButton->setVisible(true);
    tap(*v.continueButton);
    EXPECT_FALSE(v.continueButton->isVisible());
    EXPECT_TRUE(isInputGateOpen());
}

TEST_F(Preparation, BackKeyLeavesForTheSelectionOnlyWhileTouchesAreOn) {
    toIodine();
    s().TouchOff();
    // Three key presses with the same 1 s wait: back with touches off, another key with touches
    // on, back with touches on. Only the last changes the scene, which also shows that 1 s is long
    // enough for the first two to have done so.
    driver.keyBack();
    step(1.0);
    EXPECT_EQ(running(), scene_names::kLaparoscopy1);
    s().TouchOn();
    driver.keyOther();
    step(1.0);
    EXPECT_EQ(running(), scene_names::kLaparoscopy1);
    driver.keyBack();
    step(1.0);
    EXPECT_EQ(running(), scene_names::kSelection);
}

// One row of the rub table: the accepted rubs made first, the place of one further move, and
// whether that move completes the disinfection.
struct RubCase {
    int rubs;
    Vec2 lastTip;  // where the last move puts the tip
    bool done;
};

// Covers the pace of the growth and the resuming after a release; the rub counts that complete the
// stage are checked in RubTable.
TEST_F(Preparation, TheStainGrowsOncePer600msAndCompletesAfterNineRubsOffOrTenAnywhere) {
    toIodine();
    LaparoscopicGallbladderView& v = s();
    pick(v, kIodine);
    EXPECT_EQ(pictureOf(v.toolIcon[kIodine]), "LG_Apply_tool1.png");
    step(0.1);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_3.png");
    EXPECT_TRUE(v.rubHint->isVisible());
    // Fast rubbing: 30 moves in half a second make one growth step.
    for (int k = 0; k < 30; ++k) {
        // The x runs over 372, 373 and 374, so consecutive moves differ while the tip stays on the
        // stain.
        moveTip({372.0f + static_cast<float>(k % 3), 348}, kIodineTip);
    }
    EXPECT_FALSE(v.rubHint->isVisible());
    step(0.2);
    // One growth step is 0.1 of scale, with one rub sound, however many moves fell within it.
    EXPECT_FLOAT_EQ(v.iodineStain->scaleX(), 0.1f);
    EXPECT_EQ(timesOf("effect play rub.mp3").size(), 1u);
    // A release leaves the applicator where it is, pulsing; a new touch resumes.
    release();
    EXPECT_GT(v.toolIcon[kIodine]->numberOfRunningActions(), 0);
    pick(v, kIodine);
    EXPECT_EQ(v.selectedTool, kIodine);
}

// A child rubs where the hint hand shows, the sponge's drawn end on the hand (the middle of
// what is seen of it) along one run of its path.
TEST_F(Preparation, RubbingAlongTheHintHandWithTheSpongesDrawnEndWashesTheSkin) {
    toIodine();
    LaparoscopicGallbladderView& v = s();
    pick(v, kIodine);
    step(0.1);
    // The path is recorded before any rubbing because the hint hides once the stain is rubbed,
    // after which there would be no hand to follow.
    std::vector<Vec2> shownPath;
    for (int frame = 0; frame < 110; ++frame) {  // under one 2 s run
        const auto hand = headless::TopView(*driver.runningScene()).shownCentre(*v.rubHint);
        ASSERT_TRUE(hand) << "the hint hand is not seen " << frame << " frames in";
        shownPath.push_back(*hand);
        step(1.0 / 60);
    }
    const auto& points = headless::DrawnPoints::ofAssets();
    for (const Vec2 hand : shownPath) {
        const auto sponge = points.onScreen(*v.toolIcon[kIodine], headless::DrawnPoint::Tip);
        ASSERT_TRUE(sponge);
        // Shifts the finger by the gap between the hand and the sponge's end as drawn now. The gap
        // is measured again before each move, because the sponge has moved with the last one.
        moveTo(finger + (hand - *sponge));
    }
    EXPECT_FALSE(v.rubHint->isVisible());
    EXPECT_GE(timesOf("effect play rub.mp3").size(), 2u);
    // Gives the last growth step its 0.6 s to finish before the scale is read.
    step(0.6);
    EXPECT_GE(v.iodineStain->scaleX(), 0.2f);
}

class RubTable : public Preparation, public ::testing::WithParamInterface<RubCase> {};

TEST_P(RubTable, CompletesOnlyPastTheGrowth) {
    const RubCase c = GetParam();
    toIodine();
    LaparoscopicGallbladderView& v = s();
    pick(v, kIodine);
    for (int k = 0; k < c.rubs; ++k) {
        rub();
    }
    // Marked after the rubs, so their sounds are left out of the counts below.
    const std::size_t mark = audioMark();
    moveTip(c.lastTip, kIodineTip);
    EXPECT_EQ(v.toolDone[kIodine] != 0, c.done) << c.rubs << " rubs";
    if (!c.done) {
        return;
    }
    // The finished iodine and the finished scalpel both end at opacity 250; the corner test sets
    // the same value by hand to put a tool aside.
    EXPECT_EQ(v.toolIcon[kIodine]->opacity(), 250);
    EXPECT_EQ(v.selectedTool, 0);
    EXPECT_EQ(audioSince(mark).back().rfind("effect play Elastic Band putting.mp3", 0), 0u);
    step(0.5);
    EXPECT_EQ(timesOf("effect play completion.mp3", mark).size(), 1u);
    EXPECT_EQ(timesOf("effect play", mark).size(), 3u) << "click-free: band, completion, praise";
    step(1.5);
    EXPECT_EQ(v.toolIcon[kScalpel]->position(), kToolSlot);
    // The scalpel is in its slot by 2 s after the completing move, but the panel still has another
    // picture; it changes within the next 0.2 s.
    EXPECT_NE(pictureOf(v.instructionPanel), "LG_PopText_4.png");
    step(0.2);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_4.png");
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"please-pick-the-staple.mp3"});
    step(1.5);
    EXPECT_EQ(v.iodineStain->opacity(), 0);
}

// The rows stand on both sides of the limit. After eight rubs a move off the stain does not
// complete; after nine it does, while a move on the stain at {372, 348} does not. After ten, a
// move completes on the stain or off it.
INSTANTIATE_TEST_SUITE_P(Rubs, RubTable,
                         ::testing::Values(RubCase{8, {372, 900}, false},
                                           RubCase{9, {372, 900}, true},
                                           RubCase{9, {372, 348}, false},
                                           RubCase{10, {372, 348}, true},
                                           RubCase{10, {100, 900}, true}));

TEST_F(Preparation, TheScalpelCutsAtTheNavelThenStrokesLeftFromWhereItIsPickedAgain) {
    toScalpel();
    LaparoscopicGallbladderView& v = s();
    pick(v, kScalpel);
    // The scene keeps the touch point of the pick; the direction of the later stroke is judged
    // from the point of a new pick.
    EXPECT_EQ(v.cutStart, finger);
    EXPECT_EQ(v.cutTarget->opacity(), 255);
    EXPECT_EQ(v.cutTarget->position(), (Vec2{380, 312}));
    step(0.5);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_5.png");
    // Dropped before the cut it pulses, and the ring fades.
    release();
    EXPECT_GT(v.toolIcon[kScalpel]->numberOfRunningActions(), 0);
    EXPECT_EQ(v.cutTarget->opacity(), 0);

    pick(v, kScalpel);
    moveTip(kNavelMark, kScalpelTip);
    EXPECT_EQ(v.incisionMark[4]->opacity(), 253);
    // The cut lets go of the scalpel by itself while the finger is still down, so the release
    // further on has no held tool to set pulsing.
    EXPECT_EQ(v.selectedTool, 0);
    EXPECT_TRUE(v.cutHint->isVisible());
    step(0.8);
    EXPECT_TRUE(v.upperSkin->isVisible());
    EXPECT_EQ(v.toolIcon[kScalpel]->position(), kScalpelRest);
    EXPECT_EQ(v.toolIcon[kScalpel]->localZOrder(), 6);
    // The blood shows faintly after the cut and reaches full opacity only at the end of the
    // stroke.
    EXPECT_EQ(v.cutBlood->opacity(), 68);
    release();
    EXPECT_EQ(v.toolIcon[kScalpel]->numberOfRunningActions(), 0) << "no pulse after the cut";

    // A move to the right of the new touch point does nothing; one to the left strokes.
    pick(v, kScalpel);
    const Vec2 picked = finger;
    moveTo(picked + Vec2{30, 0});
    EXPECT_EQ(v.toolIcon[kScalpel]->rotation(), 0);
    EXPECT_EQ(v.toolIcon[kScalpel]->position(), kScalpelRest) << "it does not follow";
    const std::size_t mark = audioMark();
    // Coming back to exactly the touch point is enough to start the stroke; the finger need not
    // pass to the left of it.
    moveTo(picked);
    EXPECT_EQ(v.toolIcon[kScalpel]->rotation(), 1.0f);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_FALSE(v.cutHint->isVisible());
    const double strokeAt = driver.time();
    // The scalpel's rotation tells the state of the stroke: 1 from its start, 2 once it has ended
    // 1.5 s later.
    stepUntil([&] { return v.toolIcon[kScalpel]->rotation() == 2.0f; }, 3, "the stroke end");
    EXPECT_NEAR(driver.time() - strokeAt, 1.5, 0.02);
    EXPECT_EQ(v.cutBlood->opacity(), 255);
    step(0.55);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_6.png");
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"good-work.mp3"});
    step(3.0);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_7.png");
    ASSERT_FALSE(voicesSince(mark).empty());
    EXPECT_EQ(voicesSince(mark).back(),
              "so-first-we-need-to-use-little-carbon-dioxide-to-inflate-the-abdominal-cavity-.mp3");
    EXPECT_TRUE(isInputGateOpen());
    // The step is already set and touches are on while the button is still hidden; the button
    // follows within the next 4.5 s.
    EXPECT_EQ(v.continueStep, 2);
    EXPECT_FALSE(v.continueButton->isVisible());
    step(4.5);
    EXPECT_TRUE(v.continueButton->isVisible());
    EXPECT_EQ(v.toolIcon[kScalpel]->opacity(), 250);
    screenshot("02-preparation-cut");
}

// After the cut a child follows the hint hand: down where it is seen as a run begins, and
// along with it; the scalpel resting in the cut draws the stroke.
TEST_F(Preparation, FollowingTheCutHintHandDrawsTheStroke) {
    toScalpel();
    LaparoscopicGallbladderView& v = s();
    pick(v, kScalpel);
    moveTip(kNavelMark, kScalpelTip);
    release();
    const auto hand = [&] {
        return headless::TopView(*driver.runningScene()).shownCentre(*v.cutHint);
    };
    // Waits for the hand to vanish and then to appear again, so the press falls at the beginning
    // of a run and not somewhere along it.
    stepUntil([&] { return !hand(); }, 3, "the end of a run of the hint");
    stepUntil([&] { return hand().has_value(); }, 1, "a new run of the hint");
    const Vec2 rest = v.toolIcon[kScalpel]->position();
    pressAt(*hand());
    // Follows for at most 30 frames, half a second, and stops sooner when the hand is gone, as it
    // is once the stroke has started.
    for (int frame = 0; frame < 30 && hand(); ++frame) {
        step(1.0 / 60);
        // Asked again after the step, because the hand may have vanished during that frame.
        if (const auto now = hand()) {
            moveTo(*now);
        }
    }
    release();
    EXPECT_FALSE(v.cutHint->isVisible());
    step(1.0);
    EXPECT_LT(v.toolIcon[kScalpel]->position().x, rest.x - 30) << "the scalpel did not stroke";
}

TEST_F(Preparation, AScalpelLetGoLowComesBackInSightAndCanBePickedThere) {
    toScalpel();
    LaparoscopicGallbladderView& v = s();
    // It hangs 300 below the finger: low, it sinks behind the panel or below the screen.
    for (Vec2 at : {Vec2{300, 20}, Vec2{300, 150}, Vec2{500, 260}}) {
        pick(v, kScalpel);
        moveTo(at);
        release();
        step(0.05);
        EXPECT_GT(shownShare(*v.toolIcon[kScalpel]), 0.5f) << at.x << "," << at.y;
        // At the slot, moved right by what hung over the left edge.
        EXPECT_LT((v.toolIcon[kScalpel]->position() - kToolSlot).length(), 100)
            << at.x << "," << at.y;
    }
    pick(v, kScalpel);
    EXPECT_EQ(v.selectedTool, kScalpel);
}

TEST_F(Preparation, TheScalpelDroppedInACornerCanBePickedUpAgain) {
    toScalpel();
    pick(s(), kScalpel);
    expectPickableAfterCornerDrops(s(), kScalpel);
}

TEST_F(Preparation, TheIodineTubeAndCameraDroppedInACornerCanBePickedUpAgain) {
    toIodine();
    pick(s(), kIodine);
    expectPickableAfterCornerDrops(s(), kIodine);
    // The corner check ends with the tool held, so it is let go here before the next one is
    // brought in.
    release();
    s().toolIcon[kIodine]->setOpacity(250);  // out of the way of the later tools
    for (int slot : {kCo2Tube, kCamera}) {
        // Brings the tool to its slot without playing the stages before it. toolToShow has to be
        // set before the call, which puts that tool in place.
        s().toolToShow = slot;
        s().WhichMainTool_Current();
        pick(s(), slot);
        expectPickableAfterCornerDrops(s(), slot);
        release();
        s().toolIcon[static_cast<std::size_t>(slot)]->setOpacity(250);
    }
}

TEST_F(Preparation, TheTrocarRisesAndTheTubeStaysLeftOfTheMiddle) {
    toSecondContinue();
    LaparoscopicGallbladderView& v = s();
    const std::size_t mark = audioMark();
    const double tapAt = driver.time();
    tap(*v.continueButton);
    EXPECT_FALSE(isInputGateOpen());
    step(0.1);
    EXPECT_TRUE(v.machineCover->isVisible());
    stepUntil([&] { return pictureOf(v.roundMachine[1]) == "LG_RoundMachinsNew_1.png"; }, 4,
              "the trocar in place");
    // Counted from the tap, the trocar is in place at 2.5 s and the tube in its slot at 3.5 s;
    // touches come on within 0.1 s after that.
    EXPECT_NEAR(driver.time() - tapAt, 2.5, 0.05);
    EXPECT_EQ(v.roundMachine[1]->position(), kTrocarPath[1]);
    EXPECT_FALSE(v.machineCover->isVisible());
    waitForTool(v, kCo2Tube);
    EXPECT_NEAR(driver.time() - tapAt, 3.5, 0.05);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"please-pick-the-co2-tube.mp3"});
    step(0.1);
    EXPECT_TRUE(isInputGateOpen());

    pick(v, kCo2Tube);
    EXPECT_TRUE(v.co2Indication->isVisible());
    moveTo({700, 600});
    // The tube follows the finger's y but not its x past the middle of the 768 wide screen: a
    // finger at 700 leaves it at 384, with the probe at 750.
    EXPECT_EQ(v.toolIcon[kCo2Tube]->position(), (Vec2{384, 600}));
    EXPECT_EQ(v.probeSprite->position(), (Vec2{750, 600}));
    // Dropped beside the target its ring hides; picked again it shows.
    release();
    EXPECT_FALSE(v.co2Indication->isVisible());
    pick(v, kCo2Tube);
    EXPECT_TRUE(v.co2Indication->isVisible());
}

TEST_F(Preparation, TheAttachedTubeInflatesTheBellyAndTheCameraStillHitsItsTargetAfterTheZoom) {
    toCo2Tube();
    LaparoscopicGallbladderView& v = s();
    pick(v, kCo2Tube);
    const std::size_t mark = audioMark();
    moveTip({181, 229}, kCo2TubeTip);
    const double attachedAt = driver.time();
    // The tube, like the camera later, gets opacity 251 in the very move that brings its tip to
    // the target.
    EXPECT_EQ(v.toolIcon[kCo2Tube]->opacity(), 251);
    EXPECT_EQ(v.co2Indication->opacity(), 0);
    EXPECT_EQ(v.selectedTool, 0);
    step(4.5);
    // From here the layer is enlarged and shifted, so a scene point is no longer the same point on
    // the screen; moveTip converts it for the camera below.
    EXPECT_FLOAT_EQ(v.scale(), 1.05f);
    EXPECT_EQ(v.position(), (Vec2{0, 60}));
    EXPECT_EQ(pictureOf(v.roundMachine[1]), "LG_RoundMachinsNew_1_1.png");
    EXPECT_TRUE(v.roundMachine[2]->isVisible());
    // The second port stands in a small cut of its own, the pen mark on the right made a
    // cut, with its cap over it, clear of the first port.
    const engine::Rect first = v.roundMachine[1]->boundingBox();
    const engine::Rect second = v.roundMachine[2]->boundingBox();
    EXPECT_FALSE(first.intersectsRect(second)) << "the second port is stacked on the first";
    EXPECT_EQ(pictureOf(v.incisionMark[3]), "LG_cutBlood.png");
    const Vec2 cut = v.incisionMark[3]->position();
    // The cut must lie inside the second port's box and above its centre, so that the port's upper
    // part covers it.
    EXPECT_TRUE(second.containsPoint(cut) && cut.y > second.center().y)
        << "the port is off its cut";
    step(0.4);
    ASSERT_EQ(timesOf("music play now--we-will-use-laparoscopic-camera", mark).size(), 1u);
    EXPECT_NEAR(timesOf("music play now--we-will-use-laparoscopic-camera", mark)[0] - attachedAt,
                4.8, 0.05);
    EXPECT_EQ(v.continueStep, 3);
    screenshot("03-preparation-inflated");

    tapContinue();
    waitForTool(v, kCamera);
    step(2.6);
    pick(v, kCamera);
    EXPECT_EQ(pictureOf(v.toolIcon[kCamera]), "LG_camera.png");
    step(0.5);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_12.png");
    step(1.05);
    // The panel has moved to its higher place before the camera is brought down to its target.
    EXPECT_EQ(v.instructionPanel->position(), kPanelInHigh);
    moveTip({378, 170}, kCameraTip);
    EXPECT_EQ(v.toolIcon[kCamera]->opacity(), 251);
    const double placedAt = driver.time();
    step(0.55);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_13.png");
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(v.toolIcon[kCamera]->localZOrder(), 9);
    stepUntil([&] { return running() == scene_names::kLaparoscopy2; }, 7, "the next scene");
    // 5.5 s from the placing of the camera to the change of scene, and 0.5 s for the fade.
    EXPECT_NEAR(driver.time() - placedAt, 5.5 + 0.5, 0.05);
    // Touches went off when the camera was placed; they must be on again in the next scene.
    EXPECT_TRUE(isInputGateOpen());
}

}  // namespace
}  // namespace carewynd::testing
