// The menus together: the Back key and other keys in every menu scene, the input gate,
// a whole round through the menus, and a screenshot of each screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "tests/ui/menu_fixture.h"
#include "ui/level_screen.h"
#include "ui/main_screen.h"
#include "ui/setting_panel.h"
#include "ui/starting_instruction_view.h"
#include "ui/well_done_pop_up_view.h"

namespace carewynd::testing {
namespace {

struct MenuScene {
    const char* name;
    const char* backLeadsTo;   // "" when Back ends the application
    bool backStopsAllEffects;  // else it stops the scene's effect handle
};

// The selection is the one row where Back stops a single effect, so its test also demands that
// such an effect exists.
const MenuScene kMenuScenes[] = {
    {scene_names::kTitle, "", true},
    {scene_names::kSelection, scene_names::kTitle, false},
    {scene_names::kIntroduction, scene_names::kSelection, true},
    {scene_names::kWellDone, scene_names::kSelection, true},
};

// MenuTest supplies the launched game and WithParamInterface the row. MenuTest's constructor runs
// first, so the title is already up when the body below begins.
class EveryMenuScene : public MenuTest, public ::testing::WithParamInterface<MenuScene> {
  protected:
    EveryMenuScene() {
        // Set before goTo, because both the introduction and the well-done screen depend on the
        // level.
        whichLevel = 2;
        // The launch has already opened the title; going there again would create it a second
        // time. The std::string makes this a comparison of text, not of pointers.
        if (std::string(GetParam().name) != scene_names::kTitle) {
            goTo(GetParam().name);
        }
    }
    GameScene* scene() { return driver.find<GameScene>(); }

