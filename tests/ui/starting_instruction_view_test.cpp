// The patient introduction: the cast of each procedure, the story voice, continue and the
// 30 s forward.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "tests/ui/menu_fixture.h"
#include "ui/setting_panel.h"
#include "ui/starting_instruction_view.h"
#include "ui/well_done_pop_up_view.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;

// A figure of the introduction and its blink, a child in the figure's own coordinates.
struct Figure {
    const char* picture;
    Vec2 at;
    const char* blink;
    // 1 leaves the picture at its own size; the eye patient's blink is drawn at 0.35 of it.
    float blinkScale;
    Vec2 blinkAt;
};

// What one value of whichLevel must put on the introduction, what it must say and where it must
// lead.
struct Cast {
    int level;
    Figure patient, doctor;
    const char* popUp;
    const char* voice;
    const char* firstScene;
};

const Cast kCasts[] = {
    {2,
     {"Eye_OperationPateient.png", {551, 561}, "EyeDrop_Eyeblink.png", 0.35f, {221, 588}},
     {"startingDoctor_Surgern.png", {216, 427}, "_Doctor-Eyeblink.png", 0.9f, {222, 852}},
     "Eye_StartPopUp.png",
     "meet-jack--he-is-a-businessman---first-paragraph-.mp3",
     scene_names::kEye1},
    {3,
     {"DV_patient.png", {541, 590}, "ToothPatient-girl-eyeblink.png", 1, {217, 498}},
     {"DV_doctor.png", {248, 398}, "ToothGirl_Doctor-Eyeblink.png", 1, {301, 861}},
     "DV_popup.png",
     "meet-jess-paragraph.mp3",
     scene_names::kBraces1},
    {4,
     {"LG_patient.png", {528, 544}, "Lapa_patient-eyeblink.png", 1, {228, 649}},
     {"LG_surgern.png", {218, 448}, "Lapa_doctor-eyeblink.png", 1, {221, 794}},
     "LG_PopUpe.png",
     "meet-pitter--he-is-a-rising-sportsman--he-is-experiencing-severe-stomach-pain--nausea-and-"
     "vomiting--from-the-reports-we-have-diagnosed-that-he-is-having-gallbladder-attack--he-"
     "needs--------let-s-begin.mp3",
     scene_names::kLaparoscopy1},
};

void expectFigure(const engine::Node* picture, const engine::Node* blink, const Figure& f) {
    EXPECT_EQ(pictureOf(picture), f.picture);
    EXPECT_EQ(picture->position(), f.at);
    EXPECT_EQ(pictureOf(blink), f.blink);
    // The blink's position is measured in the figure's coordinates, so the next check has meaning
    // only with the figure as its parent.
    EXPECT_EQ(blink->parent(), picture);
    EXPECT_EQ(blink->position(), f.blinkAt);
    EXPECT_FLOAT_EQ(blink->scale(), f.blinkScale);
    EXPECT_EQ(blink->localZOrder(), 10);
    // Holds for a scene that has just been opened; after a longer wait a blink might be showing.
    EXPECT_FALSE(blink->isVisible());
}

// The scene is not opened in a constructor, because some tests count frames from its creation and
// others start after its fade.
class Introduction : public MenuTest, public ::testing::WithParamInterface<Cast> {
  protected:
    Starting_instructionView* intro() { return driver.find<Starting_instructionView>(); }
};

