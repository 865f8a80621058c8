// The laser fired target by target, the burn marks, the end of the laser, and the ice bag
// cooling the redness before the well-done screen.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/game_scene_reach.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/particles/particle_system.h"
#include "play/top_view.h"
#include "procedures/laser/laser_tables.h"
#include "tests/procedures/laser/laser_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laser;

// Plays the last two stages of the laser scene by touches, the firing of the laser and the cooling
// with the ice bag, and reads the result from the scene's own sprites and from the recorded audio.
// SetUp stops at the ointment, so a test first calls openLaser or toIceBag to get further. Targets
// and burn marks are indexed from 1 in the scene, while the table of target positions starts at 0:
// target 2 lies at kLaserTargets[1]. A target that was shot carries the tag kFired.
constexpr int kFired = 1000;

class Treatment : public LaserTest {
  protected:
    void SetUp() override { playToOintment(); }
    // Rubs the ointment past 100 dabs; the move that ends the step leaves the probe (at
    // the ointment's double scale) with its centre at lastTip. Then the overlay is played.
    void openLaser(Vec2 lastTip = {400, 950}) {
        pick(kOintment);
        rubOintmentPast100();
        // Has to stay the last move before the release: the probe rests where this leaves it, and
        // a laser picked up and let go without moving fires from there.
        moveTip(lastTip, kOintmentTip);
        ASSERT_TRUE(scene().ointmentDone);
        release();
        waitForTool(kLaser);
        playOverlay();
    }
    void toIceBag() {
        openLaser();
        playLaser();
        waitForTool(kIceBag);
    }
    // The ice bag moved a little every frame over the back until done() holds.
    void rubUntil(const std::function<bool()>& done, double seconds) {
        // The condition is checked before each move, so one that already holds moves nothing. With
        // 30 seconds the loop gives up after 1800 moves; the failed assertion leaves only this
        // helper, and the calling test runs on. The x swings between 400 and 435 in steps of 5.
        for (int k = 0; !done(); ++k) {
            ASSERT_LT(k, static_cast<int>(seconds * 60)) << "rubbed in vain";
            moveTip({400.0f + static_cast<float>(k % 8) * 5, 500}, {0, 0});
        }
    }
    // True when every target not yet fired is visible; fired ones are skipped, so it also holds
    // once all are fired. A false result proves only that at least one unfired target is hidden.
    bool targetsShown() {
        for (int i = 1; i <= kLaserTargetCount; ++i) {
            const engine::Sprite* t = scene().laserTarget[static_cast<std::size_t>(i)];
            if (t->tag() != kFired && !t->isVisible()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(Treatment, AReleaseWithoutAMoveFiresWhereTheLastStepLeftTheProbeAtTheLowerTarget) {
    // Between targets 11 (36, 570) and 12 (136, 570): the ointment's 96 box covers both.
    openLaser({86, 570});
    // The tip's box is 96 wide around x 86, so it spans 38 to 134 and stops 2 short of both target
    // centres. It is the width of the rings that makes it meet both.
    LaserHairTrans& s = scene();
    pick(kLaser);
    EXPECT_TRUE(targetsShown());
    EXPECT_EQ(s.mainInstructionStep, 19);
    release();
    // Two targets are under the tip, yet one release counts one shot and marks one target, the one
    // with the lower number.
    EXPECT_EQ(s.laserShots, 1);
    EXPECT_EQ(s.laserTarget[11]->tag(), kFired);
    EXPECT_NE(s.laserTarget[12]->tag(), kFired);
    // A shot hides the unfired targets too, not just the one it hit.
    for (int i = 1; i <= kLaserTargetCount; ++i) {
        EXPECT_FALSE(s.laserTarget[static_cast<std::size_t>(i)]->isVisible()) << i;
    }
}

TEST_F(Treatment, AFingerRestingOnTheBackLeavesTheLaserWithTheFingerThatTookIt) {
    using engine::TouchPhase;
    openLaser();
    LaserHairTrans& s = scene();
    const Vec2 resting{300, 150};
    driver.touchSet(TouchPhase::Began, {resting}, {0});
    finger = s.toolIcon[kLaser]->boundingBox().center();
    driver.touchSet(TouchPhase::Began, {finger}, {1});
    ASSERT_EQ(s.selectedTool, kLaser);
    // Works back from the tip to the finger: the probe sits at the finger plus kLaserTip, so this
    // finger point puts it exactly on target 1.
    finger = fingerForTip(kLaserTargets[0], kLaserTip);
    // The resting finger comes first in the set. Were the laser to follow the first touch instead
    // of the one that took it, the probe would miss the target in the next check.
    driver.touchSet(TouchPhase::Moved, {resting, finger}, {0, 1});
    EXPECT_EQ(s.probeSprite->position(), kLaserTargets[0]);
    // The resting finger lifting neither lets the laser go nor fires it.
    driver.touchSet(TouchPhase::Ended, {resting}, {0});
    EXPECT_EQ(s.selectedTool, kLaser);
    EXPECT_EQ(s.laserShots, 0);
    driver.touchSet(TouchPhase::Ended, {finger}, {1});
    EXPECT_EQ(s.laserShots, 1);
}

TEST_F(Treatment, AReleaseOverNoTargetFiresNothingAndTheLaserPulsesWhereItWasLetGo) {
    openLaser();
    LaserHairTrans& s = scene();
    pick(kLaser);
    moveTip({500, 950}, kLaserTip);
    release();
    EXPECT_EQ(s.laserShots, 0);
    // The probe less kLaserTip gives the finger, and adding kLaserHeld gives the place of the held
    // picture.
    EXPECT_TRUE(targetsShown());
    // Where it was let go: its tip where the probe was.
    EXPECT_EQ(s.toolIcon[kLaser]->position(), s.probeSprite->position() - kLaserTip + kLaserHeld);
    EXPECT_TRUE(isInputGateOpen());
    step(2.0);
    // Two seconds on, an action still runs on the laser, so the pulse is not a short one that ends
    // by itself.
    EXPECT_GT(s.toolIcon[kLaser]->numberOfRunningActions(), 0);
}

TEST_F(Treatment, TheWaterTubeHangsFromTheLasersDrawnBackAndTheCaptionReadsThroughIt) {
    openLaser();
    LaserHairTrans& s = scene();
    pick(kLaser);
    finger = {420, 300};  // low, the tube hanging across the panel
    driver.move(finger);
    driver.stepFrames(1);
    ASSERT_TRUE(s.waterTube->isVisible());
    // Built after the frame has been stepped, so that it sees the laser and the tube where the
    // move has put them.
    const headless::TopView view(*driver.runningScene());
    // Where the tube is fastened, the laser itself is drawn close by.
    const Vec2 fastened = s.waterTube->parent()->convertToWorldSpace(s.waterTube->position());
    bool laserThere = false;
    // Samples a 7 by 7 grid, up to 12 each way around the fastening point. One sample with the
    // laser on top is enough, as the tube may be fastened just off its drawn edge.
    for (float dx = -12; dx <= 12; dx += 4) {
        for (float dy = -12; dy <= 12; dy += 4) {
            laserThere |= view.topAt(fastened + Vec2{dx, dy}) == s.toolIcon[kLaser];
        }
    }
    EXPECT_TRUE(laserThere) << "the tube starts beside the laser";
    EXPECT_EQ(view.topPixels(*s.waterTube), 0) << "see-through: it covers nothing";
}

TEST_F(Treatment, ATargetIsDrawnWideEnoughToSeeAndWhollyWithinTheLaserTipsReach) {
    openLaser();
    // Target 14 (430, 570), clear of the tool bar, the panel and the held laser: what the
    // picking shows around it, against the bare back before.
    const Vec2 centre = kLaserTargets[13];
    constexpr int kAround = 60;
    const auto around = [&](const engine::Framebuffer& frame) {
        std::vector<engine::Color4B> pixels;
        // Collects a square of 121 by 121 pixels, row by row from the bottom. Frame rows count
        // from the top while scene y counts from the bottom, hence the flip: in a frame 1024 high,
        // y 570 is row 453.
        for (int y = -kAround; y <= kAround; ++y) {
            for (int x = -kAround; x <= kAround; ++x) {
                pixels.push_back(frame.pixel(static_cast<int>(centre.x) + x,
                                             frame.height() - 1 - static_cast<int>(centre.y) - y));
            }
        }
        return pixels;
    };
    // Must be taken before the pick, which shows the rings; the comparison needs the same back
    // without them.
    const std::vector<engine::Color4B> bare = around(driver.screenshot());
    pick(kLaser);
    ASSERT_TRUE(scene().laserTarget[14]->isVisible());
    const std::vector<engine::Color4B> shown = around(driver.screenshot());
    int drawn = 0;
    float farthest = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& a = shown[i];
        const auto& b = bare[i];
        // Sums the change over the three colour channels; a pixel counts as drawn above 24, so
        // faint differences are ignored.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) {
            ++drawn;
            // Turns the index back into an offset from the centre, in the order the pixels were
            // collected: index 0 is (-60, -60), and index 7320, which is 60 * 121 + 60, is (0, 0).
            const Vec2 offset{
                static_cast<float>(static_cast<int>(i) % (2 * kAround + 1) - kAround),
                static_cast<float>(static_cast<int>(i) / (2 * kAround + 1) - kAround)};
            farthest = std::max(farthest, offset.length());
        }
    }
    screenshot("09-laser-targets");
    // A disc 56 across covers about 3.14 * 28 * 28 = 2463 pixels, so the bound is just below that.
    EXPECT_GE(drawn, 2460) << "drawn smaller than 56 across";
    // The tip's box meets the ring's within 44 each way: all that is drawn can be aimed at.
    EXPECT_LE(farthest, 44) << "drawn beyond the laser tip's reach";
}

TEST_F(Treatment, AShotClosesTheGateForAMomentRecoilsFlashesAndLeavesAMark) {
    openLaser();
    LaserHairTrans& s = scene();
    const std::size_t mark = audioMark();
    pick(kLaser);
    moveTip(kLaserTargets[1], kLaserTip);  // target 2
    release();
    EXPECT_EQ(s.laserShots, 1);
    EXPECT_EQ(s.lastTarget, 2);
    EXPECT_EQ(s.selectedTool, 0);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(timesOf("effect play Lasor Sound.mp3", mark).size(), 1u);
    driver.keyBack();  // ignored while the gate is closed
    driver.stepFrames(5);
    // Checked while the recoil is on; half a second later the rotation is back at 0 and the gate
    // open again.
    EXPECT_NEAR(s.toolIcon[kLaser]->rotation(), -10, 1e-4);
    EXPECT_TRUE(s.laserFlash->isVisible());
    // Marks are numbered by shot, not by target: the first shot uses laserDot[1] although it hit
    // target 2.
    EXPECT_EQ(s.laserDot[1]->position(), kLaserTargets[1]);
    EXPECT_EQ(s.laserDot[1]->scale(), 2);
    EXPECT_EQ(s.laserDot[1]->opacity(), 180);
    screenshot("13-first-shot");
    step(0.5);
    EXPECT_TRUE(isInputGateOpen());
    EXPECT_EQ(s.toolIcon[kLaser]->rotation(), 0);
    EXPECT_FALSE(s.laserFlash->isVisible());
    EXPECT_EQ(running(), scene_names::kLaser);
    EXPECT_FALSE(targetsShown()) << "hidden until the next pick-up";
    pick(kLaser);
    EXPECT_TRUE(targetsShown());
    EXPECT_FALSE(s.laserTarget[2]->isVisible());
}

TEST_F(Treatment, BurnMarksAtTheRimAreHalfTheSize) {
    openLaser();
    LaserHairTrans& s = scene();
    const std::pair<int, float> marks[] = {{1, 1},  {2, 2},  {4, 1},  {5, 1},  {10, 1},
                                           {11, 1}, {14, 2}, {16, 1}, {17, 1}, {22, 1},
                                           {23, 2}, {27, 1}, {31, 1}, {33, 2}, {34, 1}};
    // The fifth shot, at target 10, shows both numberings: its mark is laserDot[5], its place
    // kLaserTargets[9].
    for (const auto& [target, scale] : marks) {
        shoot(target);
        ASSERT_EQ(s.lastTarget, target);
        const engine::Sprite* burn = s.laserDot[static_cast<std::size_t>(s.laserShots)];
        EXPECT_EQ(burn->position(), kLaserTargets[static_cast<std::size_t>(target - 1)]);
        EXPECT_EQ(burn->scale(), scale) << "target " << target;
    }
}

TEST_F(Treatment, ThirtyFourShotsTurnTheBackRedAndBringTheIceBag20sLater) {
    openLaser();
    LaserHairTrans& s = scene();
    const std::size_t mark = audioMark();
    playLaser();
    ASSERT_TRUE(s.laserDone);
    screenshot("14-lasered");
    const auto perfect = timesOf("music play perfect.mp3", mark);
    ASSERT_EQ(perfect.size(), 1u);
    // The start of this voice is the zero point for all the delays below.
    const double done = perfect[0];
    EXPECT_EQ(s.toolIcon[kLaser]->opacity(), 250);
    EXPECT_LT(s.toolIcon[kLaser]->position().x, -1000);
    EXPECT_FALSE(s.waterTube->isVisible());
    EXPECT_FALSE(s.treatmentOutline->isVisible());
    EXPECT_FALSE(s.shavedSkin->isVisible());
    step(3.0);
    EXPECT_EQ(s.laserRedness->opacity(), 160);
    EXPECT_EQ(s.laserDot[34]->opacity(), 0);

    waitForTool(kIceBag);
    EXPECT_NEAR(driver.time() - done, 20.0, 1e-6);
    // The last voice starts half a second after the ice bag arrives, so the list of voices is
    // complete only after this step.
    step(0.5);
    EXPECT_EQ(pictureOf(s.instructionPanel), "LaserView_popUp_23.png");
    EXPECT_EQ(voicesSince(mark),
              (std::vector<std::string>{
                  "perfect.mp3", "after-the-procedure-has-been-completed-paragraph.mp3",
                  "immediately-after-the-treatment-we-can-apply-cold-compresses--paragraph.mp3",
                  "pick-the-ice-bag-and-apply-it-to-the-treated-area.mp3"}));
    EXPECT_NEAR(timesOf("music play after-the", mark)[0] - done, 2.5, 1e-6);
    EXPECT_NEAR(timesOf("music play immediately", mark)[0] - done, 12.5, 1e-6);
    EXPECT_NEAR(timesOf("music play pick-the-ice", mark)[0] - done, 20.5, 1e-6);
}

TEST_F(Treatment, TheRednessFallsByAtMostOneStepPer0_05sOfRubbing) {
    toIceBag();
    LaserHairTrans& s = scene();
    step(1.0);
    pick(kIceBag);
    EXPECT_TRUE(s.iceSteam->isVisible());
    step(1.0);  // held still
    EXPECT_EQ(s.laserRedness->opacity(), 160);
    // 180 moves at 60 frames a second are 3 seconds, which allows at most 3.0 / 0.05 = 60 steps of
    // opacity. The x alternates between 400 and 405 so that every move really changes the place.
    for (int k = 0; k < 180; ++k) {
        moveTip({400.0f + static_cast<float>(k % 2) * 5, 500}, {0, 0});
    }
    const int fallen = 160 - s.laserRedness->opacity();
    EXPECT_GT(fallen, 0);
    EXPECT_LE(fallen, 3.0 / 0.05);
    screenshot("15-cooling");
}

TEST_F(Treatment, CoolingEndsWithinARubSoundAndTheWellDoneScreenFollows3sLater) {
    toIceBag();
    LaserHairTrans& s = scene();
    pick(kIceBag);
    const std::size_t mark = audioMark();
    // The scene itself drops the ice bag when the redness is gone, with the finger still down;
    // that is why the release comes only after the checks.
    rubUntil([&] { return s.selectedTool == 0; }, 30);
    const double done = driver.time();
    EXPECT_LT(done - timesOf("effect play towel rub.mp3", mark).back(), 1.5);
    EXPECT_EQ(s.laserRedness->opacity(), 0);
    EXPECT_EQ(s.laserRedness->position(), (Vec2{15000, 15000}));
    EXPECT_EQ(s.toolIcon[kIceBag]->position(), (Vec2{15000, 15000}));
    release();
    stepUntil([&] { return running() == scene_names::kWellDone; }, 5, "the well-done screen");
    // The screen is running 3.5 seconds after the cooling ends, give or take two frames.
    EXPECT_NEAR(driver.time() - done, 3.0 + 0.5, 2.0 / 60);
    EXPECT_NEAR(timesOf("effect play completion.mp3", mark).back() - done, 0.5, 1e-6);
}

TEST_F(Treatment, BackDuringTheLast3sLeadsToTheSelectionInstead) {
    toIceBag();
    LaserHairTrans& s = scene();
    pick(kIceBag);
    rubUntil([&] { return s.selectedTool == 0; }, 30);
    release();
    step(2.8);
    driver.keyBack();  // its fade is still running when the 3 s are up
    // Long enough to pass the moment when the well-done screen would have come, so a late change
    // of scene would show here.
    step(2.0);
    EXPECT_EQ(running(), scene_names::kSelection);
}

}  // namespace
}  // namespace carewynd::testing
