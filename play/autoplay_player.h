// The body of an autoplay: eyes on the running scene, a clock with a deadline, and one
// finger that moves at a steady speed. Each procedure's autoplay adds its own stages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"
#include "play/screen_reader.h"
#include "play/top_view.h"

namespace headless {

class Driver;

// An observer that saves a frame as each stage begins, as "NN-stage.png" under folder
// (numbered in playing order, spaces in the name turned into dashes).
std::function<void(const std::string& stage)> screenshotEachStage(Driver& driver,
                                                                  const std::string& folder);

class AutoplayPlayer {
  public:
    // Told each stage's name as the stage begins.
    using StageObserver = std::function<void(const std::string& stage)>;

    // Time runs out budgetSeconds of game time after now; the finger moves fingerSpeed
    // design units a frame.
    AutoplayPlayer(Driver& driver, double budgetSeconds, float fingerSpeed, StageObserver onStage);
    virtual ~AutoplayPlayer() = default;
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    // The stage begun last ("" before the first).
    const std::string& currentStage() const { return stage_; }
    // What a child could not see when it was needed, one line each ("stage: what"): a
    // button or tool touched while mostly hidden, and what lookAround() found.
    const std::vector<std::string>& unseen() const { return unseen_; }

  protected:
    Driver& driver() const { return driver_; }
    // Told what is drawn on top each time the finger goes down on a sprite, to note what
    // else a child should see then (the caption); by default nothing.
    virtual void lookAround(const TopView& view);
    void noteUnseen(const std::string& what);

    // ---- looking -------------------------------------------------------------------------
    // The first sprite showing the picture, or null.
    const engine::Sprite* seen(const char* picture, Seen how = Seen::OnScreen) const;
    bool sceneIs(const char* name) const;

    // ---- time ----------------------------------------------------------------------------
    void begin(const char* stage);
    bool timeLeft() const;
    // Steps a frame at a time until ready() holds; false when time ran out first.
    bool waitUntil(const std::function<bool()>& ready);
    void wait(double seconds);

    // ---- the finger ----------------------------------------------------------------------
    engine::Vec2 finger() const { return finger_; }
    // Design units a frame.
    float fingerSpeed() const { return fingerSpeed_; }
    // On a sprite: the middle of its pixels drawn on top (its box's middle when none are),
    // noting it when a child sees less than half of it.
    void tap(const engine::Sprite* sprite);
    // Taps what target() finds, a second apart, until done() holds (the game may still be
    // busy); false when time ran out first.
    bool tapUntil(const std::function<const engine::Sprite*()>& target,
                  const std::function<bool()>& done);
    void press(const engine::Sprite* sprite);
    // Down at p, pulled onto the screen.
    void press(engine::Vec2 p);
    void release();
    // Puts the finger at p at once (already on the screen) and moves it there.
    void moveFinger(engine::Vec2 p);

  private:
    Driver& driver_;
    StageObserver onStage_;
    double deadline_;
    float fingerSpeed_;
    // Where a child would touch the sprite, after looking.
    engine::Vec2 aimAt(const engine::Sprite& sprite);

    std::string stage_;
    engine::Vec2 finger_;
    std::vector<std::string> unseen_;
};

}  // namespace headless
