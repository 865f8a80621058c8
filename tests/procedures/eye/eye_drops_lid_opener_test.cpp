// The retina scene's frame and first stages: creation, the dropper placed and tapped, the
// zoom into the eye, and the speculum dropped on the eye and tapped open.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/particles/particle_system.h"
#include "tests/procedures/eye/eye_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace eye;

// Takes the retina scene from its creation through the dropper and the zoom to the speculum
// holding the eye open. Each test starts right after the fade, with the dropper not yet in its
// slot, and plays only as far as it needs. The timing checks step to just before and just after a
// moment, so the order of the steps and their lengths belong together: changing one shifts every
// later check in that test. Misplaced tools are tried as well as well-placed ones, since a tool
// let go in the wrong spot has to stay usable.
class DropsAndSpeculum : public EyeTest {
  protected:
    DropsAndSpeculum() { open(scene_names::kEye2); }
};

TEST_F(DropsAndSpeculum, CreationSpeaksStep12WithThePanelInPlaceAndTheDropperAt4s) {
    EyeOperationView2& s = retina();
    ASSERT_NE(_settEyeOperation, nullptr);
    EXPECT_EQ(_settEyeOperation->localZOrder(), 1000);
    EXPECT_EQ(s.instructionPanel->position(), (Vec2{381, 142}));
    EXPECT_EQ(s.instructionPanel->localZOrder(), 50);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_12.png");
    EXPECT_EQ(voicesSince(0).back(),
              "just-prior-to-surgery-additional-drops-of-anaesthetic-are-applied.mp3");
    EXPECT_EQ(s.zoomedFace->opacity(), 0);
    EXPECT_TRUE(s.probeCable->isFlippedX());
    screenshot("10-retina-scene");
    // The fade stepped through by open accounts for the 0.5 s. This stops one frame short of 4 s,
    // where the dropper must not have arrived, and the next two frames carry it one frame past.
    step(4.0 - 0.5 - 1.0 / 60);
    EXPECT_NE(s.toolIcon[kDropper]->position(), kToolSlot);
    step(2.0 / 60);
    EXPECT_EQ(s.toolIcon[kDropper]->position(), kToolSlot);
    EXPECT_EQ(voicesSince(0).back(), "pick-the-dropper-please.mp3");
}

TEST_F(DropsAndSpeculum, TheBackKeyStopsTheVoiceAndLeavesForTheSelection) {
    // Marked before the key press, so a music stop from the scene's opening can't satisfy the
    // check.
    const std::size_t mark = audioMark();
    driver.keyBack();
    EXPECT_FALSE(timesOf("music stop", mark).empty());
    step(0.6);
    EXPECT_EQ(running(), scene_names::kSelection);
}

TEST_F(DropsAndSpeculum, ThePlacedDropperTakesOneTapAfterItsMarkerThenTheViewZoomsIn) {
    EyeOperationView2& s = retina();
    waitForTool(kDropper);
    pick(kDropper);
    EXPECT_EQ(s.pickMarker->opacity(), 255);
    step(0.05);
    EXPECT_EQ(voicesSince(0).back(), "place-it-near-the-patient-s-eye.mp3");
    moveTip(s.pickMarker->position() + Vec2{0, 200}, kDropperGrip.tip);
    EXPECT_FALSE(s.dropperPlaced);
    moveTip(s.pickMarker->position(), kDropperGrip.tip);
    // The placing happens on the move, with the finger still down; the release afterwards is not
    // what triggers it.
    EXPECT_TRUE(s.dropperPlaced);
    EXPECT_EQ(s.toolIcon[kDropper]->opacity(), 252);
    EXPECT_EQ(s.patientBlink->opacity(), 0);
    release();
    step(1.0);
    EXPECT_FALSE(s.dropperTapMarker->isVisible());
    step(0.85);
    EXPECT_TRUE(s.dropperTapMarker->isVisible());
    tapOn(s.dropperTapMarker);  // the gate opens 3 s after the placing
    EXPECT_EQ(s.dropCount, 0);
    // The early tap came 1.0 + 0.85 = 1.85 s after the placing and was ignored; this brings the
    // total to 3.05 s, just past the gate.
    step(1.2);
    const std::size_t mark = audioMark();
    tapOn(s.dropperTapMarker);
    EXPECT_EQ(s.dropCount, 1);
    EXPECT_TRUE(s.drops->isVisible());
    EXPECT_FALSE(s.dropperTapMarker->isVisible());
    EXPECT_EQ(s.dropperTapMarker->tag(), 100);
    step(2.0);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{"well-done-.mp3"});
    EXPECT_NEAR(
        timesOf("music play well-done-.mp3", mark)[0] - timesOf("effect play click", mark)[0], 2.0,
        1.0 / 60 + 1e-6);
    // The dropper leaves (3.5 s after the tap), then the zoom: 2.5 s of fade, the patient
    // at 3x in 2 s and transparent in 3 s.
    step(4.55);
    // 2.0 + 4.55 = 6.55 s after the tap, just beyond the 3.5 + 3 = 6.5 s at which the patient's
    // fade, the slowest part, ends.
    EXPECT_EQ(s.zoomedFace->opacity(), 255);
    EXPECT_EQ(s.darkSurround->opacity(), 255);
    EXPECT_EQ(s.patient->scale(), 3);
    EXPECT_EQ(s.patient->opacity(), 0);
    EXPECT_EQ(timesOf("effect play completion.mp3", mark).size(), 1u);
    screenshot("11-zoomed");
    waitForTool(kSpeculum);
    EXPECT_EQ(pictureOf(s.instructionPanel), "Eye_PopText_18.png");
}

