// The last laparoscopy scene, outside the belly again: a tap pulls the gallbladder out
// below the navel, the trocars come out, six staples close three wounds, and the
// recovery room opens before the well-done screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "procedures/laparoscopy/laparoscopy_scene.h"

namespace carewynd {

class LaparoscopicView3 : public laparoscopy::LaparoscopyScene {
  public:
    LaparoscopicView3();
    static std::shared_ptr<engine::Scene> createScene();

    // ---- sprites (arrays are indexed from 1; entry 0 stays empty) ----------------------
    engine::Sprite* darkOverlay = nullptr;
    engine::Sprite* bodySprite = nullptr;
    std::array<engine::Sprite*, 5> incisionWound{};  // 4: below the navel; 2 stays hidden
    std::array<engine::Sprite*, laparoscopy::kStapleCount + 1> staplePin{};
    std::array<engine::Sprite*, laparoscopy::kStapleCount + 1> stapleTarget{};
    engine::Sprite* gallbladderPiece = nullptr;
    engine::Sprite* upperPart = nullptr;
    engine::Sprite* grasper = nullptr;
    std::array<engine::Sprite*, 3> roundMachine{};  // the two trocars still in
    engine::Sprite* removalTarget = nullptr;
    engine::Node* recoveryLayer = nullptr;  // scale 0 until LayerOpen
    engine::Sprite* recoveryContinue = nullptr;
    engine::Sprite* patientBlink = nullptr;
    engine::Sprite* recoveryDoctorBlink = nullptr;

    // ---- step state --------------------------------------------------------------------
    static constexpr int kStapled = 10;  // a staple ring's tag once its staple is in
    // 3 while the gallbladder is to be removed, 4 once the continue button is due, 5 after.
    int continueStep = 3;
    std::array<std::uint8_t, 6> continueDone{};
    std::array<std::uint8_t, laparoscopy::kStapleCount + 1> stapled{};
    std::array<std::uint8_t, 4> woundClosed{};
    int stapleCount = 0;

    // ---- members called by timers and the steps ---------------------------------------
    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void WhichDocInstruction_ComeCurrent(int which) override;
    void LayerOpen();
    void EntrySound();
    void RedirecteTo_Welldone();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init() override;

    // ---- frame (view3_frame.cpp) ---------------------------------------------------------
    void buildAbdomen();
    void buildRecoveryLayer();
    bool tapContinue(engine::Vec2 p);
    void tapRecoveryContinue(engine::Vec2 p);

    // ---- removal and stapling (view3_closing.cpp) ----------------------------------------
    void removeGallbladder();
    void pickStapler();
    void moveStapler(engine::Vec2 p);
    void putStaple(int i);
    void closeWounds();
};

}  // namespace carewynd
