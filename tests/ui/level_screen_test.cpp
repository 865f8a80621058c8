// The surgery selection: its music and voice, the four procedures, the home button and
// their two separate locks.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "tests/ui/menu_fixture.h"
#include "ui/level_screen.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;

// Opens the selection scene for each test, then drives it with simulated touches and frame steps.
// Results are read from the recorded audio calls, the log lines, the incoming scene and the global
// whichLevel. The row of procedures and the home button are locked separately: button 1's tag goes
// from -1 to 10 when a procedure is accepted, and the home button's opacity goes from 255 to 252
// when it is used.
class Selection : public MenuTest {
  protected:
    // The members are initialised before the body runs, so both marks lie before the scene opens
    // and its first audio calls can be checked.
    Selection() : createdMark(audioMark()), createdFrame(driver.frame()) {
        goTo(scene_names::kSelection);
    }
    // Looked up on each call, because a pointer kept from the constructor would not follow when a
    // test opens the scene again.
    Level_screen* selection() { return driver.find<Level_screen>(); }

    const std::size_t createdMark;
    const std::uint64_t createdFrame;
};

TEST_F(Selection, RestartsTheMenuMusicAtPointThreeAndSpeaksPointEightSecondsLater) {
    EXPECT_EQ(audioSince(createdMark),
              (std::vector<std::string>{"music stop", "music volume 0.3",
                                        "music play Background music.mp3 loop"}));
    EXPECT_EQ(hostCalls("host AppActivity showInterstitial"), 1);
    // Frames already spent in goTo are subtracted, so this stops 47 frames after createdFrame. The
    // next frame is the 48th, which is 0.8 s at 60 frames a second.
    driver.stepFrames(static_cast<int>(createdFrame + 47 - driver.frame()));
    EXPECT_EQ(effectPlays("lvl_select-surgery.mp3"), 0);
    driver.stepFrames(1);
    ASSERT_EQ(effectPlays("lvl_select-surgery.mp3"), 1);
    // The scene must keep this handle, since choosing a procedure stops the voice by it.
    EXPECT_EQ(selection()->effectHandle, driver.audio().calls().back().handle);
}

// button is an index into levelButton, counted from 1, and level is the value whichLevel must
// take. The two differ in each case: button 1 gives level 3.
struct Choice {
    int button;
    int level;
    const char* next;
};

// Each Choice runs as a test of its own with a newly built fixture, so the lock set by one choice
// cannot block the next.
class ProcedureChoice : public Selection, public ::testing::WithParamInterface<Choice> {};

TEST_P(ProcedureChoice, RecordsTheProcedureAndOpensItsFirstScene) {
    const Choice c = GetParam();
    // Goes past the 0.8 s mark, so that a voice is sounding and there is a handle to stop.
    driver.stepSeconds(1);
    const engine::EffectHandle voice = selection()->effectHandle;
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(whichLevel, 0);
    const std::size_t mark = audioMark();
    engine::Sprite* button = selection()->levelButton[static_cast<std::size_t>(c.button)];
    const Vec2 at = centreOf(button);
    tapOn(button);
    EXPECT_EQ(whichLevel, c.level);
    // Button 1 carries the lock for the whole row, whichever button was tapped.
    EXPECT_EQ(selection()->levelButton[1]->tag(), 10);
    EXPECT_EQ(incoming(), c.next);
    const auto lines = audioSince(mark);
    ASSERT_GE(lines.size(), 2u);
    // The voice has to stop before the click plays.
    EXPECT_EQ(lines[0], "effect stop " + std::to_string(voice));
    EXPECT_EQ(lines[1].rfind("effect play click.mp3", 0), 0u);
    char expected[64];
    // The format rounds to whole numbers, so a touch at (216, 624) gives "POSX*216,POSY*624". The
    // [1] is the count of touches so far.
    std::snprintf(expected, sizeof expected, "abc_words_posi[1]= Vec2(POSX*%2.0f,POSY*%2.0f)",
                  static_cast<double>(at.x), static_cast<double>(at.y));
    EXPECT_EQ(driver.log().back(), expected);
    finishFade();
    EXPECT_EQ(running(), c.next);
}

INSTANTIATE_TEST_SUITE_P(EachButton, ProcedureChoice,
                         ::testing::Values(Choice{1, 3, scene_names::kIntroduction},
                                           Choice{2, 4, scene_names::kIntroduction},
                                           Choice{3, 2, scene_names::kIntroduction},
                                           Choice{4, 1, scene_names::kLaser}));

TEST_F(Selection, ButtonsSitWhereTheRowsAre) {
    const Vec2 expected[] = {{216, 624}, {580, 624}, {222, 228}, {581, 228}};
    for (std::size_t i = 1; i <= 4; ++i) {
        // The expected array starts at 0 while the buttons start at 1.
        EXPECT_EQ(selection()->levelButton[i]->position(), expected[i - 1]) << i;
        EXPECT_EQ(selection()->levelButton[i]->localZOrder(), 2);
    }
    EXPECT_EQ(selection()->homeButton->position(), (Vec2{60, 880}));
    EXPECT_EQ(selection()->homeButton->localZOrder(), 1000);
}

