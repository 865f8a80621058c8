// The first laparoscopy scene: the abdomen is disinfected with iodine, the scalpel makes
// the cut below the navel, the first trocar goes in, carbon dioxide inflates the belly
// and the camera goes in; then it fades to the clipping scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "procedures/laparoscopy/laparoscopy_scene.h"

namespace carewynd {

class LaparoscopicGallbladderView : public laparoscopy::LaparoscopyScene {
  public:
    LaparoscopicGallbladderView();
    static std::shared_ptr<engine::Scene> createScene();

    // ---- sprites (arrays are indexed from 1; entry 0 stays empty) ----------------------
    engine::Sprite* darkOverlay = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* upperSkin = nullptr;
    std::array<engine::Sprite*, 5> incisionMark{};  // 4: the cut below the navel
    engine::Sprite* cutBlood = nullptr;
    engine::Sprite* iodineStain = nullptr;
    engine::Sprite* machineCover = nullptr;
    std::array<engine::Sprite*, 4> roundMachine{};  // the trocars
    engine::Sprite* rubHint = nullptr;
    engine::Sprite* cutHint = nullptr;
    engine::Sprite* cutTarget = nullptr;
    engine::Sprite* co2Target = nullptr;     // never drawn: the tube's hit box
    engine::Sprite* cameraTarget = nullptr;  // never drawn: the camera's hit box
    engine::Sprite* co2Indication = nullptr;
    engine::Sprite* cameraIndication = nullptr;

    // ---- step state --------------------------------------------------------------------
    int continueStep = 1;  // which of the three continue taps comes next
    std::array<std::uint8_t, 4> continueDone{};
    std::array<std::uint8_t, laparoscopy::kToolCount + 1> toolDone{};
    engine::Vec2 cutStart;  // where the scalpel was last picked up

    // ---- members called by timers and the steps ---------------------------------------
    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void Next_voice();
    void WhichDocInstruction_ComeCurrent(int which) override;
    void IntructionOut() override;
    void RedirecteTo_NextPart2();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init() override;

    // ---- frame (gallbladder_frame.cpp) ---------------------------------------------------
    void buildAbdomen();
    void buildHintsAndRings();
    void tapContinue(engine::Vec2 p);

    // ---- disinfection and incision (gallbladder_incision.cpp) ---------------------------
    void pickIodine();
    void rubIodine(engine::Vec2 p);
    void finishDisinfection();
    void pickScalpel(engine::Vec2 p);
    void moveScalpel(engine::Vec2 p);
    void dropScalpel(engine::Sprite* scalpel);
    void strokeEnd();

    // ---- trocar, inflation and camera (gallbladder_camera.cpp) --------------------------
    void insertFirstTrocar();
    void pickCo2Tube();
    void moveCo2Tube(engine::Vec2 p);
    void inflate();
    void pickCamera();
    void moveCamera(engine::Vec2 p);
};

}  // namespace carewynd
