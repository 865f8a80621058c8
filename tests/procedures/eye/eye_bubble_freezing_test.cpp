// The operating view: the syringe inserted and tapped, the bubble's sequence, the freezing
// shots at most every 0.7 s, and the speculum that only then can be tapped away.
#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "tests/procedures/eye/eye_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace eye;

// These tests play the retina scene from the moment the eye is held open to the start of the
// recovery. The constructor opens the scene and plays the drops and the speculum by touch, so each
// test begins with the syringe as the next tool. The stages build on one another: the syringe
// injects the bubble, the bubble brings the freezing probe, and sealing the tear makes the
// speculum tappable. Progress is read from the scene's own state: opacities of 255, 252 and 250,
// speculum tags and a freeze count.
class BubbleAndFreezing : public EyeTest {
  protected:
    BubbleAndFreezing() {
        open(scene_names::kEye2);
        playDrops();
        playSpeculum();
    }
};

// Follows one injection from a failed drop to the hidden freezing mark. The picture's opacity
// tells the stage: 255 untouched, 252 with the syringe in, 250 once injected. The waits after the
// tap add up, so the checks fall 3.0, 5.6, 10.6 and 20.1 s after it; changing one step shifts all
// later ones.
TEST_F(BubbleAndFreezing, TheSyringeGoesInOnlyOverTheEyeAndATapInjectsTheBubble) {
    EyeOperationView2& s = retina();
    waitForTool(kSyringe);
    pick(kSyringe);
    EXPECT_EQ(s.toolIcon[kSyringe]->rotation(), -130);
    EXPECT_EQ(pictureOf(s.toolIcon[kSyringe]), "EyeInjection_Anim_1.png");
    EXPECT_EQ(s.freezingMark->position(), (Vec2{526, 545}));
    EXPECT_EQ(s.syringeTarget->opacity(), 255);
    // Let go with the tip beside the ring: nothing.
    moveTip(s.syringeTarget->position() + Vec2{0, -150}, kSyringeGrip.tip);
    release();
    EXPECT_EQ(s.retinaView->opacity(), 255);
    EXPECT_NEAR(s.toolIcon[kSyringe]->scale(), 0.8f, 1e-6);
    step(0.2);
    EXPECT_LT(s.toolIcon[kSyringe]->scale(), 0.8f - 1e-3) << "pulses 0.75 / 0.8";
    // An injection tap before the syringe is in does nothing.
    tapOn(s.injectionMarker);
    EXPECT_EQ(s.bubble->scale(), 0);

    // The needle's point on the ring's centre (the finger then lies beyond the retina's
    // picture).
    pick(kSyringe);
    moveTip(s.syringeTarget->position(), kSyringeGrip.tip);
    release();
    EXPECT_EQ(s.retinaView->opacity(), 252);
    EXPECT_EQ(s.toolIcon[kSyringe]->opacity(), 252);
    EXPECT_EQ(s.injectionMarker->position(), (Vec2{656, 938}));
    EXPECT_TRUE(s.injectionMarker->isVisible());
    step(0.6);
    EXPECT_EQ(s.toolIcon[kSyringe]->position(), (Vec2{530, 840}));
    // Taken before the tap, so that the press sound and the three voices counted below belong to
    // the injection alone.
    const std::size_t mark = audioMark();
    tapOn(s.injectionMarker);
    EXPECT_EQ(s.retinaView->opacity(), 250);
    EXPECT_FALSE(s.injectionMarker->isVisible());
    EXPECT_EQ(timesOf("effect play injection press.mp3", mark).size(), 1u);
    step(3.0);
    EXPECT_EQ(s.bubble->scale(), 1);
    screenshot("13-bubble");
    step(2.6);
    EXPECT_EQ(pictureOf(s.retinaView), "OperateEye_2.png");
    EXPECT_EQ(s.bubble->position(), (Vec2{347, 761}));
    step(5.0);
    EXPECT_EQ(s.operatingLayer->scale(), 0);
    EXPECT_EQ(voicesSince(mark),
              (std::vector<std::string>{
                  "as-bubble-expands-it-pushes-the-retina-back-against-the-wall-of-eye.mp3",
                  "well-done-doctor.mp3",
                  "with-the--retina-back-in-place-we-can-now-seal-the-tear-using-freezing-"
                  "proble.mp3"}));
    step(9.5);
    // The mark has moved from (526, 545) to its waiting place and must be hidden with no action
    // running.
    EXPECT_FALSE(s.freezingMark->isVisible());
    EXPECT_EQ(s.freezingMark->position(), (Vec2{500, 483}));
    EXPECT_EQ(s.freezingMark->numberOfRunningActions(), 0);
}

