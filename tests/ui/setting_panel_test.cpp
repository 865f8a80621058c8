// The settings panel on the patient introduction: building, the press and its lock, the
// way back to the selection with the menu music.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "tests/ui/menu_fixture.h"
#include "ui/setting_panel.h"
#include "ui/starting_instruction_view.h"

namespace carewynd::testing {
namespace {

// Checks the settings panel in its place on the introduction of level 3, which the constructor
// opens before each test. A tap takes the panel's lock, plays the click and starts the dip of the
// button; 0.2 s later the selection begins to fade in. The tests step through that sequence and
// compare the trace with what is expected, including taps that must have no effect. The input gate
// belongs to the hosting scene, so the panel is also tested with that gate closed.
class SettingsPanel : public MenuTest {
  protected:
    SettingsPanel() {
        // The launch may already have made host calls; counting them first lets the lines of the
        // introduction be cut out on their own.
        const std::size_t before = driver.hostTraceLines().size();
        openIntroduction(3);
        // Held in a local so that both iterators below come from the same vector. With 2 lines
        // before and 3 now, the one new line is kept.
        const std::vector<std::string> host = driver.hostTraceLines();
        hostLinesOfIntroduction.assign(host.begin() + static_cast<std::ptrdiff_t>(before),
                                       host.end());
    }
    SettingPanel* panel() { return driver.find<SettingPanel>(); }

    std::vector<std::string> hostLinesOfIntroduction;
};

TEST_F(SettingsPanel, SitsOnTheIntroductionInItsGlobalSlotAndCachesAnInterstitial) {
    SettingPanel* p = panel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(_settInstruction, p);
    EXPECT_EQ(p->parent(), driver.find<Starting_instructionView>());
    // The introduction's own pictures are at z 0, so the panel is drawn above them whatever the
    // order in which they were added.
    EXPECT_EQ(p->localZOrder(), 1000);
    EXPECT_EQ(p->button->position(), (engine::Vec2{60, 870}));
    EXPECT_EQ(p->button->tag(), 10);
    EXPECT_EQ(p->button->localZOrder(), 3);
    EXPECT_FLOAT_EQ(p->button->scale(), 1.0f);
    EXPECT_EQ(pictureOf(p->button), "setting_2.png");
    EXPECT_EQ(hostLinesOfIntroduction,
              (std::vector<std::string>{"host AppActivity cacheInterstitial"}));
}

TEST_F(SettingsPanel, APressEndsTheStoryVoiceAndReturnsToTheSelectionWithTheMenuMusic) {
    driver.stepSeconds(1.5);  // the story voice is playing
    // The fade took 0.5 s and the wait 1.5 s, so the scene is 2 s old and the voice, due at 1 s,
    // is the latest call.
    ASSERT_EQ(driver.audio().calls().back().file, "meet-jess-paragraph.mp3");
    const std::size_t mark = audioMark();
    tapOn(panel()->button);
    // The lock is taken at once but the scene change waits for the dip, so for 0.2 s the press
    // shows in pressLock and not in incoming.
    EXPECT_TRUE(panel()->pressLock);
    EXPECT_EQ(incoming(), "");
    driver.stepSeconds(0.2);
    EXPECT_EQ(incoming(), scene_names::kSelection);
    const auto lines = audioSince(mark);
    // One click and seven lines for the stop and the two music starts. It is an assertion because
    // the code below indexes the list and begins its copy at the second line.
    ASSERT_EQ(lines.size(), 8u);
    // A click line ends in a number that is not fixed here, so just its start is compared.
    EXPECT_EQ(lines[0].rfind("effect play click.mp3", 0), 0u);
    // Level_page's music at 0.1, then the selection's own at 0.3.
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 1, lines.end()),
        (std::vector<std::string>{"effect stopall", "music stop", "music volume 0.1",
                                  "music play Background music.mp3 loop", "music stop",
                                  "music volume 0.3", "music play Background music.mp3 loop"}));
    finishFade();
    EXPECT_EQ(running(), scene_names::kSelection);
}

TEST_F(SettingsPanel, TwoQuickTapsGiveOneClickOnePressAndOneSceneChange) {
    SettingPanel* p = panel();
    tapOn(p->button);
    // Two presses would leave two actions on the button; the count must stay at 1 after the second
    // tap as well.
    EXPECT_EQ(p->button->numberOfRunningActions(), 1);
    // Three frames keep the second tap inside the 12 frames of the downward dip, while the lock is
    // held and before the fade begins.
    driver.stepFrames(3);
    tapOn(p->button);
    EXPECT_EQ(p->button->numberOfRunningActions(), 1);
    driver.stepSeconds(0.2);
    finishFade();
    EXPECT_EQ(running(), scene_names::kSelection);
    EXPECT_EQ(effectPlays("click.mp3"), 1);
    // The fixture opened the introduction directly, so the one selection in the list comes from
    // this press.
    EXPECT_EQ(std::count(created.begin(), created.end(), scene_names::kSelection), 1);
}

TEST_F(SettingsPanel, ThePressDipsTheButtonToPointNineFiveAndBack) {
    SettingPanel* p = panel();
    tapOn(p->button);
    // The press starts with the touch (one frame before the tap's lift): 0.2 s down, 0.2 s up.
    driver.stepFrames(11);
    // One frame passed within the tap and 11 here, which makes the 12 frames of 0.2 s: the lowest
    // point of the dip.
    EXPECT_NEAR(p->button->scale(), 0.95f, 1e-4);
    driver.stepFrames(12);
    EXPECT_NEAR(p->button->scale(), 1.0f, 1e-4);
}

TEST_F(SettingsPanel, ATapBesideTheButtonLeavesItToTheScene) {
    const std::size_t lines = driver.log().size();
    // 120 below a button at (60, 870) is (60, 750), the point the log line at the end must show.
    const engine::Vec2 beside = centreOf(panel()->button) + engine::Vec2{0, -120};
    driver.tap(beside);
    EXPECT_FALSE(panel()->pressLock);
    EXPECT_EQ(effectPlays("click.mp3"), 0);
    // Exactly one new line: the touch passed by the panel and was counted once by the scene.
    ASSERT_EQ(driver.log().size(), lines + 1);
    EXPECT_EQ(driver.log().back(), "form_posi[1]=Vec2(POSX*60,POSY*750);");
}

TEST_F(SettingsPanel, IsDeafWhileTheHostingSceneHasClosedTheInputGate) {
    driver.find<Starting_instructionView>()->TouchOff();
    tapOn(panel()->button);
    // Much longer than the 0.2 s between press and scene change, so a press that was merely
    // delayed would be noticed.
    driver.stepSeconds(1);
    EXPECT_FALSE(panel()->pressLock);
    EXPECT_EQ(effectPlays("click.mp3"), 0);
    EXPECT_EQ(incoming(), "");
}

TEST_F(SettingsPanel, HasNoBackKeyOfItsOwn) {
    const std::size_t mark = audioMark();
    driver.keyBack();
    EXPECT_EQ(incoming(), scene_names::kSelection);
    const auto lines = audioSince(mark);
    // One stop and one new selection mean that a single handler answered the key. If the panel
    // listened too, both counts could double.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "effect stopall"), 1);
    EXPECT_EQ(std::count(created.begin(), created.end(), scene_names::kSelection), 1);
}

}  // namespace
}  // namespace carewynd::testing
