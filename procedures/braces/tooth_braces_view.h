// The first braces scene: the instruction panel explains the polishing, the polisher comes
// to a one-slot tool bar, and the player rubs it over the open mouth until the debris has
// faded; the scene then fades to the braces fitting scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "procedures/braces/braces_scene.h"

namespace carewynd {

class ToothBracesView : public BracesScene {
  public:
    ToothBracesView();
    static std::shared_ptr<engine::Scene> createScene();

    // ---- sprites ---------------------------------------------------------------------------
    engine::Sprite* teeth = nullptr;  // a running delay on it throttles the polishing
    engine::Sprite* lips = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* polisherTube = nullptr;
    engine::Sprite* jawArea = nullptr;  // never drawn: the polishing target

    // ---- state -----------------------------------------------------------------------------
    int toolStep = 1;
    // Indexed by slot from 1.
    std::array<std::uint8_t, 2> toolBarShown{};
    engine::EffectHandle rubSoundId = 0;
    bool rubSoundOn = false;

    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void RedirectView();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchMoved(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init();
    void buildLayout();
    void runHandLoop();
    void tapContinue();
    void pickPolisher();
    // Off the teeth or let go: the sound stops, and the spin too while dirt is left.
    void stopRubbing();
    void finishPolishing();
};

}  // namespace carewynd
