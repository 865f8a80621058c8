// The title screen: entrance, the title voice once per run, play, more-games and the logo.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "tests/ui/menu_fixture.h"
#include "ui/main_screen.h"

namespace carewynd::testing {
namespace {

using TitleScreen = MenuTest;
using engine::Vec2;

// Follows the title screen from launch, stepping frames and tapping buttons, and checks positions,
// audio calls, log lines and the incoming scene. The title voice is the thread through most of it:
// it starts by itself after one second, at most once per run, and play or the logo can get in
// before it. The global isFirstTimeTitleVocalPlay records that automatic start, and
// titleVoiceHandle holds the voice to stop.
constexpr const char* kTitleVoice = "carewynd-title.mp3";

// The small tolerance allows for float rounding in positions worked out by a running action.
void expectAt(const engine::Node* node, Vec2 p) {
    EXPECT_NEAR(node->position().x, p.x, 1e-3);
    EXPECT_NEAR(node->position().y, p.y, 1e-3);
}

TEST_F(TitleScreen, SpeaksTheTitleOneSecondAfterLaunchOverTheMenuMusic) {
    ASSERT_EQ(running(), scene_names::kTitle);
    EXPECT_EQ(hostCalls("host AppActivity cacheInterstitial"), 1);
    const std::size_t mark = audioMark();
    // At 60 frames a second, 59 frames fall just short of the second and the next one completes
    // it.
    driver.stepFrames(59);
    EXPECT_EQ(effectPlays(kTitleVoice), 0);
    driver.stepFrames(1);
    ASSERT_EQ(effectPlays(kTitleVoice), 1);
    EXPECT_NEAR(timeOf("effect play carewynd-title.mp3"), 1.0, 1e-9);
    // The flag turns true once the voice has played; it stays false when play is tapped first.
    EXPECT_TRUE(isFirstTimeTitleVocalPlay);
    const engine::AudioCall& play = driver.audio().calls().back();
    EXPECT_EQ(driver.find<MainScreen>()->titleVoiceHandle, play.handle);
    // An effect, not a voice-over: the menu music was not touched.
    for (const std::string& line : audioSince(mark)) {
        // With a start position of 0, rfind only tests the beginning of the line, so 0 means it
        // starts with "music".
        EXPECT_NE(line.rfind("music", 0), 0u) << line;
    }
}

TEST_F(TitleScreen, EntranceEndsWhereTheButtonsAndTheLogoRest) {
    auto* title = driver.find<MainScreen>();
    expectAt(title->titleLogo, {385, 1338});
    expectAt(title->playButton, {984, 608});
    expectAt(title->moreGamesButton, {992, 468});
    EXPECT_FALSE(title->womanBlink->isVisible());
    EXPECT_EQ(title->womanBlink->parent(), title->womanDoctor);
    EXPECT_EQ(title->manBlink->parent(), title->manDoctor);
    // An action ends in the step that reaches its end; its first step (frame 1) is at 0.
    driver.stepFrames(1 + 30);
    expectAt(title->titleLogo, {385, 861});
    // The checkpoints 30, 54, 102 and 144 are counted in frames after the first step, and each
    // call steps only the difference, here 24. They stand for 0.5, 0.9, 1.7 and 2.4 s.
    driver.stepFrames(54 - 30);
    expectAt(title->playButton, {584, 608});
    driver.stepFrames(102 - 54);
    expectAt(title->moreGamesButton, {592, 468});
    // The logo's first jump, 1 s in and 1.4 s long, carries it on to its bouncing place.
    driver.stepFrames(144 - 102);
    expectAt(title->titleLogo, {392, 838});
}

TEST_F(TitleScreen, StaysSilentWhenShownAgainInTheSameRun) {
    // Long enough for the automatic voice to play during this first showing.
    driver.stepSeconds(1.5);
    tapOn(driver.find<MainScreen>()->playButton);
    finishFade();
    ASSERT_EQ(running(), scene_names::kSelection);
    driver.keyBack();
    finishFade();
    ASSERT_EQ(running(), scene_names::kTitle);
    // Well past the one-second mark of the second showing, where a repeat would have been heard.
    driver.stepSeconds(3);
    EXPECT_EQ(effectPlays(kTitleVoice), 1);
}

TEST_F(TitleScreen, PlayWithinTheFirstSecondKeepsTheTitleVoiceFromStarting) {
    // Late enough that the title would still be on screen, fading, when its voice is due.
    driver.stepSeconds(0.6);
    auto* title = driver.find<MainScreen>();
    // The button comes to rest at x 584 only after 0.9 s, so the tap at 0.6 s has to hit a moving
    // target.
    ASSERT_GT(title->playButton->position().x, 584) << "the button should still slide in";
    tapOn(title->playButton);
    EXPECT_EQ(incoming(), scene_names::kSelection);
    EXPECT_EQ(effectPlays("play_btn_click.mp3"), 1);
    // Its entrance and pulse are stopped; only the wiggle runs.
    EXPECT_EQ(title->playButton->numberOfRunningActions(), 1);
    finishFade();
    // The moment the voice was due has now passed, so its absence means it was cancelled and not
    // merely late.
    driver.stepSeconds(2);
    EXPECT_EQ(effectPlays(kTitleVoice), 0);
    EXPECT_FALSE(isFirstTimeTitleVocalPlay);
}

TEST_F(TitleScreen, PlayStopsATitleVoiceAlreadySounding) {
    // The voice starts at 1.0 s, so it has been sounding for 0.2 s.
    driver.stepSeconds(1.2);
    auto* title = driver.find<MainScreen>();
    const engine::EffectHandle voice = title->titleVoiceHandle;
    ASSERT_NE(voice, 0u);
    const std::size_t mark = audioMark();
    tapOn(title->playButton);
    const auto lines = audioSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "effect stop " + std::to_string(voice)),
              lines.end());
}

