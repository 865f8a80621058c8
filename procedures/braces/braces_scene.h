// What the two braces scenes share on top of the common scene: the panel's quick slide out
// and its drop, the step voices, the continue button's timed return and timers of members.
#pragma once

#include <string>

#include "app/game_scene.h"
#include "engine/scene/sprite.h"

namespace carewynd {

class BracesScene : public GameScene {
  public:
    explicit BracesScene(const std::string& className) : GameScene(className) {}

    // Subtracted from y = 142 when the panel comes in by WhichDocInstruction_ComeCurrent(1).
    float panelDrop = 0;

    // 1: in to (381, 142 - panelDrop) over 1 s with the whoosh; 2: out over 0.5 s.
    void WhichDocInstruction_ComeCurrent(int which) override;

  protected:
    // The panel picture of the step and its voice-over, when it has one.
    void showStep(int step);
    void showContinueAfter(float seconds);
    // Cancels pending main_Instruction and SecondMain_Instruction.
    void cancelPendingSteps();
    // One-shot timers of members, keyed by the member's name.
    template <class Scene>
    void callLater(const char* member, float seconds, void (Scene::*fn)(int)) {
        auto* self = static_cast<Scene*>(this);
        scheduleOnce(member, seconds, [self, fn] { (self->*fn)(0); });
    }
    template <class Scene>
    void callLater(const char* member, float seconds, void (Scene::*fn)()) {
        auto* self = static_cast<Scene*>(this);
        scheduleOnce(member, seconds, [self, fn] { (self->*fn)(); });
    }
    void touchOnAfter(float seconds);
    // Forever: scale to low x layout factors over 0.2 s, then to high x layout factors.
    void runMarkerPulse(engine::Node* node, float low, float high);
    // Stops a picked tool's pulse at its full size: a long tool caught mid-pulse would draw
    // its working end far from where its probe works.
    void takeInHand(engine::Sprite* tool) const;
};

}  // namespace carewynd
