// The laser hair removal scene: an introduction, then six tools in a fixed order on the
// patient's back (goggles, shaving cream, razor, anaesthetic ointment, laser, ice bag),
// announced by the sliding instruction panel; it ends on the well-done screen.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/game_scene.h"
#include "engine/audio/audio_engine.h"
#include "procedures/laser/laser_tables.h"

namespace engine {
class Canvas;
class ParticleSystem;
}  // namespace engine

namespace carewynd {

class LaserHairTrans : public GameScene {
  public:
    LaserHairTrans();
    static std::shared_ptr<engine::Scene> createScene();

    // ---- sprites (arrays are indexed from 1; entry 0 stays empty) ----------------------
    engine::Sprite* waterTube = nullptr;          // on the laser, shown while it is held
    engine::Sprite* laserFlash = nullptr;         // on the laser's nozzle at a shot
    engine::ParticleSystem* foamSpray = nullptr;  // on the cream, shown once shaken
    engine::ParticleSystem* iceSteam = nullptr;   // on the ice bag, shown while held
    engine::Node* patientLayer = nullptr;         // the front view, scaled to 0 when turned
    engine::Sprite* patientFront = nullptr;
    engine::Sprite* patientBlink = nullptr;
    engine::Sprite* patientBack = nullptr;
    engine::Sprite* treatmentOutline = nullptr;
    engine::Sprite* shavedSkin = nullptr;
    engine::Sprite* backHair = nullptr;
    engine::Sprite* ointmentSheen = nullptr;
    engine::Sprite* laserRedness = nullptr;
    std::array<engine::Sprite*, laser::kLaserTargetCount + 1> laserTarget{};
    engine::Sprite* shakePanel = nullptr;
    std::array<engine::Sprite*, 6> shakeMeter{};
    std::array<engine::Sprite*, laser::kFoamDotCount + 1> foamDot{};
    engine::Canvas* shaveCanvas = nullptr;
    std::array<engine::Sprite*, laser::kLaserTargetCount + 1> laserDot{};
    std::array<engine::Sprite*, laser::kCheckpointCount + 1> razorCheckpoint{};
    std::array<engine::Sprite*, laser::kCheckpointCount + 1> creamCheckpoint{};
    engine::Node* introLayer = nullptr;
    engine::Sprite* introBackground = nullptr;
    engine::Sprite* introPatient = nullptr;
    engine::Sprite* introPatientBlink = nullptr;
    engine::Sprite* introSurgeon = nullptr;
    engine::Sprite* introSurgeonBlink = nullptr;
    engine::Sprite* introPanel = nullptr;
    // Built when the ointment is done.
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* bigHand = nullptr;
    engine::Sprite* smallHand = nullptr;
    // The razor's stamps of the current move; clearing the list releases them.
    std::vector<std::shared_ptr<engine::Sprite>> brushStamps;

    // ---- frame state -------------------------------------------------------------------
    // Voice number for the next deferred Sound_instruction; that call sets it back to 0.
    int pendingVoiceStep = 0;
    int pulseTool = 0;  // the tool Tool_ScaleInOutEffect makes pulse
    std::array<engine::Vec2, 4> handPath{};

    // ---- step state --------------------------------------------------------------------
    int shakeCount = 0;  // 200 once the bottle is shaken
    bool shakeDone = false;
    bool foamDone = false;
    bool snapshotTaken = false;
    bool shaveDone = false;
    int ointmentDabs = 0;
    bool ointmentDone = false;
    // Dot j has had ointment dabbed on it (it then counts no more for reach).
    std::array<bool, laser::kFoamDotCount + 1> dotDabbed{};
    engine::EffectHandle clockSoundId = 0;
    int laserShots = 0;
    int lastTarget = 0;
    bool laserDone = false;
    bool icePicked = false;
    engine::EffectHandle laserSoundId = 0;

    // ---- members called by timers and the steps ---------------------------------------
    void startingDoctor_draw();
    void continue_buttonEffect();
    void Instruction_Show_Current(int unused = 0);
    void PopUP_INOfScreen();
    void PopUP_OutOfScreen();
    void PopUp_FoR9Tools();
    void PopUp_FoR21Tools();
    void PopUp_FoR22Tools();
    void Sound_instruction(int n = 0);
    void Tool3Sound_comes();
    void WhichMainTool_ComeCurrent(int unused = 0);
    void Tool_ScaleInOutEffect();
    void HandIndiacationFree_flow();
    void End_1stTool();
    void clock_soundStrat();
    void Clock_SoundStop();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchMoved(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    // ---- frame (laser_frame.cpp, laser_introduction.cpp, laser_panel.cpp) --------------
    void init();
    void buildTools();
    void buildPatient();
    void buildBackLayers();
    void buildFoamAndCanvas();
    void buildBurnMarksAndCheckpoints();
    void startProcedure();
    // A touch end on Continue while it is not spent starts the procedure.
    void tapContinue(engine::Vec2 p);
    // stopBackGround_music and the file once on the music channel.
    void voiceOver(const char* file);
    // Only at the given step: the next step, with its picture and voice after `seconds`.
    void announceStepAfter(int step, float seconds);
    // One-shot timers of members, keyed by the member's name.
    void callLater(const char* member, float seconds, void (LaserHairTrans::*fn)());
    void callLater(const char* member, float seconds, void (LaserHairTrans::*fn)(int));

    // ---- tool bar (laser_tool_bar.cpp) -----------------------------------------------
    void pickTool(int tool);
    void dropTool();

    // ---- goggles and cream (laser_goggles_cream.cpp) ---------------------------------
    void moveGoggles(engine::Vec2 p);
    void pickCreamFirstTime();
    void moveCream(engine::Vec2 p);
    void finishShaking();
    void spreadCream();
    void finishFoam();

    // ---- razor (laser_razor.cpp) ---------------------------------------------------------
    void pickRazor(bool firstPick);
    void takeSnapshot();
    void moveRazor(engine::Vec2 p, const engine::Touch& touch);
    void eraseAlong(engine::Vec2 current, engine::Vec2 previous);
    // Whether the shaving has worn the hairy copy away at p (layer coordinates).
    bool uncovered(engine::Vec2 p) const;
    void finishShaving();

    // ---- ointment and clock (laser_ointment.cpp) ---------------------------------------
    void pickOintmentFirstTime();
    void moveOintment(engine::Vec2 p);
    bool everyReachableDotDabbed() const;
    void finishOintment();
    void buildClock();

    // ---- laser and ice bag (laser_treatment.cpp) ---------------------------------------
    void pickLaser();
    void moveLaser(engine::Vec2 p);
    void releaseLaser();
    void shootAt(int target);
    void flashLaser();
    void placeBurnMark();
    void finishLaser();
    void pickIceBag();
    void moveIceBag(engine::Vec2 p);
    void finishCooling();
};

}  // namespace carewynd
