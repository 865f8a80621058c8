// The laser explanation overlay the laser scene puts over itself when the laser arrives:
// a close-up of skin with three hairs, an explanation, then the player lasers the hairs
// away one by one and the overlay removes itself.
#pragma once

#include <array>
#include <memory>

#include "app/game_scene.h"
#include "engine/audio/audio_engine.h"
#include "procedures/laser/laser_tables.h"

namespace carewynd {

class LaserHairTrans_2View : public GameScene {
  public:
    LaserHairTrans_2View();
    static std::shared_ptr<LaserHairTrans_2View> create();

    // Arrays are indexed by hair number from 1; entry 0 stays empty.
    engine::Sprite* overlayBackground = nullptr;
    engine::Sprite* skinSection = nullptr;
    engine::Sprite* laserBeam = nullptr;
    std::array<engine::Sprite*, laser::kHairCount + 1> hair{};
    std::array<engine::Sprite*, laser::kHairCount + 1> hairRoot{};
    std::array<engine::Sprite*, laser::kHairCount + 1> hairTarget{};
    bool hairTapOn = false;  // the hairs can be lasered
    std::array<int, laser::kHairCount + 1> hairDone{};
    engine::EffectHandle laserSoundId = 0;

    void EntrySound();
    // The second message: the hairs open.
    void string_newMessageChange();
    // Removes the overlay and asks for the laser on the back.
    void end_thisView();

    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init();
    void buildLayout();
    void tapContinue(engine::Vec2 p);
    void laserHair(int j);
};

}  // namespace carewynd
