// The patient introduction before the eye operation, the dental braces and the
// laparoscopic gallbladder removal: doctor and patient, a story pop-up and voice, and a
// continue button (or 30 s) on to the procedure's first scene.
#pragma once

#include <memory>

#include "app/game_scene.h"

namespace carewynd {

class Starting_instructionView : public GameScene {
  public:
    Starting_instructionView();
    static std::shared_ptr<engine::Scene> createScene();

    // `background` holds "startingDoctorbg.png"; `continueButton` works once (its opacity
    // drops to 250).
    engine::Sprite* patientPicture = nullptr;
    engine::Sprite* patientBlink = nullptr;  // child of the patient picture
    engine::Sprite* doctorPicture = nullptr;
    engine::Sprite* doctorPictureBlink = nullptr;  // child of the doctor picture
    engine::Sprite* storyPopUp = nullptr;

    // The story voice, 1.0 s after creation: it ends the menu music.
    void Startoing_instructionSound();
    // On to the procedure's first scene, sound untouched: 30 s after creation, and by the
    // continue button.
    void redirectToView();

    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init();
    void buildPatientAndDoctor();
};

}  // namespace carewynd
