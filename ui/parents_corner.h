// The parents' corner, reached through the parents' gate from the title screen: the music
// level and the voices-and-effects level in five steps each, the store page, the
// version, and the stickers started again after a second question. Every change is kept
// at once. Home and Back return to the title screen.
#pragma once

#include <array>
#include <memory>

#include "app/game_scene.h"
#include "ui/parents_gate.h"

namespace carewynd {

class ParentsCorner : public GameScene {
  public:
    ParentsCorner();
    static std::shared_ptr<engine::Scene> createScene();

    // Indexed by step, 0 (off) to 4; the lit picture marks the step in force.
    std::array<engine::Sprite*, 5> musicSteps{};
    std::array<engine::Sprite*, 5> voiceSteps{};
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    // Asks once more before the stickers go: yes and no replace it until answered.
    engine::Sprite* stickersAgainButton = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::Sprite* noButton = nullptr;
    // One per procedure, lit when its sticker has been earned.
    std::array<engine::Sprite*, 4> stickers{};
    ParentsGate* gate = nullptr;

    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

  private:
    void init();
    void buildLayout();
    void showSteps();
    void showStickers();
    void askAgain(bool asking);
};

}  // namespace carewynd