TEST_F(TitleScreen, LogoRepeatsTheTitleAtMostOnceInThreeAndAHalfSeconds) {
    driver.stepSeconds(3);
    ASSERT_EQ(effectPlays(kTitleVoice), 1);  // the automatic one
    auto* title = driver.find<MainScreen>();
    tapOn(title->titleLogo);
    // Only about 2 s have passed since the automatic voice, so that one does not start the logo's
    // waiting time.
    EXPECT_EQ(effectPlays(kTitleVoice), 2);
    EXPECT_EQ(title->titleVoiceHandle, driver.audio().calls().back().handle);
    driver.stepSeconds(3.3);
    tapOn(title->titleLogo);
    EXPECT_EQ(effectPlays(kTitleVoice), 2);
    // That makes about 3.6 s since the accepted tap. The refused tap in between must not have
    // restarted the wait.
    driver.stepSeconds(0.3);
    tapOn(title->titleLogo);
    EXPECT_EQ(effectPlays(kTitleVoice), 3);
}

TEST_F(TitleScreen, LogoCountsWhileItDropsInAndTheAutomaticVoiceThenCutsItOff) {
    // Still dropping, and on the screen where a finger can reach it.
    driver.stepSeconds(0.3);
    auto* title = driver.find<MainScreen>();
    tapOn(title->titleLogo);
    ASSERT_EQ(effectPlays(kTitleVoice), 1);
    const engine::EffectHandle byLogo = title->titleVoiceHandle;
    const std::size_t mark = audioMark();
    // Runs on to about 1.3 s after launch, past the point where the automatic voice is due.
    driver.stepSeconds(1);
    // The logo's voice is stopped first and the new one then takes over titleVoiceHandle, so two
    // titles never overlap.
    EXPECT_EQ(audioSince(mark),
              (std::vector<std::string>{
                  "effect stop " + std::to_string(byLogo),
                  "effect play carewynd-title.mp3 " + std::to_string(title->titleVoiceHandle)}));
}

TEST_F(TitleScreen, OnlyTheLiftPointCountsAndTheTouchLineHasNoCounter) {
    driver.stepSeconds(2);
    auto* title = driver.find<MainScreen>();
    driver.down(centreOf(title->playButton));
    driver.up(Vec2{100.4f, 200.6f});
    EXPECT_EQ(incoming(), "");
    // Coordinates are rounded, not cut off: 100.4 becomes 100 and 200.6 becomes 201.
    EXPECT_EQ(driver.log().back(), "Vec2(POSX*100,POSY*201)");
    // The reverse gesture, from an empty spot onto the button, does count as play.
    driver.down(kEmptySpot);
    driver.up(centreOf(title->playButton));
    EXPECT_EQ(incoming(), scene_names::kSelection);
}

}  // namespace
}  // namespace carewynd::testing
