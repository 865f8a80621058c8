// The title screen: two doctors, a bouncing title logo, play and more-games buttons, the
// parents' button, and the title voice once per run. Back here ends the application.
// More games and the parents' button open the parents' gate first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "ui/parents_gate.h"

namespace carewynd {

class MainScreen : public GameScene {
  public:
    MainScreen();
    static std::shared_ptr<engine::Scene> createScene();
    // Every picture the title screen shows, so a front-end can decode them ahead.
    static const std::vector<std::string>& pictures();

    // The effect of the title voice-over; 0 until it first plays.
    engine::EffectHandle titleVoiceHandle = 0;
    // `background` holds "MS_bg.png"; a delay running on it throttles the logo's voice.
    engine::Sprite* manDoctor = nullptr;
    engine::Sprite* womanDoctor = nullptr;
    engine::Sprite* womanBlink = nullptr;
    engine::Sprite* manBlink = nullptr;
    engine::Sprite* titleLogo = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* playButton = nullptr;
    // Top right, a grown-up's lock: the gate, then the parents' corner.
    engine::Sprite* parentsButton = nullptr;
    ParentsGate* gate = nullptr;

    // The automatic title voice, only the first time the title is shown in a run.
    void EntrySound();

    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;
    // Back closes the gate when it is open, and otherwise ends the application.
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void init();
    void buildLayout();
};

}  // namespace carewynd
