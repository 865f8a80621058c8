// The closing scene: the removal ring, the trocars leaving, the six staples in any order
// with each pair closing its wound, and the recovery room before the well-done screen.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "tests/procedures/laparoscopy/closing_fixture.h"
#include "ui/setting_panel.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace laparoscopy;

// Plays the closing scene from the removal ring through the stapling to the recovery room and the
// well-done screen. The fixture reaches the stapler by tapping the ring, waiting for the continue
// button and tapping that, so those steps are checked here first. Staples are tracked by the tags
// on their rings and by a counter, and a wound changes its picture when both staples of its pair
// are in. The sixth staple starts the timed passage to the recovery layer, whose own button ends
// the scene.
TEST_F(Closing, TheRemovalRingWorksOnceAndLeadsToTheContinueButtonAt10point5s) {
    V3& v = s();
    ASSERT_NE(_settLaparoscoView3, nullptr);
    EXPECT_EQ(_settLaparoscoView3->parent(), &v);
    EXPECT_EQ(v.recoveryLayer->scale(), 0);
    EXPECT_TRUE(v.removalTarget->isVisible());
    EXPECT_FALSE(v.incisionWound[2]->isVisible());
    step(1.0);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_33.png");
    const std::size_t mark = audioMark();
    tap(*v.removalTarget);
    const double tapAt = driver.time();
    EXPECT_FALSE(v.removalTarget->isVisible());
    tap(*v.removalTarget);  // a second tap does nothing
    // Long enough for the piece to travel 700 down to y 414 - 700 = -286, below the bottom edge of
    // the screen.
    step(2.6);
    EXPECT_EQ(v.gallbladderPiece->position(), (Vec2{386, 414 - 700}));
    stepUntil([&] { return pictureOf(v.instructionPanel) == "LG_PopText_34.png"; }, 4, "text 34");
    EXPECT_NEAR(driver.time() - tapAt, 5.0, 0.05);
    EXPECT_EQ(v.roundMachine[2]->position(), (Vec2{701 + 600, 735}));
    stepUntil([&] { return pictureOf(v.instructionPanel) == "LG_PopText_35.png"; }, 3, "text 35");
    EXPECT_NEAR(driver.time() - tapAt, 7.0, 0.05);
    EXPECT_EQ(v.continueStep, 4);
    stepUntil([&] { return v.continueButton->isVisible(); }, 4, "the continue button");
    // The button comes 3.5 s after text 35, which itself came 7 s after the tap.
    EXPECT_NEAR(driver.time() - tapAt, 10.5, 0.05);
    EXPECT_EQ(voicesSince(mark),
              (std::vector<std::string>{"well.mp3",
                                        "our-scopes-shows-that-everything-s-clean--we-ve-removed-"
                                        "the-gas--so-let-s-close-the-incisions.mp3"}));
    screenshot("20-closing-continue");
}

TEST_F(Closing, StaplesGoInAnyOrderAndEachPairClosesItsWound) {
    toStapler();
    V3& v = s();
    EXPECT_EQ(pictureOf(v.toolIcon[kStapler]), "Use_staple.png");
    for (std::size_t i = 1; i <= kStapleCount; ++i) {
        EXPECT_TRUE(v.stapleTarget[i]->isVisible()) << i;
    }
    // Lets the time after the pick pass before the first staple is tried.
    step(0.6);
    staple(3);
    EXPECT_EQ(v.stapleTarget[3]->tag(), V3::kStapled);
    EXPECT_TRUE(v.staplePin[3]->isVisible());
    EXPECT_EQ(logCount("Staple New ==== 3"), 1);
    staple(1);
    // Two staples are in, but 3 and 1 belong to different pairs, so no wound may close yet. A rule
    // that went by the number of staples alone would fail here.
    EXPECT_FALSE(closed(1));
    EXPECT_FALSE(closed(4));
    staple(2);
    EXPECT_TRUE(closed(4)) << "staples 1 and 2 close the wound below the navel";
    EXPECT_EQ(v.incisionWound[4]->localZOrder(), 11);
    EXPECT_FALSE(closed(1));
    // Released, the rings hide; picked again only those still empty show.
    release();
    for (std::size_t i = 1; i <= kStapleCount; ++i) {
        EXPECT_FALSE(v.stapleTarget[i]->isVisible()) << i;
    }
    EXPECT_GT(v.toolIcon[kStapler]->numberOfRunningActions(), 0);
    pick(v, kStapler);
    // Ring 4 is still empty and shows again, while ring 1 keeps its stapled tag and stays hidden.
    EXPECT_TRUE(v.stapleTarget[4]->isVisible());
    EXPECT_FALSE(v.stapleTarget[1]->isVisible());
    staple(4);
    EXPECT_TRUE(closed(1)) << "staples 3 and 4 close wound 1";
    EXPECT_EQ(v.stapleCount, 4);
}

