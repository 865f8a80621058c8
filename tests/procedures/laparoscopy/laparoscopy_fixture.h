// The laparoscopy scenes opened in the headless driver from a launched game, with touches
// at the tools and their tips, and look-ups of what the game did (sounds, log lines).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/game_scene.h"
#include "engine/base/geometry.h"
#include "platform/headless/driver.h"
#include "procedures/laparoscopy/laparoscopy_scenes.h"
#include "tests/support/driver_lookups.h"

namespace carewynd::testing {

// A launched game with the menus and the laparoscopy registered, whichLevel 4.
class LaparoscopyGame : public ::testing::Test, public DriverLookups {
  protected:
    explicit LaparoscopyGame(std::uint64_t seed = 1);
    ~LaparoscopyGame() override;

    // Creates the named scene, fades to it and records when it was created.
    void open(const char* sceneName);
    std::string running() const;
    double sinceCreation() const { return driver.time() - createdAt; }
    void step(double seconds) { driver.stepSeconds(seconds); }
    // Steps frames until ready() holds; fails the test after `seconds`.
    void stepUntil(const std::function<bool()>& ready, double seconds, const char* what);

    // The running scene's layer of type T (fails the test when it is not running).
    template <class T>
    T& scene() const {
        T* layer = driver.find<T>();
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    // ---- touches (design units); every finger point must lie on the screen ----------------
    void pressAt(engine::Vec2 p);
    // Down on the part of the tool's box that lies on the screen.
    void pick(const GameScene& layer, int slot);
    void tap(const engine::Node& node);
    // The held tool dragged into each corner of the screen and released there must be
    // picked up again by a touch on it.
    void expectPickableAfterCornerDrops(const GameScene& layer, int slot);
    // Steps until the tool has arrived in the slot.
    void waitForTool(const GameScene& layer, int slot);
    void moveTo(engine::Vec2 p);
    // A move putting the held tool's tip (finger + tip, in the scene's units) at p, a
    // point of the scene (which may be zoomed).
    void moveTip(engine::Vec2 p, engine::Vec2 tip);
    void release();
    engine::Vec2 finger;

    // ---- what the game did ------------------------------------------------------------------
    void screenshot(const std::string& name);

    headless::Driver driver;
    AppDelegate app;
    double createdAt = 0;
};

}  // namespace carewynd::testing