TEST_P(Introduction, ShowsTheProcedurePatientAndDoctorWithTheirBlinks) {
    const Cast c = GetParam();
    openIntroduction(c.level);
    auto* view = intro();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pictureOf(view->background), "startingDoctorbg.png");
    expectFigure(view->patientPicture, view->patientBlink, c.patient);
    expectFigure(view->doctorPicture, view->doctorPictureBlink, c.doctor);
    EXPECT_EQ(pictureOf(view->storyPopUp), c.popUp);
    EXPECT_EQ(view->storyPopUp->position(), (Vec2{384, 155}));
    EXPECT_EQ(pictureOf(view->continueButton), "startingDoctor_Continue.png");
    EXPECT_EQ(view->continueButton->position(), (Vec2{652, 354}));
    // Added in this order, all at z 0, so the continue button is drawn over the pop-up.
    const auto& kids = view->children();
    // Gives a node's place among the children, with 0 as the first added; a node that is not there
    // gives the number of children. The raw pointer is compared because the children are held by
    // smart pointers.
    auto index = [&](const engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    EXPECT_LT(index(view->background), index(view->patientPicture));
    EXPECT_LT(index(view->patientPicture), index(view->doctorPicture));
    EXPECT_LT(index(view->doctorPicture), index(view->storyPopUp));
    EXPECT_LT(index(view->storyPopUp), index(view->continueButton));
}

TEST_P(Introduction, TellsTheStoryAfterOneSecondOnTheMusicChannel) {
    const Cast c = GetParam();
    whichLevel = c.level;
    // Changes the scene without stepping the fade: openIntroduction would already use up 30 of the
    // 60 frames counted here.
    replaceSceneWith(scene_names::kIntroduction);
    const std::size_t mark = audioMark();
    // The second is pinned to the frame: silence through frame 59, the voice on frame 60.
    driver.stepFrames(59);
    EXPECT_EQ(audioSince(mark), std::vector<std::string>{});
    driver.stepFrames(1);
    // The voice is music played once at full volume, so the menu music has to be stopped first.
    EXPECT_EQ(audioSince(mark),
              (std::vector<std::string>{"effect stopall", "music stop", "music volume 1",
                                        std::string("music play ") + c.voice + " once"}));
}

TEST_P(Introduction, WaitingThirtySecondsOpensTheFirstSceneAndLeavesTheSoundAlone) {
    const Cast c = GetParam();
    whichLevel = c.level;
    replaceSceneWith(scene_names::kIntroduction);
    // At 60 frames a second this is frame 1794; the 0.1 s below adds 6 and reaches frame 1800, the
    // 30 s mark.
    driver.stepSeconds(29.9);
    EXPECT_EQ(incoming(), "");
    // Taken this late to leave out the story voice, so the empty list shows that the forward
    // itself touches no sound.
    const std::size_t mark = audioMark();
    driver.stepSeconds(0.1);
    EXPECT_EQ(incoming(), c.firstScene);
    EXPECT_EQ(audioSince(mark), std::vector<std::string>{});
    finishFade();
    EXPECT_EQ(running(), c.firstScene);
}

TEST_P(Introduction, ContinueOpensTheFirstSceneOnceWithTheMenuMusic) {
    const Cast c = GetParam();
    openIntroduction(c.level);
    auto* view = intro();
    const std::size_t mark = audioMark();
    tapOn(view->continueButton);
    // The press leaves its mark in the opacity, which is 255 on a button that has not been
    // touched.
    EXPECT_EQ(view->continueButton->opacity(), 250);
    EXPECT_EQ(incoming(), c.firstScene);
    const auto lines = audioSince(mark);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"effect stopall", "music stop", "music volume 0.1",
                                        "music play Background music.mp3 loop"}));
    // The click comes last for a reason: "effect stopall" is the first line, and a click started
    // before it would be cut off.
    EXPECT_EQ(lines[4].rfind("effect play click.mp3", 0), 0u);
    // A second tap during the fade does nothing.
    tapOn(view->continueButton);
    // The tap above falls within the fade, when the old scene and its button still exist.
    EXPECT_EQ(effectPlays("click.mp3"), 1);
    finishFade();
    EXPECT_EQ(running(), c.firstScene);
    // Counts created scenes as well as clicks, so a second scene that was made but replaced unseen
    // would also fail.
    EXPECT_EQ(std::count(created.begin(), created.end(), std::string(c.firstScene)), 1);
}

// Each instance is named by its level, which is why a level may appear in just one row.
INSTANTIATE_TEST_SUITE_P(EachProcedure, Introduction, ::testing::ValuesIn(kCasts),
                         [](const auto& row) { return std::to_string(row.param.level); });

