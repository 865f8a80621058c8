// The game launched on the title screen for an autoplay test, with a given seed, and the
// checks every procedure's autoplay test makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/app_delegate.h"
#include "platform/headless/driver.h"
#include "play/autoplay.h"

namespace carewynd::testing {

class AutoplayGame : public ::testing::Test {
  protected:
    // registerScenes adds the procedure's scenes next to the menus before the launch.
    AutoplayGame(std::uint64_t seed, const std::function<void()>& registerScenes,
                 engine::Size screen = {768, 1024});

    std::string running() const { return driver.runningScene()->name(); }

    headless::Driver driver;
    AppDelegate app;
};

// Plays the named autoplay and expects the well-done screen within ten game minutes, with
// every button and tool it touched, and every caption, seen by a child.
void expectAutoplayReachesWellDone(headless::Driver& driver, const std::string& name);

// Replays the named autoplay's recording (made by the build beside the assets) and expects
// the well-done screen.
void expectRecordingReachesWellDone(headless::Driver& driver, const std::string& name);

// Plays the named autoplay to the well-done screen, taps its replay button, expects the
// screen it opens (`opens`), and plays again from there to the well-done screen on the
// pictures the first play decoded (none decoded again, none kept twice).
void expectReplayPlaysAgain(headless::Driver& driver, const std::string& name, const char* opens);

// Plays the named autoplay until the stage begins, then the autoplay again (a new player)
// from the screen as it is, and expects the well-done screen and nothing unseen.
void expectAutoplayPlaysOnFrom(headless::Driver& driver, const std::string& name,
                               const std::string& stage);

// Expects nothing a child needed to be hidden when it was needed.
void expectAllSeen(const AutoplayResult& result);

}  // namespace carewynd::testing
