// The braces fitting scene: nine tool stages on the open mouth (molar bands, rinsing,
// suction, drying, bonding agent, brackets, curing light, archwires, elastic ligatures),
// each opened by the continue button or by the stage before, then the recovery picture
// with the dentist's advice and the well-done screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "procedures/braces/braces_scene.h"
#include "procedures/braces/braces_tables.h"

namespace engine {
class ParticleSystem;
class ProgressBar;
}  // namespace engine

namespace carewynd {

class ToothBracesView2 : public BracesScene {
  public:
    ToothBracesView2();
    static std::shared_ptr<engine::Scene> createScene();

    template <class T>
    using PerTooth = std::array<T, braces::kToothCount + 1>;  // indexed from 1

    // ---- sprites ---------------------------------------------------------------------------
    engine::Sprite* teeth = nullptr;  // also a busy timer of the stage sounds
    engine::Sprite* lips = nullptr;
    std::array<engine::Sprite*, 3> molarBand{};  // indexed from 1
    PerTooth<engine::Sprite*> bondingSpot{};
    PerTooth<engine::Sprite*> toothMarker{};
    PerTooth<engine::Sprite*> bracket{};
    PerTooth<engine::Sprite*> ligature{};
    std::array<engine::Sprite*, 3> archwire{};        // indexed from 1
    std::array<engine::Sprite*, 3> archwireMarker{};  // indexed from 1
    engine::ProgressBar* waterLevel = nullptr;
    engine::ParticleSystem* spray = nullptr;
    engine::Sprite* curingCable = nullptr;
    engine::Sprite* airStream = nullptr;
    engine::Sprite* suctionTube = nullptr;
    engine::Node* recoveryLayer = nullptr;
    engine::Sprite* recoveryBackground = nullptr;
    engine::Sprite* recoveryCharacter = nullptr;
    engine::Sprite* patientBlink = nullptr;
    engine::Sprite* finalContinueButton = nullptr;
    std::array<engine::Sprite*, 4> placeMarker{};  // indexed from 1
    engine::Sprite* jawArea = nullptr;             // never drawn: the rinsing and drying target
    engine::Sprite* blackScreen = nullptr;

    // ---- state -----------------------------------------------------------------------------
    int continuePhase = 1;
    std::array<std::uint8_t, 12> continueDone{};  // indexed by phase
    int molarTarget = 0;
    std::uint8_t bandRepick = 0;
    int secondBand = 0;
    std::uint8_t waterDone = 0;
    std::uint8_t airDone = 0;
    int dryingCount = 0;
    engine::EffectHandle showerSoundId = 0;
    engine::EffectHandle drySoundId = 0;
    engine::EffectHandle suctionSoundId = 0;
    PerTooth<std::uint8_t> bonded{};
    PerTooth<std::uint8_t> bracketed{};
    PerTooth<std::uint8_t> cured{};
    PerTooth<std::uint8_t> tied{};
    int bracketCount = 0;
    int ligatureCount = 0;
    int archwire1Placed = 0;  // 0 or 10
    int archwire2Placed = 0;
    std::uint8_t archwireFirstPick = 0;
    int finalStep = 0;  // 0, 10 or 100: taps on the final continue button
    // One-shot guards of the per-tooth stage ends (their completion runs once).
    bool bondingDone = false;
    bool bracketsDone = false;
    bool curingDone = false;
    bool ligaturesDone = false;

    // ---- members called by timers and the steps ---------------------------------------------
    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void ThirdMain_Instruction(int unused = 0);
    void WhichMainTool_Current(int unused = 0) override;
    void UseOrthodent_sound();
    void recovery_charecter();
    void Change_blackScreen();
    void RedirecteViewWellDone();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchMoved(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    // ---- frame (braces_fitting_frame.cpp) ----------------------------------------------------
    void init();
    void buildMouth();
    void buildTeeth();
    void buildTools();
    void buildPanelAndButtons();
    void followUp(int step);

    // ---- controller (braces_fitting_steps.cpp) ------------------------------------------------
    void tapContinue();
    void tapFinalContinue();
    void openStage(int tool, int mainStep);
    void pickTool(int tool, engine::Vec2 p);
    void firstPick(int tool, int secondStep);
    void releaseTool(int tool);
    // Shows the markers of the teeth for which shows(j) holds.
    template <class Test>
    void showToothMarkers(Test shows);
    void hideToothMarkers();
    // The tool moves 2000 units left of where it is, then the steps run in turn.
    void leaveWith(int tool, std::vector<std::shared_ptr<engine::Action>> after);
    // The completion burst 0.5 s later, then main step `next` 1.0 s later, the continue
    // button after `continueAfter` and the next continue phase.
    std::shared_ptr<engine::Action> stageDone(int next, float continueAfter, int phase);
    // The burst 0.5 s later with main step `praise` at once; 2 s later the panel goes out,
    // and 1 s after that the stage's closing step `next` comes as stageDone does.
    std::vector<std::shared_ptr<engine::Action>> praiseThenAnnounce(int praise, int next,
                                                                    int phase);

    // ---- molar bands, rinsing, suction, drying (braces_mouth_stages.cpp) ---------------------
    void moveMolarBand();
    void bandPlaced();
    void moveWaterPick();
    void finishRinsing();
    void moveSuction();
    void runSuction();
    void moveAirSyringe();
    void finishDrying();

    // ---- bonding, brackets, curing (braces_tooth_stages.cpp) ---------------------------------
    bool probeOnSpot(int tooth) const;
    void moveBonding();
    void moveBracket();
    void placeBracket(int tooth);
    void moveCuringLight();
    void cureTooth(int tooth);

    // ---- archwires, ligatures, recovery (braces_wires_recovery.cpp) ---------------------------
    void moveArchwire();
    void placeArchwire(int wire);
    void placeLigature();
    void finishLigatures();
    void recoverySetUp();
};

}  // namespace carewynd
