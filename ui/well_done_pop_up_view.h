// The well-done screen closing every procedure: a congratulation picture with a blinking
// figure, a voice-over, and buttons to replay the procedure or go back to the selection.
#pragma once

#include <memory>

#include "app/game_scene.h"

namespace carewynd {

class WellDonePopUpView : public GameScene {
  public:
    WellDonePopUpView();
    static std::shared_ptr<engine::Scene> createScene();

    // `background` holds "WD_bg.png".
    engine::Sprite* heading = nullptr;
    // The doctor, or the braces girl after the dental braces.
    engine::Sprite* middlePicture = nullptr;
    // In the middle picture's own coordinates.
    engine::Sprite* figureBlink = nullptr;
    // Each works once per visit: its opacity drops from 255 to 252.
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* selectionButton = nullptr;

    // The well-done voice on the music channel, 1.0 s after creation.
    void EntrySound();

    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init();
    void buildLayout();
};

}  // namespace carewynd