TEST_F(Selection, AChosenProcedureLocksTheWholeRow) {
    auto* s = selection();
    tapOn(s->levelButton[1]);
    tapOn(s->levelButton[2]);
    tapOn(s->levelButton[1]);
    // Button 2 would have set 4, so 3 shows that its tap was refused.
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(effectPlays("click.mp3"), 1);
    EXPECT_EQ(std::count(created.begin(), created.end(), scene_names::kIntroduction), 1);
    // Each touch still writes its line.
    EXPECT_EQ(driver.log().back().rfind("abc_words_posi[3]=", 0), 0u);
}

TEST_F(Selection, TheHomeButtonStaysOpenAfterAProcedureIsChosen) {
    auto* s = selection();
    tapOn(s->levelButton[4]);
    ASSERT_EQ(incoming(), scene_names::kLaser);
    EXPECT_EQ(s->homeButton->opacity(), 255);
    tapOn(s->homeButton);
    EXPECT_EQ(s->homeButton->opacity(), 252);
    // The home button takes over from the procedure scene that was already on its way in.
    EXPECT_EQ(incoming(), scene_names::kTitle);
    EXPECT_EQ(effectPlays("click.mp3"), 2);
}

TEST_F(Selection, TheHomeButtonWorksOnceAndLeavesTheRowOpen) {
    auto* s = selection();
    tapOn(s->homeButton);
    EXPECT_EQ(s->homeButton->opacity(), 252);
    EXPECT_EQ(incoming(), scene_names::kTitle);
    tapOn(s->homeButton);
    EXPECT_EQ(effectPlays("click.mp3"), 1);
    // One title scene was made at launch and one by the first home tap; a third would mean the
    // second tap got through.
    EXPECT_EQ(std::count(created.begin(), created.end(), scene_names::kTitle), 2);
    tapOn(s->levelButton[3]);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(incoming(), scene_names::kIntroduction);
}

TEST_F(Selection, HomeReactsWhereATouchBeginsAndAProcedureWhereItIsLifted) {
    auto* s = selection();
    driver.down(kEmptySpot);
    driver.move(centreOf(s->homeButton));
    driver.up(centreOf(s->homeButton));
    // The finger only slid onto the button, and home looks at where the touch began.
    EXPECT_EQ(incoming(), "");
    EXPECT_EQ(s->homeButton->opacity(), 255);

    // The same slide onto a procedure does choose it, because the lift point decides there.
    driver.down(kEmptySpot);
    driver.move(centreOf(s->levelButton[2]));
    driver.up(centreOf(s->levelButton[2]));
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(incoming(), scene_names::kIntroduction);

    // No lift is sent, so the press alone must have opened the title.
    driver.down(centreOf(s->homeButton));
    EXPECT_EQ(incoming(), scene_names::kTitle) << "accepted at the touch's start";
}

TEST_F(Selection, AProcedureTouchStartedOnAButtonAndLiftedElsewhereChoosesNothing) {
    auto* s = selection();
    driver.down(centreOf(s->levelButton[1]));
    driver.up(kEmptySpot);
    EXPECT_EQ(whichLevel, 0);
    EXPECT_EQ(s->levelButton[1]->tag(), -1);
    EXPECT_EQ(incoming(), "");
}

TEST_F(Selection, ACancelledTouchChoosesNothingAndWritesNoLine) {
    auto* s = selection();
    // A lifted touch adds a log line, so an unchanged count shows that the cancel was not handled
    // as a lift.
    const std::size_t lines = driver.log().size();
    driver.down(centreOf(s->levelButton[1]));
    driver.cancel(centreOf(s->levelButton[1]));
    EXPECT_EQ(whichLevel, 0);
    EXPECT_EQ(incoming(), "");
    EXPECT_EQ(driver.log().size(), lines);
    // The next touch is a new one and works.
    tapOn(s->levelButton[1]);
    EXPECT_EQ(whichLevel, 3);
}

TEST_F(Selection, WhichLevelKeepsItsValueUntilAProcedureIsAccepted) {
    // A value other than the initial 0, so that a reset on opening the scene would be noticed.
    whichLevel = 2;
    goTo(scene_names::kSelection);
    tapOn(selection()->homeButton);
    driver.tap(kEmptySpot);
    EXPECT_EQ(whichLevel, 2);
}

TEST_F(Selection, EachVisitRestartsTheMusicAndTheVoice) {
    openIntroduction(4);
    const std::size_t mark = audioMark();
    driver.keyBack();
    finishFade();
    ASSERT_EQ(running(), scene_names::kSelection);
    driver.stepSeconds(0.8);
    const auto lines = audioSince(mark);
    const std::vector<std::string> start{"effect stopall", "music stop", "music volume 0.3",
                                         "music play Background music.mp3 loop"};
    // Must stop the test on failure, as the iterator range below would run past the end of a
    // shorter list.
    ASSERT_GE(lines.size(), start.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), start);
    EXPECT_EQ(lines.back().rfind("effect play lvl_select-surgery.mp3", 0), 0u);
}

}  // namespace
}  // namespace carewynd::testing
