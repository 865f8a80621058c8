// The autoplay test game: launch on the title screen, the well-done check, stage shots.
#include "tests/support/autoplay_game.h"

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "play/autoplay.h"
#include "play/game_player.h"
#include "play/headless_run.h"
#include "play/players.h"
#include "tests/support/driver_options.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {

namespace {

// Launches the game on a headless driver and checks whole plays of a procedure, by its autoplay or
// its recording. The constructor sets up globals, scenes and players and then launches; after that
// each check looks up a player by name, runs it on the driver and examines the result and the
// running scene. A failed assertion ends only the check it stands in, not the calling test.
headless::DriverOptions withScreen(headless::DriverOptions options, engine::Size screen) {
    options.screen = screen;
    return options;
}

}  // namespace

AutoplayGame::AutoplayGame(std::uint64_t seed, const std::function<void()>& registerScenes,
                           engine::Size screen)
    : driver(withScreen(testDriverOptions(seed), screen)) {
    // The order matters: globals are reset and all scenes registered before the launch, which
    // opens the first screen. The driver is declared before the app, so it already exists here and
    // outlives the app.
    resetGlobals();
    registerMenuScenes();
    registerScenes();
    registerPlayers();
    app.applicationDidFinishLaunching();
}

void expectAutoplayReachesWellDone(headless::Driver& driver, const std::string& name) {
    const Autoplay* play = findAutoplay(name);
    ASSERT_NE(play, nullptr);
    const AutoplayResult result = (*play)(driver, {});
    EXPECT_TRUE(result.finished) << "stuck in " << result.stuckIn;
    expectAllSeen(result);
    ASSERT_NE(driver.runningScene(), nullptr);
    EXPECT_EQ(driver.runningScene()->name(), scene_names::kWellDone);
    // Game seconds on the driver's clock, so the limit is 600.
    EXPECT_LT(driver.time(), 10 * 60);
}

void expectRecordingReachesWellDone(headless::Driver& driver, const std::string& name) {
    headless::ParsedScript recording;
    std::string why;
    ASSERT_TRUE(loadRecording(CAREWYND_ASSET_DIR, name, recording, why)) << why;
    const AutoplayResult result = replayRecording(driver, recording);
    EXPECT_TRUE(result.finished) << result.stuckIn;
}

void expectReplayPlaysAgain(headless::Driver& driver, const std::string& name, const char* opens) {
    const Autoplay* play = findAutoplay(name);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE((*play)(driver, {}).finished);
    // Taken after the first play, when its pictures are loaded; a picture kept twice by the second
    // play would make the count at the end differ.
    const std::uint64_t pictureBytes = engine::Director::shared().textureCache().bytes();
    ASSERT_TRUE(replayFromWellDone(driver));
    EXPECT_EQ(driver.runningScene()->name(), opens);
    const AutoplayResult again = (*play)(driver, {});
    EXPECT_TRUE(again.finished) << "stuck in " << again.stuckIn;
    expectAllSeen(again);
    EXPECT_EQ(driver.runningScene()->name(), scene_names::kWellDone);
    EXPECT_EQ(engine::Director::shared().textureCache().bytes(), pictureBytes);
}

void expectAutoplayPlaysOnFrom(headless::Driver& driver, const std::string& name,
                               const std::string& stage) {
    const Autoplay* play = findAutoplay(name);
    ASSERT_NE(play, nullptr);
    struct Arrived {};
    try {
        (*play)(driver, [&](const std::string& begun) {
            if (begun == stage) {
                // Throwing out of the callback is what abandons the first player in the middle of
                // its run. The driver and the scene stay as they are, and the second call starts a
                // new player on them. The type is local, so the catch below takes no other
                // exception.
                throw Arrived{};
            }
        });
        FAIL() << "the autoplay never began " << stage;
    } catch (const Arrived&) {
    }
    const AutoplayResult result = (*play)(driver, {});
    EXPECT_TRUE(result.finished) << "from " << stage << ", stuck in " << result.stuckIn;
    expectAllSeen(result);
    ASSERT_NE(driver.runningScene(), nullptr);
    EXPECT_EQ(driver.runningScene()->name(), scene_names::kWellDone);
}

void expectAllSeen(const AutoplayResult& result) {
    // Gathers every unseen item into one failure message.
    std::string lines;
    for (const std::string& line : result.unseen) {
        lines += "\n  " + line;
    }
    EXPECT_TRUE(result.unseen.empty()) << "a child could not see:" << lines;
}

}  // namespace carewynd::testing