TEST_F(DropsAndSpeculum, ADropperLetGoComesBackInSightAndItsRingShowsAgainOnTheNextPick) {
    EyeOperationView2& s = retina();
    waitForTool(kDropper);
    // Beside the eye; low, where its drawing hangs below the screen; at the left edge.
    for (Vec2 at : {Vec2{700, 500}, Vec2{400, 30}, Vec2{2, 600}}) {
        // From the second round on, the pick starts wherever the last release left the dropper, so
        // a dropper lost from sight would also spoil the next round.
        pick(kDropper);
        step(0.05);
        EXPECT_GT(shownShare(*s.pickMarker), 0.9f) << "the ring to aim at, " << at.x << "," << at.y;
        // The finger is set directly instead of through moveTip, because these places are meant
        // for the finger and not for the tip.
        finger = at;
        driver.move(finger);
        release();
        step(0.05);
        EXPECT_FALSE(s.dropperPlaced);
        EXPECT_GT(shownShare(*s.toolIcon[kDropper]), 0.1f) << at.x << "," << at.y;
    }
}

TEST_F(DropsAndSpeculum, TheSpeculumTakesOnlyOverTheEyeRectangleAndATapHoldsTheEyeOpen) {
    EyeOperationView2& s = retina();
    playDrops();
    pick(kSpeculum);
    EXPECT_EQ(pictureOf(s.toolIcon[kSpeculum]), "Speculam-use.png");
    EXPECT_EQ(s.speculumMarker->opacity(), 255);
    // Let go with the tip beside the rectangle: it stays, pulsing.
    moveTip({262 - 40, 470}, kSpeculumGrip.tip);
    release();
    EXPECT_EQ(s.toolIcon[kSpeculum]->opacity(), 255);
    // The speculum stays where the finger left it and does not return to its slot; the next pick
    // finds it by its current box.
    EXPECT_EQ(s.toolIcon[kSpeculum]->position(), finger + kSpeculumGrip.tool);
    EXPECT_GT(s.toolIcon[kSpeculum]->numberOfRunningActions(), 0);
    EXPECT_EQ(s.speculumMarker->opacity(), 0);

    pick(kSpeculum);
    // The two tries, at x 222 and 272, share the height 470, so only the sideways distance decides
    // between a miss and a hit.
    moveTip({262 + 10, 470}, kSpeculumGrip.tip);
    release();
    EXPECT_EQ(s.toolIcon[kSpeculum]->opacity(), 250);
    EXPECT_EQ(s.toolIcon[kSpeculum]->position(), (Vec2{794, 493}));
    EXPECT_EQ(s.zoomedFace->opacity(), 253);
    EXPECT_TRUE(s.speculumTapMarker->isVisible());
    // Step 20 waits for the pending step 19 of the pick, 0.5 s.
    step(0.5);
    // The last voice is compared, so this fails if the tap prompt is skipped or if the pick's
    // pending voice comes after it.
    EXPECT_EQ(voicesSince(0).back(), "tap-the-speculum-to-hold-it-open.mp3");

    tapOn(s.speculumTapMarker);
    EXPECT_EQ(pictureOf(s.zoomedFace), "more-zoom-face.png");
    EXPECT_TRUE(s.speculumUpper->isVisible());
    EXPECT_TRUE(s.operatingEyeball->isVisible());
    EXPECT_FALSE(s.toolIcon[kSpeculum]->isVisible());
    EXPECT_EQ(s.speculumTapMarker->tag(), 1000);
    step(4.0);
    // The operating view: input closed until 4.5 s after it was asked for.
    EXPECT_EQ(s.zoomedFace->opacity(), 250);
    step(0.5);
    ASSERT_NE(s.operatingLayer, nullptr);
    EXPECT_TRUE(s.syringeAllowed);
    screenshot("12-operating-view");
    waitForTool(kSyringe);
    EXPECT_EQ(voicesSince(0).back(),
              "now-that-the-patient-is-anaesthetized-we-insert-a-syringe-into-the-eye-.mp3");
    // The wait above ends on the frame the syringe reaches its slot, while the introduction is
    // still the latest voice; the prompt to pick it follows within 0.65 s.
    step(0.65);
    EXPECT_EQ(voicesSince(0).back(), "pick-the-syringe-please.mp3");
}

}  // namespace
}  // namespace carewynd::testing