    // The scene's buttons, each of which changes the scene (or the store page) when tapped.
    std::vector<const engine::Node*> buttons() {
        // The first type found tells which menu is running. The last look-up needs no test, since
        // the well-done screen is the one row left.
        if (auto* s = driver.find<MainScreen>()) {
            return {s->playButton};
        }
        if (auto* s = driver.find<Level_screen>()) {
            return {s->levelButton[1], s->homeButton};
        }
        if (auto* s = driver.find<Starting_instructionView>()) {
            return {s->continueButton, driver.find<SettingPanel>()->button};
        }
        auto* s = driver.find<WellDonePopUpView>();
        return {s->replayButton, s->selectionButton};
    }
    // Ask while the fade is still running: once it has ended, incoming is "" again.
    bool somethingHappened() { return driver.ended() || !incoming().empty(); }
};

TEST_P(EveryMenuScene, BackLeadsOneStepTowardsTheTitleAndEndsTheGameThere) {
    const MenuScene m = GetParam();
    // Before the title's voice; after the selection's.
    driver.stepSeconds(0.5);
    // Read before the key is pressed, because the expected trace line must name the effect that
    // was playing at that moment.
    const engine::EffectHandle handle = scene()->effectHandle;
    if (!m.backStopsAllEffects) {
        ASSERT_NE(handle, 0u);
    }
    const std::size_t mark = audioMark();
    driver.keyBack();
    const auto lines = audioSince(mark);
    ASSERT_FALSE(lines.empty());
    // Just the first line is fixed here; sounds of the scene being opened may follow it.
    EXPECT_EQ(lines[0],
              m.backStopsAllEffects ? "effect stopall" : "effect stop " + std::to_string(handle));
    // Tests the first character, so "" takes the branch where the application ends.
    if (*m.backLeadsTo) {
        EXPECT_EQ(incoming(), m.backLeadsTo);
        finishFade();
        EXPECT_EQ(running(), m.backLeadsTo);
    } else {
        EXPECT_TRUE(driver.ended());
        EXPECT_FALSE(scene()->isScheduled("EntrySound")) << "timers are cancelled";
    }
}

TEST_P(EveryMenuScene, AnyOtherKeyDoesNothing) {
    const std::size_t mark = audioMark();
    driver.keyOther();
    EXPECT_FALSE(somethingHappened());
    EXPECT_EQ(audioSince(mark), std::vector<std::string>{});
}

TEST_P(EveryMenuScene, AClosedInputGateBlocksButtonsAndTheBackKeyAlike) {
    driver.stepSeconds(2);  // every button has arrived
    scene()->TouchOff();
    // A tap that reaches a scene writes a touch line to the log, so an unchanged size shows that
    // the closed gate let none through.
    const std::size_t lines = driver.log().size();
    for (const engine::Node* button : buttons()) {
        tapOn(button);
    }
    driver.keyBack();
    // Gives delayed reactions time to show: the settings panel, for one, changes the scene 0.2 s
    // after its press.
    driver.stepSeconds(1);
    EXPECT_FALSE(somethingHappened());
    EXPECT_EQ(driver.log().size(), lines);
    // Counts cannot be negative, so a sum of 0 means that neither click was played.
    EXPECT_EQ(effectPlays("click.mp3") + effectPlays("play_btn_click.mp3"), 0);
    // The same taps count once the gate is open again.
    scene()->TouchOn();
    // On the introduction the front button is continue, which starts its fade at once. The
    // settings button beside it would still show nothing at the check below.
    tapOn(buttons().front());
    EXPECT_TRUE(somethingHappened());
}

// Names each instance after its scene. Googletest requires these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menus, EveryMenuScene, ::testing::ValuesIn(kMenuScenes),
                         [](const auto& row) { return std::string(row.param.name); });

using MenuRound = MenuTest;

TEST_F(MenuRound, FromTheTitleThroughAProcedureAndBack) {
    driver.stepSeconds(1.5);
    tapOn(driver.find<MainScreen>()->playButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kSelection);
    tapOn(driver.find<Level_screen>()->levelButton[1]);
    finishFade();
    ASSERT_EQ(running(), scene_names::kIntroduction);
    // This picture belongs to level 3, so levelButton[1] has chosen the braces procedure; the
    // continue button must then lead to kBraces1.
    ASSERT_EQ(pictureOf(driver.find<Starting_instructionView>()->patientPicture), "DV_patient.png");
    driver.stepSeconds(2);
    tapOn(driver.find<Starting_instructionView>()->continueButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kBraces1);
    // The procedure's last scene opens the well-done screen.
    goTo(scene_names::kWellDone);
    tapOn(driver.find<WellDonePopUpView>()->selectionButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kSelection);
    tapOn(driver.find<Level_screen>()->homeButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kTitle);
    driver.keyBack();
    EXPECT_TRUE(driver.ended());

    // The title and the selection each appear twice: going back creates a new scene and does not
    // return to the earlier one.
    EXPECT_EQ(created, (std::vector<std::string>{scene_names::kTitle, scene_names::kSelection,
                                                 scene_names::kIntroduction, scene_names::kBraces1,
                                                 scene_names::kWellDone, scene_names::kSelection,
                                                 scene_names::kTitle}));
    // Compares the whole list in order, so an extra, missing or swapped request fails. One of the
    // cache requests comes from the settings panel on the introduction.
    EXPECT_EQ(driver.hostTraceLines(),
              (std::vector<std::string>{
                  "host AppActivity cacheInterstitial", "host AppActivity showInterstitial",
                  "host AppActivity cacheInterstitial", "host AppActivity showInterstitial",
                  "host AppActivity cacheInterstitial"}));
    // The title is visited twice but speaks once: the second visit is left right after its fade of
    // 0.5 s, before the voice is due.
    EXPECT_EQ(effectPlays("carewynd-title.mp3"), 1);
}

// Pictures of each screen for a look by eye, once the build has generated the assets; a
// second picture with every blink shown checks that the closed eyes sit on the faces.
TEST_F(MenuRound, ScreenshotsOfEveryScreen) {
    // One picture stands for the whole generated set. Without the assets the fixture's blank
    // pictures would be photographed.
    if (!std::filesystem::exists(std::filesystem::path(CAREWYND_ASSET_DIR) / "MS_bg.png")) {
        GTEST_SKIP() << "no generated assets in " << CAREWYND_ASSET_DIR;
    }
    const std::filesystem::path folder = CAREWYND_UI_SCREENSHOTS;
    std::filesystem::create_directories(folder);
    // Saves the screen as it is, then shows the blinks and saves it again, for example
    // introduction_2.png and introduction_2_blink.png. The blinks are left visible, which does no
    // harm as long as the next shot is taken of a newly opened scene.
    auto shoot = [&](const std::string& name, std::vector<engine::Node*> blinks) {
        EXPECT_TRUE(driver.saveScreenshot((folder / (name + ".png")).string())) << name;
        if (blinks.empty()) {
            return;
        }
        for (engine::Node* blink : blinks) {
            blink->setVisible(true);
        }
        EXPECT_TRUE(driver.saveScreenshot((folder / (name + "_blink.png")).string())) << name;
    };
    driver.stepSeconds(3);
    auto* title = driver.find<MainScreen>();
    shoot("title", {title->womanBlink, title->manBlink});
    goTo(scene_names::kSelection);
    driver.stepSeconds(1);
    shoot("selection", {});
    // These are the levels with an introduction of their own cast.
    for (int level : {2, 3, 4}) {
        openIntroduction(level);
        driver.stepSeconds(1);
        auto* intro = driver.find<Starting_instructionView>();
        shoot("introduction_" + std::to_string(level),
              {intro->patientBlink, intro->doctorPictureBlink});
    }
    // Two levels cover both well-done figures: level 3 has its own, and the other levels share the
    // one shown for level 1.
    for (int level : {1, 3}) {
        whichLevel = level;
        goTo(scene_names::kWellDone);
        driver.stepSeconds(1);
        shoot("well_done_" + std::to_string(level),
              {driver.find<WellDonePopUpView>()->figureBlink});
    }
}

}  // namespace
}  // namespace carewynd::testing