TEST_F(Closing, TheStaplerDroppedInACornerCanBePickedUpAgain) {
    toStapler();
    expectPickableAfterCornerDrops(s(), kStapler);
}

TEST_F(Closing, OneMoveOverTwoRingsTakesBothStaples) {
    toStapler();
    V3& v = s();
    // Places 5 and 6 lie so close that the probe at either covers both rings.
    staple(5);
    // One move counted both staples, and since 5 and 6 form a pair, wound 3 closes at once.
    EXPECT_EQ(v.stapleCount, 2);
    EXPECT_TRUE(closed(3));
    EXPECT_EQ(timesOf("effect play stapler.mp3").size(), 2u);
    EXPECT_EQ(logCount("Staple New ==== 6"), 1);
}

TEST_F(Closing, TheSixthStapleOpensTheRecoveryRoomWhoseContinueLeadsToTheWellDoneScreen) {
    toStapler();
    V3& v = s();
    // Waiting in place, the recovery continue does nothing while the room is closed.
    tap(*v.recoveryContinue);
    // An accepted tap hides this button, as the end of the test shows, so its still being visible
    // means that the tap was ignored.
    EXPECT_TRUE(v.recoveryContinue->isVisible());
    pick(v, kStapler);
    double closedAt = 0;
    for (int i = 1; i <= kStapleCount; ++i) {
        // The move to place 5 also takes staple 6, so the loop must skip a ring that is already
        // stapled. Otherwise closedAt would be set again by a move that staples nothing, and the
        // delays below would be measured from the wrong moment.
        if (v.stapleTarget[static_cast<std::size_t>(i)]->tag() != V3::kStapled) {
            moveTip(kStaplePlaces[static_cast<std::size_t>(i - 1)], kStaplerTip);
            closedAt = driver.time();
            step(0.55);
        }
    }
    EXPECT_EQ(v.stapleCount, 6);
    EXPECT_EQ(pictureOf(v.instructionPanel), "LG_PopText_39.png");
    EXPECT_EQ(v.doctorBlink->opacity(), 0);
    EXPECT_EQ(v.selectedTool, 0);
    const std::size_t mark = audioMark();
    stepUntil([&] { return v.recoveryLayer->scale() > 0; }, 5, "the recovery room");
    // The 4 s run from the last staple and include the 0.55 s stepped after it; the voice follows
    // about 0.7 s after the room opens.
    EXPECT_NEAR(driver.time() - closedAt, 4.0, 0.05);
    stepUntil([&] { return !voicesSince(mark).empty(); }, 2, "the recovery voice");
    EXPECT_NEAR(driver.time() - closedAt, 4.7, 0.05);
    EXPECT_EQ(voicesSince(mark).back(), kRecoveryVoice);
    step(0.5);
    screenshot("21-closing-recovery");
    tap(*v.recoveryContinue);
    EXPECT_FALSE(v.recoveryContinue->isVisible());
    stepUntil([&] { return running() == scene_names::kWellDone; }, 2, "the well-done screen");
}

}  // namespace
}  // namespace carewynd::testing
