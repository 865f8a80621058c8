// The surgery selection: four procedure buttons and a home button. Choosing a procedure
// records it in whichLevel and starts it, the laser directly, the others through the
// patient introduction. A procedure finished at least once shows its sticker's star.
#pragma once

#include <array>
#include <memory>

#include "app/game_scene.h"

namespace carewynd {

class Level_screen : public GameScene {
  public:
    Level_screen();
    static std::shared_ptr<engine::Scene> createScene();

    // Indexed by button number 1 to 4; entry 0 stays empty. Button 1's tag 10 locks the
    // whole row once a procedure is chosen.
    std::array<engine::Sprite*, 5> levelButton{};
    // Its opacity 252 marks it used.
    engine::Sprite* homeButton = nullptr;
    // `background` holds "Lvl_bg.png"; `effectHandle` the selection voice.

    // The selection voice, 0.8 s after creation.
    void EntrySound();
    // Starts the buttons' idle pulses, each with its own rhythm.
    void level_idealEffect();

    // Single touches: the home button reacts where a touch begins, a procedure button
    // where it is lifted.
    bool onSingleTouchBegan(const engine::Touch& touch);
    void onSingleTouchMoved(const engine::Touch& touch);
    void onSingleTouchEnded(const engine::Touch& touch);

  private:
    void init();
    void registerSingleTouchListener();
    void buildLayout();
};

}  // namespace carewynd
