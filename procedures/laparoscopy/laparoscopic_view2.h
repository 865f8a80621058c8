// The second laparoscopy scene, inside the belly through the camera: the clamp lifts the
// liver, three clips close the bile duct, the scissors cut it, the electrocautery device
// frees the gallbladder and a grasper pulls it out; then it fades to the closing scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "procedures/laparoscopy/laparoscopy_scene.h"

namespace engine {
class ParticleSystem;
}

namespace carewynd {

class LaparoscopicView2 : public laparoscopy::LaparoscopyScene {
  public:
    LaparoscopicView2();
    static std::shared_ptr<engine::Scene> createScene();

    // ---- sprites (arrays are indexed from 1; entry 0 stays empty) ----------------------
    engine::Sprite* bloodyBackground = nullptr;  // also the scene's background node
    engine::Sprite* darkOverlay = nullptr;
    // 1 the gallbladder, 2 the liver, 3 its front lobe.
    std::array<engine::Sprite*, 4> organ{};
    engine::ParticleSystem* smokeEffect = nullptr;
    engine::Sprite* cutOverlay = nullptr;
    std::array<engine::Sprite*, 3> bladderCut{};
    std::array<engine::Sprite*, 4> clipBack{};
    std::array<engine::Sprite*, 4> clipFront{};
    // Their tags carry the clipping's state; ring 1 later becomes the cautery's arrow.
    std::array<engine::Sprite*, 4> clipTarget{};
    engine::Sprite* deviceWire = nullptr;
    engine::Sprite* grasperA = nullptr;
    engine::Sprite* grasperB = nullptr;
    engine::Sprite* clampTarget = nullptr;

    // ---- state carried by tags and opacities ---------------------------------------------
    static constexpr int kNextClip = 10;         // clipTarget: the next clip goes here
    static constexpr int kNotNext = 20;          // clipTarget: not the next place
    static constexpr int kClipsDone = 30;        // clipTarget: not next, or clipping finished
    static constexpr int kDuctSevered = 10000;   // clipTarget 1: the cautery's arrow
    static constexpr int kSeparated = 10000000;  // clipTarget 1: separation finished
    static constexpr int kClampPlaced = 1500;    // clampTarget: a tap lifts the liver
    static constexpr int kLiverLifted = 2000;    // clampTarget
    static constexpr int kClampInPlace = 20;     // the clamp's icon: no longer follows
    static constexpr int kClampLifted = 21;      // the clamp's icon
    static constexpr std::uint8_t kFinishedTool = 250;

    // ---- step state --------------------------------------------------------------------
    int continueStep = 1;  // which of the four continue taps comes next
    std::array<std::uint8_t, 5> continueDone{};
    int clipIndex = 0;  // the clip position being clipped
    int burnCount = 0;
    engine::EffectHandle burnSoundId = 0;

    // ---- members called by timers and the steps ---------------------------------------
    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void WhichDocInstruction_ComeCurrent(int which) override;
    void WhichMainTool_Current(int unused = 0) override;
    void RedirecteTo_NextPart3();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    void init() override;

    // ---- frame (view2_frame.cpp) ---------------------------------------------------------
    void buildInside();
    void stepExtras(int step);
    void tapContinue(engine::Vec2 p);

    // ---- clamp and clips (view2_clamp_clips.cpp) -----------------------------------------
    void pickClamp();
    void moveClamp(engine::Vec2 p);
    void liftLiver();
    void clampExit();
    void pickClipApplier();
    void moveClipApplier(engine::Vec2 p);
    void placeClip();

    // ---- scissors, cautery and extraction (view2_cut_extraction.cpp) ---------------------
    void pickScissors();
    void moveScissors(engine::Vec2 p);
    void severDuct();
    void scissorsExit();
    void pickCautery();
    void moveCautery(engine::Vec2 p);
    void burn();
    void finishSeparation();
    void separationDone();
    void extract();
};

}  // namespace carewynd
