// The eye operation's first scene: on a close-up of the patient's hand the player rubs an
// alcohol wipe over the vein, pushes in the sedative needle, taps it out, fixes an IV tube
// and sticks two bandage strips over it; then the scene fades to the retina repair.
#pragma once

#include <array>
#include <memory>

#include "app/game_scene.h"
#include "procedures/eye/eye_tables.h"

namespace engine {
class ProgressBar;
}

namespace carewynd {

class EyeOperationView : public GameScene {
  public:
    EyeOperationView();
    static std::shared_ptr<engine::Scene> createScene();

    // ---- sprites ------------------------------------------------------------------------
    engine::Sprite* hand = nullptr;
    engine::Sprite* upperSkin = nullptr;
    // Its opacity is the rub progress, 0 to 253.
    engine::Sprite* alcoholLiquid = nullptr;
    engine::Sprite* punctureMark = nullptr;
    engine::Sprite* ivTargetMarker = nullptr;
    // Entries 1 and 2; entry 0 stays empty.
    std::array<engine::Sprite*, 3> bandageTarget{};
    std::array<engine::Sprite*, 3> bandageStrip{};
    engine::Sprite* needleOutMarker = nullptr;
    engine::Sprite* injectionBlood = nullptr;
    // On the needle, made when the needle is in.
    engine::ProgressBar* syringeFill = nullptr;

    // ---- step state ---------------------------------------------------------------------
    bool wipeDone = false;
    bool wipeFinished = false;
    bool tubePlaced = false;
    bool wipeFirstPick = true;
    bool needleFirstPick = true;
    bool tubeFirstPick = true;
    // The bandage instruction comes on the first pick and on the first pick after strip 1.
    bool bandageFirstPick = true;
    bool bandageRepeatGiven = false;
    std::array<bool, 3> stripDone{};
    bool allStripsDone = false;

    // ---- members called by timers and the steps ---------------------------------------
    void main_Instruction(int unused = 0);
    void SecondMain_Instruction(int unused = 0);
    void ThirdMain_Instruction(int unused = 0);
    void Redirecte();

    void onTouchBegan(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchMoved(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  private:
    // ---- frame (eye_sedation_frame.cpp) ------------------------------------------------
    void init();
    void buildTools();
    void buildHand();
    void buildMarkers();
    // The picture of the counter's value and its voice, if it has one.
    void showInstruction(eye::Counter counter, int value);
    // One-shot timer of a member, keyed by the member's name.
    void callLater(const char* member, float seconds, void (EyeOperationView::*fn)(int));
    void callLater(const char* member, float seconds, void (EyeOperationView::*fn)());
    // A hidden red ring at scale, pulsing down to low and back every 0.2 s.
    engine::Sprite* addMarker(engine::Vec2 position, int zOrder, float scale, float low);

    // ---- tools (eye_sedation_tools.cpp) -------------------------------------------------
    void pickTool(int tool);
    void pickBandage();
    void releaseTool();

    // ---- wipe and needle (eye_sedation_needle.cpp) ---------------------------------------
    void rubWipe(engine::Vec2 p);
    void finishWipe();
    void moveNeedle(engine::Vec2 p);
    void insertNeedle();
    void tapNeedleOut(engine::Vec2 p);

    // ---- IV tube and bandage (eye_sedation_bandage.cpp) ---------------------------------
    void moveTube(engine::Vec2 p);
    void moveBandage(engine::Vec2 p);
    void applyStrip(int strip);
    void finishStrip();
};

}  // namespace carewynd
