// The parents' gate: a sum with three drawn answers, in front of every way out of the
// game (the parents' corner, the store page). A child under seven cannot pass it except
// by chance, one try in three at most: a try is one clean tap of a single finger after
// the screen has been left alone a moment (a child's quick or many-fingered taps never
// count), a wrong answer closes the gate and the next one waits three seconds.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace carewynd {

class ParentsGate : public engine::Layer {
  public:
    // Seconds without any touch before the answers take one (a grown-up reads the sum).
    static constexpr float kCalmSeconds = 1.0f;
    // After a wrong answer the gate does not open again for this long.
    static constexpr double kWaitAfterWrong = 3.0;

    // Closed until opened; add it on top of the screen it guards.
    static std::shared_ptr<ParentsGate> create();

    // A new sum, unless a wrong answer came less than kWaitAfterWrong ago (then nothing
    // happens and false comes back). `onPass` runs once, after the right answer.
    bool open(std::function<void()> onPass);
    // Back or the close button: not a try, so no wait follows.
    void close();
    bool isOpen() const { return open_; }
    // True for a touch that began on the open gate: the screen below must ignore it,
    // also when it ends after the gate has closed.
    bool owns(int touchId) const { return owned_.count(touchId) != 0; }
    // Whether the answers take a tap now (they are drawn dimmed until then).
    bool isReady() const { return ready_; }

    // The sum shown and the answers in the order they are drawn, left to right.
    int first = 0, second = 0;
    std::array<int, 3> answers{};
    std::array<engine::Sprite*, 3> answerButtons{};
    engine::Sprite* closeButton = nullptr;

  private:
    void init();
    void newSum();
    void setReady(bool ready);
    // Any touch that is not a clean press restarts the calm wait.
    void restartCalm();
    void onTouches(engine::TouchPhase phase, const std::vector<engine::Touch>& touches);
    void answer(std::size_t which);
    int answerAt(engine::Vec2 point) const;

    bool open_ = false;
    bool ready_ = false;
    std::function<void()> onPass_;
    std::set<int> down_;   // fingers on the screen now
    std::set<int> owned_;  // touches that began on the open gate
    int pressId_ = -1;     // the one finger pressing an answer
    int pressed_ = -1;     // its answer
    engine::Node* sum_ = nullptr;
    std::array<engine::Node*, 3> answerNumbers_{};
};

}  // namespace carewynd