class IntroductionOfBraces : public MenuTest {
  protected:
    // The launch has finished by now and the introduction is not yet open, so the tests can go
    // there with the level in place.
    IntroductionOfBraces() { whichLevel = 3; }
    Starting_instructionView* intro() { return driver.find<Starting_instructionView>(); }
};

TEST_F(IntroductionOfBraces, ContinueBeforeTheStoryKeepsItFromEverStarting) {
    replaceSceneWith(scene_names::kIntroduction);
    finishFade();
    // With the fade's 0.5 s the scene is 0.8 s old, which puts the tap 0.2 s before the story is
    // due.
    driver.stepSeconds(0.3);
    tapOn(intro()->continueButton);
    // Passes both the moment the story was due and the end of the fade, so a timer that survived
    // the tap would have fired.
    driver.stepSeconds(1);
    for (const engine::AudioCall& call : driver.audio().calls()) {
        EXPECT_NE(call.file, "meet-jess-paragraph.mp3");
    }
    // The story would have set the volume to 1; 0.1 is the level of the menu music that continue
    // starts.
    EXPECT_FLOAT_EQ(driver.audio().musicVolume(), 0.1f);
    EXPECT_EQ(running(), scene_names::kBraces1);
}

TEST_F(IntroductionOfBraces, ContinueWritesItsTouchLineAndSoDoesAMiss) {
    goTo(scene_names::kIntroduction);
    driver.tap(kEmptySpot);
    // The number in brackets counts touches, hits and misses alike: this miss is 1 and the
    // button's tap below is 2.
    EXPECT_EQ(driver.log().back(), "form_posi[1]=Vec2(POSX*700,POSY*40);");
    EXPECT_EQ(intro()->continueButton->opacity(), 255);
    tapOn(intro()->continueButton);
    EXPECT_EQ(driver.log().back(), "form_posi[2]=Vec2(POSX*652,POSY*354);");
}

TEST_F(IntroductionOfBraces, AWayOutTakenJustBeforeThirtySecondsIsNotOverridden) {
    // Back, the settings panel and continue all start a fade the 30 s forward could replace.
    goTo(scene_names::kIntroduction);
    // The fade in goTo took 0.5 s, so after these 29.3 s the scene is 29.8 s old. Back starts a
    // fade of 0.5 s, and the 30 s mark falls in the middle of it.
    driver.stepSeconds(30 - 0.5 - 0.2);
    driver.keyBack();
    driver.stepSeconds(0.2);
    EXPECT_EQ(incoming(), scene_names::kSelection);
    finishFade();
    EXPECT_EQ(running(), scene_names::kSelection);
    // The final scene alone would not show a procedure that was created and then replaced; this
    // count does.
    EXPECT_EQ(std::count(created.begin(), created.end(), scene_names::kBraces1), 0);
}

TEST_F(IntroductionOfBraces, TheSettingsPanelJustBeforeThirtySecondsLandsOnTheSelection) {
    goTo(scene_names::kIntroduction);
    // The tap comes at about 29.5 s and its scene change 0.2 s later, so this fade too is still
    // running when the 30 s are up.
    driver.stepSeconds(30 - 0.5 - 0.5);
    tapOn(driver.find<SettingPanel>()->button);
    driver.stepSeconds(0.5);
    finishFade();
    EXPECT_EQ(running(), scene_names::kSelection);
}

TEST_F(IntroductionOfBraces, ReplayFromTheWellDoneScreenShowsTheSamePatient) {
    goTo(scene_names::kWellDone);
    driver.stepSeconds(1.5);
    tapOn(driver.find<WellDonePopUpView>()->replayButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kIntroduction);
    EXPECT_EQ(pictureOf(intro()->patientPicture), "DV_patient.png");
    // Neither the well-done screen nor the replay may change the level, since the introduction
    // chooses the patient by it.
    EXPECT_EQ(whichLevel, 3);
}

}  // namespace
}  // namespace carewynd::testing
