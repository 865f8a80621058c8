// Internal to the monkey: one random gesture at a time, aimed on and near what the running
// scene draws, the way a child's fingers land.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/geometry.h"

namespace headless {
class Driver;
}

namespace carewynd::monkey {

class Gestures {
  public:
    Gestures(headless::Driver& driver, std::mt19937_64& random)
        : driver_(driver), random_(random) {}

    // One gesture from the mix; every finger is up again when it returns. Back is left
    // out where it would end the game (the title screen taking the input).
    void any();
    // A plain wait of a few frames to several seconds.
    void pause();
    // What a child does before the next screen has come (during a fade): taps, Back, or
    // anything else from the mix.
    void early();

    // ---- draws ---------------------------------------------------------------------------
    double uniform(double from, double to);
    bool chance(double p);
    int below(int n);

  private:
    struct Target {
        engine::Rect box;
        int weight = 1;
    };
    // What the running scene shows: tools that can be picked and prompts weigh most.
    std::vector<Target> targets() const;
    // A point on or near something drawn; now and then well off the screen.
    engine::Vec2 aim();
    engine::Vec2 near(engine::Vec2 p, float spread);

    // Whether Back now would end the game.
    bool backEndsGame() const;

    void tap();
    void drag();
    void rub();
    void longPress();
    void severalFingers();
    // One finger down (holding a tool), a second lands beside it later, and either lifts
    // first: each finger's touches come as the device sends them, in sets of their own.
    void fingerAfterFinger();
    void cancel();
    // A drag broken into by Back, another key or a trip to the background while the finger
    // is still down (holding a tool); it then goes on and ends or is cancelled.
    void interruptedDrag();
    void visitBackground();
    void tapAnywhere();
    // Moves along the line in steps of a frame, wobbling a little.
    void slide(engine::Vec2 from, engine::Vec2 to, double seconds);

    headless::Driver& driver_;
    std::mt19937_64& random_;
};

}  // namespace carewynd::monkey
