// The well-done screen: figure and voice by procedure, replay and back to the selection.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "tests/ui/menu_fixture.h"
#include "ui/well_done_pop_up_view.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;

// Checks the screen that closes a procedure: which figure and voice a level gets, where replay
// leads and how the two buttons behave. The fixture's open sets the level, changes the scene,
// marks the audio trace and steps the fade, so each test starts 0.5 s after the scene was created.
// The rows of kEndings drive the tests that depend on the level; the others choose a level
// themselves.
struct Ending {
    int level;
    const char* figure;
    const char* blink;
    Vec2 blinkAt;
    const char* voice;
    const char* replay;  // "" for no scene change
};

// Level 3 alone has its own figure and voice. Replay goes straight to the procedure for level 1,
// through the introduction for levels 2 to 4, and nowhere for level 0.
const Ending kEndings[] = {
    {0, "WD_Welldone_2.png", "_Doctor-Eyeblink.png", {204, 496}, "well-done-.mp3", ""},
    {1,
     "WD_Welldone_2.png",
     "_Doctor-Eyeblink.png",
     {204, 496},
     "well-done-.mp3",
     scene_names::kLaser},
    {2,
     "WD_Welldone_2.png",
     "_Doctor-Eyeblink.png",
     {204, 496},
     "well-done-.mp3",
     scene_names::kIntroduction},
    {3,
     "Girl-Weldone.png",
     "Well_Girleyeblink.png",
     {207, 479},
     "well-doneFemale.mp3",
     scene_names::kIntroduction},
    {4,
     "WD_Welldone_2.png",
     "_Doctor-Eyeblink.png",
     {204, 496},
     "well-done-.mp3",
     scene_names::kIntroduction},
};

class WellDone : public MenuTest, public ::testing::WithParamInterface<Ending> {
  protected:
    // Opened as a procedure's last scene opens it.
    void open(int level) {
        whichLevel = level;
        replaceSceneWith(scene_names::kWellDone);
        // Taken before the fade is stepped, so a sound made too early, during the fade, is not
        // missed.
        mark = audioMark();
        finishFade();
    }
    WellDonePopUpView* view() { return driver.find<WellDonePopUpView>(); }

    std::size_t mark = 0;
};

TEST_P(WellDone, ShowsTheFigureAndSpeaksOneSecondAfterCreation) {
    const Ending e = GetParam();
    open(e.level);
    auto* v = view();
    EXPECT_EQ(pictureOf(v->middlePicture), e.figure);
    EXPECT_EQ(pictureOf(v->figureBlink), e.blink);
    EXPECT_EQ(v->figureBlink->parent(), v->middlePicture);
    EXPECT_EQ(v->figureBlink->position(), e.blinkAt);
    EXPECT_EQ(v->figureBlink->localZOrder(), 10);
    EXPECT_FALSE(v->figureBlink->isVisible());
    EXPECT_EQ(pictureOf(v->heading), "WD_Welldone_1.png");
    EXPECT_EQ(pictureOf(v->replayButton), "WD_Welldone_3.png");
    EXPECT_EQ(pictureOf(v->selectionButton), "WD_Welldone_4.png");
    // The 30 frames of the fade and these 29 make 59 since creation, the last silent frame; the
    // next one completes the second.
    driver.stepFrames(60 - 30 - 1);
    EXPECT_EQ(audioSince(mark), std::vector<std::string>{});
    driver.stepFrames(1);
    EXPECT_EQ(audioSince(mark),
              (std::vector<std::string>{"music stop", "music volume 1",
                                        std::string("music play ") + e.voice + " once"}));
    EXPECT_EQ(whichLevel, e.level) << "the screen only reads it";
}

TEST_P(WellDone, ReplayStartsTheSameProcedureAgain) {
    const Ending e = GetParam();
    open(e.level);
    const std::size_t before = audioMark();
    // The screen is 0.5 s old here, so its voice has not started and cannot add lines to the
    // trace.
    tapOn(view()->replayButton);
    EXPECT_EQ(view()->replayButton->opacity(), 252);
    const auto lines = audioSince(before);
    // Unlike continue on the introduction, replay leaves the music channel alone: the effects are
    // stopped and then the click is played, so that it is not stopped with them.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "effect stopall");
    EXPECT_EQ(lines[1].rfind("effect play click.mp3", 0), 0u);
    EXPECT_EQ(incoming(), e.replay);
    finishFade();
    // For level 0 no fade was started, so the well-done screen is still running after the same 30
    // frames.
    EXPECT_EQ(running(), *e.replay ? e.replay : scene_names::kWellDone);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, WellDone, ::testing::ValuesIn(kEndings),
                         [](const auto& row) { return std::to_string(row.param.level); });

// Tests declared with TEST_F have no row, so here and below the level is given to open directly
// and GetParam must not be called.
TEST_F(WellDone, EachButtonWorksOnceAndTheOtherStillWorksDuringTheFade) {
    open(1);
    auto* v = view();
    tapOn(v->replayButton);
    // The second tap meets a button that has already been used: the click count stays at 1
    // although its scene is still there.
    tapOn(v->replayButton);
    EXPECT_EQ(effectPlays("click.mp3"), 1);
    EXPECT_EQ(incoming(), scene_names::kLaser);
    tapOn(v->selectionButton);
    EXPECT_EQ(v->selectionButton->opacity(), 252);
    EXPECT_EQ(effectPlays("click.mp3"), 2);
    // The later choice wins: the fade to the procedure is replaced by one to the selection, where
    // the game ends up.
    EXPECT_EQ(incoming(), scene_names::kSelection);
    finishFade();
    EXPECT_EQ(running(), scene_names::kSelection);
}

TEST_F(WellDone, TheButtonsIdleAndTheTouchLineCounts) {
    open(2);
    auto* v = view();
    EXPECT_EQ(v->replayButton->position(), (Vec2{226, 196}));
    EXPECT_EQ(v->selectionButton->position(), (Vec2{581, 196}));
    // Frame 1 is the idle loops' first step: down to 0.95 in 0.5 s (0.7 s for selection).
    driver.stepFrames(1);
    // The fade's 30 frames and this one make 31, which is 0.5 s of movement counted from the
    // loop's first step on frame 1.
    EXPECT_NEAR(v->replayButton->scale(), 0.95f, 1e-4);
    driver.stepFrames(12);
    // Now at frame 43: 0.7 s is 42 frames, again counted from frame 1.
    EXPECT_NEAR(v->selectionButton->scale(), 0.95f, 1e-4);
    // Replay: 0.5 s down, 0.5 s up, 2 s wait, then three 20-high hops in 2 s; halfway
    // through them it is at the top of the second (within a frame's 0.05 of its arc).
    driver.stepFrames(240 - 43);
    // Frame 240 is about 4 s in: 3 s of scaling and waiting, then 1 s of hopping. Three hops in 2
    // s make that one and a half hops, so y is 196 + 20 while x stays put.
    EXPECT_NEAR(v->replayButton->position().x, 226, 1e-3);
    EXPECT_NEAR(v->replayButton->position().y, 196 + 20, 0.1);
    driver.tap(kEmptySpot);
    driver.tap({100, 900});
    // Both taps miss the buttons and are still counted, so the second one carries the number 2.
    EXPECT_EQ(driver.log().back(), "form_posi[2]=Vec2(POSX*100,POSY*900);");
    EXPECT_EQ(incoming(), "");
}

}  // namespace
}  // namespace carewynd::testing
