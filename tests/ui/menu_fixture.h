// A game launched in the headless driver with the menu scenes and stand-ins for the
// procedures' first scenes, plus the look-ups the menu tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "platform/headless/driver.h"

namespace carewynd::testing {

class MenuTest : public ::testing::Test {
  protected:
    MenuTest();
    ~MenuTest() override;

    // The scene receiving input, and the one a running fade leads to ("" for none).
    std::string running() const;
    std::string incoming() const;
    // Steps the frames of a whole fade, so that a scene change asked for has ended.
    void finishFade();
    // A scene change as the game makes one (a procedure's end, a key), run to its end.
    void goTo(const char* sceneName);
    // Sets whichLevel and opens the introduction.
    void openIntroduction(int level);

    // The centre of a node's bounding box in design units.
    static engine::Vec2 centreOf(const engine::Node* node);
    void tapOn(const engine::Node* node);

    // Audio trace lines from a mark on ("effect play click.mp3 7", "music volume 0.3").
    std::size_t audioMark();
    std::vector<std::string> audioSince(std::size_t mark);
    int effectPlays(const std::string& file);
    // Game seconds of the first call whose trace line starts with `prefix`, or -1.
    double timeOf(const std::string& prefix);
    int hostCalls(const std::string& traceLine) const;

    headless::Driver driver;
    AppDelegate app;
    // Every scene the registry created, in order.
    std::vector<std::string> created;
};

// The picture a sprite shows ("" without one).
std::string pictureOf(const engine::Node* node);

// A point of the scene away from every menu button.
inline constexpr engine::Vec2 kEmptySpot{700, 40};

}  // namespace carewynd::testing
