// Each tool aimed as a child aims it: its drawn working end (the point listed beside its
// picture) on the middle of the ring drawn on top. The wipe let go mid-spin still rubs with
// its pad, the IV tube goes in with its point on the ring even when taken up mid-pulse, the
// syringe with its needle's point on the ring, the freezing probe freezes with its cold
// point anywhere inside the guide, each bandage strip sticks with the pad on its ring, and
// the dropper's ring is drawn again on every pick.
#include <gtest/gtest.h>

#include <optional>

#include "app/scene_registry.h"
#include "play/drawn_points.h"
#include "play/top_view.h"
#include "tests/procedures/eye/eye_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace eye;

class EyeDrawnAim : public EyeTest {
  protected:
    const engine::Sprite& held(int tool) const {
        return *driver.find<GameScene>()->toolIcon[static_cast<std::size_t>(tool)];
    }
    std::optional<Vec2> drawnEnd(int tool) const {
        return headless::DrawnPoints::ofAssets().onScreen(held(tool), headless::DrawnPoint::Tip);
    }
    // Moves the finger until the held tool's drawn end is on p: the tool keeps its place
    // from the finger, so the second move lands it.
    void endTo(int tool, Vec2 p) {
        // Half the gap a move: near an edge the end outruns the finger.
        for (int k = 0; k < 30; ++k) {
            const auto end = drawnEnd(tool);
            ASSERT_TRUE(end) << "the held tool's picture names no working end";
            if ((p - *end).length() < 0.25f) {
                return;
            }
            finger = finger + (p - *end) * 0.5f;
            driver.move(finger);
        }
    }
    // The middle of what is drawn on top of the node, and half its seen width.
    std::optional<Vec2> seenCentre(const engine::Node& node) const {
        return headless::TopView(*driver.runningScene()).shownCentre(node);
    }
    float seenRadius(const engine::Node& node) const {
        const auto box = headless::TopView(*driver.runningScene()).shownBox(node);
        return box ? box->size.width / 2 : 0;
    }
};

TEST_F(EyeDrawnAim, EachBandageStripSticksWithThePadOnItsRing) {
    open(scene_names::kEye1);
    EyeOperationView& s = sedation();
    playWipe();
    playNeedle();
    playTube();
    for (std::size_t k = 1; k <= 2; ++k) {
        pick(kBandage);
        const auto ring = seenCentre(*s.bandageTarget[k]);
        ASSERT_TRUE(ring) << "ring " << k << " is not drawn";
        endTo(kBandage, *ring);
        EXPECT_TRUE(s.stripDone[k]) << "strip " << k;
        release();
        if (k == 1) {
            waitForTool(kBandage);
        }
    }
}

TEST_F(EyeDrawnAim, TheWipeLetGoMidSpinRubsWithItsDrawnPad) {
    open(scene_names::kEye1);
    EyeOperationView& s = sedation();
    waitForTool(kWipe);
    pick(kWipe);  // the first pick spins it for half a second
    step(0.2);
    release();
    pick(kWipe);  // taken up again mid-spin
    driver.move(finger);
    const auto skin = seenCentre(*s.upperSkin);
    ASSERT_TRUE(skin);
    for (int k = 0; !s.wipeDone; ++k) {
        ASSERT_LT(k, 1000) << "rubbing the skin with the drawn pad never wet it";
        endTo(kWipe, *skin + Vec2{k % 2 ? 20.0f : -20.0f, 0});
    }
    release();
}

TEST_F(EyeDrawnAim, TheTubeTakenUpMidPulseGoesInWithItsDrawnPointOnTheRing) {
    open(scene_names::kEye1);
    EyeOperationView& s = sedation();
    playWipe();
    playNeedle();
    // The tube pulses in its slot; the child takes it up as it looks smallest.
    const engine::Sprite& tube = held(kIvTube);
    stepUntil([&] { return tube.scale() < 0.91f; }, 2, "the tube at its smallest");
    pick(kIvTube);
    driver.move(finger);
    const auto ring = seenCentre(*s.ivTargetMarker);
    ASSERT_TRUE(ring);
    endTo(kIvTube, *ring);
    EXPECT_TRUE(s.tubePlaced);
}

class RetinaDrawnAim : public EyeDrawnAim {
  protected:
    RetinaDrawnAim() { open(scene_names::kEye2); }
};

TEST_F(RetinaDrawnAim, TheDroppersRingIsDrawnOnEveryPickAndTakesItsNozzle) {
    EyeOperationView2& s = retina();
    waitForTool(kDropper);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        pick(kDropper);
        driver.move(finger);
        EXPECT_GT(headless::TopView(*driver.runningScene()).shownShare(*s.pickMarker), 0.9f)
            << "pick " << attempt;
        if (attempt < 3) {
            // Let go short of the eye: the ring goes, the dropper waits where it was left.
            endTo(kDropper, {384, 400});
            release();
            EXPECT_FALSE(seenCentre(*s.pickMarker)) << "after pick " << attempt;
            step(0.5);
        }
    }
    const auto ring = seenCentre(*s.pickMarker);
    ASSERT_TRUE(ring);
    endTo(kDropper, *ring);
    EXPECT_TRUE(s.dropperPlaced);
    release();
}

class OperatingDrawnAim : public RetinaDrawnAim {
  protected:
    OperatingDrawnAim() {
        playDrops();
        playSpeculum();
        waitForTool(kSyringe);
    }
};

TEST_F(OperatingDrawnAim, TheSyringeGoesInWithItsDrawnNeedlePointOnTheRing) {
    EyeOperationView2& s = retina();
    pick(kSyringe);
    driver.move(finger);
    const auto ring = seenCentre(*s.syringeTarget);
    ASSERT_TRUE(ring);
    endTo(kSyringe, *ring);
    release();
    EXPECT_TRUE(seenCentre(*s.injectionMarker)) << "the injection's ring shows";
    EXPECT_FALSE(seenCentre(*s.syringeTarget));
}

TEST_F(OperatingDrawnAim, TheColdPointFreezesAnywhereInsideTheGuideRing) {
    EyeOperationView2& s = retina();
    playSyringe();
    pick(kFreezingProbe);
    driver.move(finger);
    stepUntil([&] { return seenCentre(*s.pickMarker).has_value(); }, 2, "the guide ring");
    const Vec2 guide = *seenCentre(*s.pickMarker);
    // Inside the drawn ring: its middle and near its edge all round (the guide bobs by
    // 11, so the edge points keep that much inside).
    const float in = seenRadius(*s.pickMarker) - 12;
    ASSERT_GT(in, 10);
    int shots = 0;
    for (const Vec2 offset : {Vec2{0, 0}, Vec2{-in, 0}, Vec2{in, 0}, Vec2{0, in}, Vec2{0, -in}}) {
        step(0.7);  // shots come at most every 0.7 s
        endTo(kFreezingProbe, guide + offset);
        EXPECT_EQ(s.freezeCount, ++shots) << "cold point at " << offset.x << ", " << offset.y;
    }
    step(0.7);
    endTo(kFreezingProbe, guide);
    EXPECT_FALSE(seenCentre(*s.pickMarker)) << "sealed: the probe goes and the guide with it";
    release();
}

}  // namespace
}  // namespace carewynd::testing
