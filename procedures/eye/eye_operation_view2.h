// The eye operation's second scene: anaesthetic drops, the zoom into the eye and the
// speculum that holds it open; then an air bubble injected by syringe, the tear sealed by
// a freezing probe, the speculum removed; last the recovery advice and the well-done screen.
#pragma once

#include <bitset>
#include <memory>

#include "app/game_scene.h"
#include "engine/audio/audio_engine.h"
#include "procedures/eye/eye_tables.h"

namespace engine {
class ParticleSystem;
}

namespace carewynd {

class EyeOperationView2 : public GameScene {
  public:
    EyeOperationView2();
    static std::shared_ptr<engine::Scene> createScene();

    // Instructions that may be given only once each.
    enum class Once {
        DropsDone,       // second 16
        SpeculumPlaced,  // second 20
        SpeculumHolds,   // second 11
        SyringeStage,    // second 21
        BubbleGrows,     // second 25
        RetinaBack,      // second 26
        TearRepaired,    // second 30
        RemoveSpeculum,  // third 32
        Done,            // second 33
        Count
    };

    // ---- sprites ------------------------------------------------------------------------
    engine::Sprite* zoomedFace = nullptr;
    engine::Sprite* eyeSocketBack = nullptr;  // child of the zoomed face
    engine::Sprite* zoomedEyeball = nullptr;  // child of the zoomed face
    engine::Sprite* patient = nullptr;
    engine::Sprite* operatingEyeball = nullptr;
    engine::Sprite* darkSurround = nullptr;
    engine::Sprite* speculumUpper = nullptr;
    engine::Sprite* speculumLower = nullptr;
    engine::Sprite* probeCable = nullptr;  // child of the freezing probe
    engine::Sprite* patientBlink = nullptr;
    engine::ParticleSystem* drops = nullptr;  // child of the dropper
    engine::Sprite* freezingFlash = nullptr;  // child of the freezing probe, at its point
    engine::Sprite* freezingMark = nullptr;   // the hidden spot the probe must touch
    engine::Sprite* pickMarker = nullptr;
    engine::Sprite* injectionMarker = nullptr;
    engine::Sprite* dropperTapMarker = nullptr;
    engine::Sprite* speculumTapMarker = nullptr;
    engine::Sprite* speculumHintMarker = nullptr;
    engine::Sprite* speculumMarker = nullptr;
    // Built by Eye_Operates.
    engine::Node* operatingLayer = nullptr;
    engine::Sprite* retinaView = nullptr;
    engine::Sprite* bubble = nullptr;
    engine::Sprite* syringeTarget = nullptr;
    // Built by Eye_RecoveryInstruction; the continue button is continueButton.
    engine::Node* recoveryLayer = nullptr;
    engine::Sprite* advicePanel = nullptr;
    engine::Sprite* recoveryPatientBlink = nullptr;

    // ---- step state ---------------------------------------------------------------------
    int dropCount = 0;
    // Shots given; 1000 once the freezing is finished.
    int freezeCount = 0;
    engine::EffectHandle laserSoundId = 0;
    int recoveryPage = 0;
    int recoveryVoice = 0;
    bool syringeAllowed = false;
    bool recoveryActive = false;
    bool dropperFirstPick = true;
    bool dropperPlaced = false;
    bool speculumFirstPick = true;
    bool syringeFirstPick = true;
    bool probeFirstPick = true;
    std::bitset<static_cast<std::size_t>(Once::Count)> given;
    // The pick marker bobs between these (design units).
    engine::Vec2 bobA{442, 716};
    engine::Vec2 bobB{458, 840};

    // ---- members called by timers and the steps ---------------------------------------
    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void ThirdMain_Instruction(int unused = 0);
    void Specular_DirectCall();
    void Eye_Operates();
    void Scular_GoneWithItself();
    void Eye_RecoveryInstruction();
    void Recovery_popChangeHere();
    // recovery_sound1 to recovery_sound6 (their timers carry those names).
    void recovery_sound(int number);
    void RedirectView_WeldonHere();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchMoved(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    // ---- frame (eye_retina_frame.cpp) ----------------------------------------------------
    void init();
    void buildFaces();
    void buildTools();
    void buildMarkers();
    engine::Sprite* addMarker(engine::Vec2 position, int zOrder);
    // True the first time for the flag.
    bool firstTime(Once flag);
    void showInstruction(eye::Counter counter, int value);
    void callLater(const char* member, float seconds, void (EyeOperationView2::*fn)(int));
    void callLater(const char* member, float seconds, void (EyeOperationView2::*fn)());
    // Cancels the pending member and schedules it again.
    void recallLater(const char* member, float seconds, void (EyeOperationView2::*fn)(int));

    // ---- tools (eye_retina_tools.cpp) -----------------------------------------------------
    void pickTool(int tool);
    void releaseTool();
    void runBob();

    // ---- drops and speculum (eye_drops_lid_opener.cpp) ------------------------------------
    void pickDropper();
    void moveDropper(engine::Vec2 p);
    void tapDropper(engine::Vec2 p);
    void zoomIn();
    bool placeSpeculum(engine::Vec2 p);
    bool tapSpeculum(engine::Vec2 p);

    // ---- syringe, bubble and freezing (eye_bubble_freezing.cpp) -------------------------
    void pickSyringe();
    bool insertSyringe();
    void injectBubble(engine::Vec2 p);
    void retinaStep();
    void pickFreezingProbe();
    void moveFreezingProbe(engine::Vec2 p);
    void finishFreezing();
    bool removeSpeculum(engine::Vec2 p);

    // ---- recovery (eye_recovery.cpp) ------------------------------------------------------
    void tapRecoveryContinue(engine::Vec2 p);
};

}  // namespace carewynd
