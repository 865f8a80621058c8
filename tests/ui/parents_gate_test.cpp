// The parents' gate on the title screen and the parents' corner behind it: what counts
// as an answer, the wait after a wrong one, Back, and the sound levels a parent sets.
#include <gtest/gtest.h>

#include <string>

#include "app/player_store.h"
#include "app/scene_registry.h"
#include "engine/host/host.h"
#include "tests/ui/menu_fixture.h"
#include "ui/main_screen.h"
#include "ui/parents_corner.h"
#include "ui/parents_gate.h"

namespace carewynd::testing {
namespace {

using ParentsGateTest = MenuTest;
using engine::Vec2;

// The number drawn on an answer: its digit pictures, left to right.
int drawnNumber(const engine::Node* node) {
    std::string digits;
    for (const auto& child : node->children()) {
        for (const auto& glyph : child->children()) {
            const std::string picture = pictureOf(glyph.get());
            if (picture.rfind("Gate_digit_", 0) == 0) {
                digits += picture[11];
            }
        }
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

class Gate : public ParentsGateTest {
  protected:
    MainScreen* title() { return driver.find<MainScreen>(); }
    ParentsGate* gate() { return title()->gate; }
    // The answer drawn with the sum's value, or one drawn with another.
    engine::Sprite* answer(bool right) {
        for (engine::Sprite* button : gate()->answerButtons) {
            if ((drawnNumber(button) == gate()->first + gate()->second) == right) {
                return button;
            }
        }
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer is drawn";
        return gate()->answerButtons[0];
    }
    void openWith(const engine::Sprite* button) {
        tapOn(button);
        ASSERT_TRUE(gate()->isOpen());
        driver.stepSeconds(1.2);  // a grown-up reads the sum
    }
    int pages() { return hostCalls("url " + engine::host().storeAddress()); }
};

TEST_F(Gate, MoreGamesAsksASumAndOnlyTheRightAnswerOpensTheStorePage) {
    driver.stepSeconds(2);
    const std::size_t lines = driver.log().size();
    openWith(title()->moreGamesButton);
    EXPECT_EQ(effectPlays("Click.mp3"), 1);
    EXPECT_EQ(pages(), 0);
    // Three different answers, one of them the sum.
    const auto& drawn = gate()->answerButtons;
    EXPECT_NE(drawnNumber(drawn[0]), drawnNumber(drawn[1]));
    EXPECT_NE(drawnNumber(drawn[1]), drawnNumber(drawn[2]));
    EXPECT_NE(drawnNumber(drawn[0]), drawnNumber(drawn[2]));
    tapOn(answer(true));
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(driver.log().size(), lines);  // no touch line for the store page
    EXPECT_EQ(incoming(), "");
}

TEST_F(Gate, AWrongAnswerClosesItAndTheNextTryWaitsThreeSeconds) {
    driver.stepSeconds(2);
    openWith(title()->moreGamesButton);
    tapOn(answer(false));
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_EQ(pages(), 0);
    driver.stepSeconds(2.9);
    tapOn(title()->parentsButton);
    EXPECT_FALSE(gate()->isOpen());
    driver.stepSeconds(0.2);
    tapOn(title()->parentsButton);
    ASSERT_TRUE(gate()->isOpen());
}

TEST_F(Gate, QuickTapsAndSeveralFingersAreNoAnswer) {
    driver.stepSeconds(2);
    tapOn(title()->moreGamesButton);
    // Before the sum could be read.
    driver.stepSeconds(0.5);
    tapOn(answer(true));
    EXPECT_TRUE(gate()->isOpen());
    EXPECT_EQ(pages(), 0);
    // Each tap starts the calm again.
    driver.stepSeconds(0.9);
    tapOn(answer(true));
    EXPECT_TRUE(gate()->isOpen());
    // Two fingers, one on the right answer.
    driver.stepSeconds(1.2);
    ASSERT_TRUE(gate()->isReady());
    driver.downSet({centreOf(answer(true)), centreOf(answer(false))});
    driver.upSet({centreOf(answer(true)), centreOf(answer(false))});
    EXPECT_TRUE(gate()->isOpen());
    // A second finger landing while the first presses the right answer.
    driver.stepSeconds(1.2);
    driver.down(centreOf(answer(true)), 0);
    driver.down(kEmptySpot, 1);
    driver.up(kEmptySpot, 1);
    driver.up(centreOf(answer(true)), 0);
    EXPECT_TRUE(gate()->isOpen());
    EXPECT_EQ(pages(), 0);
    // The title under the gate never saw these touches.
    EXPECT_EQ(incoming(), "");
}

TEST_F(Gate, BackAndTheCloseButtonShutItWithoutAWaitAndTheTitleStays) {
    driver.stepSeconds(2);
    openWith(title()->parentsButton);
    driver.keyBack();
    driver.stepFrames(1);
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_EQ(running(), scene_names::kTitle);
    EXPECT_FALSE(driver.ended());
    openWith(title()->parentsButton);
    tapOn(gate()->closeButton);
    EXPECT_FALSE(gate()->isOpen());
    // Not a try: it opens again at once.
    openWith(title()->parentsButton);
    EXPECT_TRUE(gate()->isOpen());
}

TEST_F(Gate, TheCornersLevelsSilenceTheMusicAndEveryEffectThroughTheScenesOwnVolumes) {
    driver.stepSeconds(2);
    openWith(title()->parentsButton);
    tapOn(answer(true));
    finishFade();
    ASSERT_EQ(running(), scene_names::kParentsCorner);
    auto* corner = driver.find<ParentsCorner>();
    tapOn(corner->musicSteps[0]);
    EXPECT_EQ(pictureOf(corner->musicSteps[0]), "PC_level_0_on.png");
    EXPECT_EQ(pictureOf(corner->musicSteps[4]), "PC_level_4.png");
    EXPECT_EQ(driver.audio().heardMusicVolume(), 0);
    EXPECT_GT(driver.audio().effectLevel(), 0);
    tapOn(corner->voiceSteps[0]);
    EXPECT_EQ(driver.audio().effectLevel(), 0);
    EXPECT_EQ(playerStore().record().musicStep, 0);

    // Home, Play and a procedure: every scene sets its own music volume, none is heard.
    tapOn(corner->homeButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kTitle);
    driver.stepSeconds(2);
    tapOn(title()->playButton);
    for (int frame = 0; frame < 240; ++frame) {
        driver.stepFrames(1);
        ASSERT_EQ(driver.audio().heardMusicVolume(), 0) << frame;
    }
    EXPECT_EQ(running(), scene_names::kSelection);
    EXPECT_GT(driver.audio().musicVolume(), 0);  // the scene's own volume stands beneath
    EXPECT_EQ(driver.audio().effectLevel(), 0);
}

TEST_F(Gate, StartingTheStickersAgainAsksOnceMore) {
    playerStore().giveSticker("laser");
    driver.stepSeconds(2);
    openWith(title()->parentsButton);
    tapOn(answer(true));
    finishFade();
    auto* corner = driver.find<ParentsCorner>();
    EXPECT_EQ(corner->stickers[3]->opacity(), 255);  // the laser, last as on the selection
    EXPECT_LT(corner->stickers[0]->opacity(), 255);
    tapOn(corner->stickersAgainButton);
    EXPECT_EQ(playerStore().record().stickers.size(), 1u);
    ASSERT_TRUE(corner->noButton->isVisible());
    tapOn(corner->noButton);
    EXPECT_EQ(playerStore().record().stickers.size(), 1u);
    tapOn(corner->stickersAgainButton);
    tapOn(corner->yesButton);
    EXPECT_TRUE(playerStore().record().stickers.empty());
    EXPECT_LT(corner->stickers[3]->opacity(), 255);
}

}  // namespace
}  // namespace carewynd::testing