// The speculum's tag is its lock: -1 ignores taps, 100 accepts them. It changes only with the
// seal, which is why the early tap must leave it at -1.
TEST_F(BubbleAndFreezing, ShotsComeAtMostEvery0_7sAndTheContactAfterTheFifthSeals) {
    EyeOperationView2& s = retina();
    playSyringe();
    EXPECT_EQ(s.speculumUpper->tag(), -1);
    tapOn(s.speculumUpper);  // not yet tappable
    EXPECT_EQ(s.speculumUpper->tag(), -1);
    pick(kFreezingProbe);
    EXPECT_TRUE(s.probeCable->isVisible());
    EXPECT_EQ(s.pickMarker->opacity(), 255);
    EXPECT_EQ(voicesSince(0).back(), "use-the-freezing-probe-where-indicated.mp3");
    const std::size_t mark = audioMark();
    // Beside the guide ring nothing; held on its centre it freezes.
    moveTip({531, 700}, kFreezingProbeGrip.tip);
    EXPECT_EQ(s.freezeCount, 0);
    double finished = 0;
    // At a move per frame, 360 moves allow six seconds, while five shots and the sealing contact
    // need about 3.5. The x alternates between 531 and 532, so the tip changes place on each pass.
    // A count of 1000 means sealed, not a thousand shots.
    for (int k = 0; k < 60 * 6 && finished == 0; ++k) {
        moveTip(Vec2{531, 546} + Vec2{static_cast<float>(k % 2), 0}, kFreezingProbeGrip.tip);
        if (s.freezeCount == 1000) {
            finished = driver.time();
        }
    }
    ASSERT_GT(finished, 0);
    const auto shots = timesOf("effect play Lasor Sound.mp3", mark);
    ASSERT_EQ(shots.size(), 5u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.7 - 1e-6);
        // A shot can be a frame late at most: 0.7 s is 42 frames, so a gap of 42 or 43 passes and
        // 44 fails.
        EXPECT_LE(shots[i] - shots[i - 1], 0.7 + 1.0 / 60 + 1e-6) << "held on the ring, it waits";
    }
    // The sixth contact also waits out the 0.7 s, but it seals without a shot sound, so the list
    // above stays at five.
    EXPECT_GE(finished - shots.back(), 0.7 - 1e-6);
    // The seal itself takes the probe from the hand; the finger is still down here and lifts only
    // afterwards.
    EXPECT_EQ(s.selectedTool, 0);
    EXPECT_EQ(s.toolIcon[kFreezingProbe]->opacity(), 252);
    EXPECT_FALSE(s.probeCable->isVisible());
    EXPECT_EQ(s.speculumUpper->tag(), 100);
    EXPECT_EQ(s.speculumLower->tag(), 100);
    release();
    step(2.6);
    EXPECT_EQ(voicesSince(mark),
              (std::vector<std::string>{"the-tear-is-now-repaired.mp3",
                                        "tap-the-speculum-to-remove-it-from-the-eye.mp3"}));
    EXPECT_EQ(s.pickMarker->opacity(), 255);
    screenshot("14-sealed");
}

// Both halves act as one: tapping the lower sets the upper's tag to 10000, and a second tap on the
// upper adds no click. The recovery starts between 5.05 and 7.55 s after the first tap.
TEST_F(BubbleAndFreezing, ATapOnEitherHalfRemovesTheSpeculumAndTheRecoveryFollows) {
    EyeOperationView2& s = retina();
    playSyringe();
    playFreezing();
    step(2.0);
    const std::size_t mark = audioMark();
    tapOn(s.speculumLower);
    EXPECT_EQ(s.speculumUpper->tag(), 10000);
    tapOn(s.speculumUpper);
    EXPECT_EQ(timesOf("effect play click.mp3", mark).size(), 1u) << "one removal";
    step(1.0);
    EXPECT_FALSE(s.speculumUpper->isVisible());
    EXPECT_FALSE(s.operatingEyeball->isVisible());
    EXPECT_TRUE(s.toolIcon[kSpeculum]->isVisible());
    EXPECT_EQ(pictureOf(s.zoomedFace), "ZoomCharecter.png");
    EXPECT_EQ(s.speculumTapMarker->tag(), 100001);
    step(4.05);
    EXPECT_EQ(voicesSince(mark).back(), "we-are-done--good-job-doctor-.mp3");
    EXPECT_FALSE(s.recoveryActive);
    step(2.5);
    EXPECT_TRUE(s.recoveryActive);
    ASSERT_NE(s.recoveryLayer, nullptr);
    EXPECT_EQ(s.recoveryLayer->localZOrder(), 50);
}

}  // namespace
}  // namespace carewynd::testing
