// The members every scene class of the game shares: the creation skeleton, the input
// gate, the Back key, the sound conventions, the praise and completion burst, the sliding
// instruction panel, the current-tool pulse, hints and the touch log line. A scene class
// derives from it, passes its row of the style table and adds its own steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_style.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace engine {
class Scene;
}

namespace carewynd {

// Where the instruction panel starts and what sits on it.
struct PanelSpec {
    std::string picture;  // empty: no picture until the first step sets one
    engine::Vec2 start;   // design units (multiplied by the layout factors)
    int zOrder = 0;
    std::string blinkPicture = "_Doctor-Eyeblink.png";
    engine::Vec2 blinkPosition;  // in the panel's own coordinates
    float blinkScale = 0.48f;
    engine::Vec2 maskPosition;  // in the panel's own coordinates
    bool maskVisible = true;
};

class GameScene : public engine::Layer {
  public:
    explicit GameScene(const std::string& className);
    ~GameScene() override;

    const SceneStyle& style() const { return style_; }

    // ---- layout factors: window size / design size, 1.0 at run time ---------------
    float POSX = 1, POSY = 1;
    float POSXY = 1;  // their mean
    // A design position multiplied by the layout factors.
    engine::Vec2 at(float x, float y) const { return {POSX * x, POSY * y}; }
    engine::Vec2 at(engine::Vec2 p) const { return at(p.x, p.y); }

    // ---- members every scene keeps (each scene uses those its behaviour needs) ------
    engine::Sprite* background = nullptr;
    engine::EffectHandle effectHandle = 0;
    bool praiseGuard = false;
    engine::Sprite* instructionPanel = nullptr;
    engine::Sprite* doctorBlink = nullptr;
    engine::Sprite* panelMask = nullptr;
    int mainInstructionStep = 0;
    int secondInstructionStep = 0;
    int thirdInstructionStep = 0;
    int toolToShow = 0;
    // Indexed by tool number from 1; entry 0 stays empty.
    std::vector<engine::Sprite*> toolIcon;
    std::vector<engine::Sprite*> toolBack;
    std::vector<std::uint8_t> toolTaken;
    int toolCount = 0;
    int selectedTool = 0;
    engine::Sprite* probeSprite = nullptr;
    engine::Sprite* handHint = nullptr;
    engine::Sprite* continueButton = nullptr;
    int positionLogCounter = 1;
    // The point of the touch being handled, in the layer's coordinates.
    engine::Vec2 touchPoint;
    // Where WhichMainTool_Current puts the current tool and its plate (design units).
    engine::Vec2 toolSlot;
    engine::Vec2 plateSlot;

    // ---- input gate and sounds -------------------------------------------------------
    void TouchOn();
    void TouchOff();
    void Tap_Sound();
    void stopBackGround_music();
    // Stops the channel, sets the volume, starts the menu music looping.
    void ResumeBackGround_music(float volume);
    // A voice-over: stop the effect handle, stopBackGround_music, the file once on the
    // music channel (so it replaces any voice before it).
    void playVoice(const std::string& file);
    void Sound_Rendom();
    void sound_True();
    // Completion sound, praise and the sparkle burst, in the middle of the screen or, for
    // a step that finished somewhere in particular, at `where` (scene coordinates).
    void complate_partical();
    void complate_partical(engine::Vec2 where);
    void pannelComeSound();

    // ---- instruction panel -----------------------------------------------------------
    virtual void IntructionIN();
    virtual void IntructionOut();
    // 1 slides the panel in, 2 slides it out; other values do nothing.
    virtual void WhichDocInstruction_ComeCurrent(int which);
    // The panel picture from a printf format holding one %d.
    void setPanelPicture(const char* format, int number);

    // ---- tools -----------------------------------------------------------------------
    // Puts tool `toolToShow` and its plate at the slots and pulses the tool forever.
    virtual void WhichMainTool_Current(int unused = 0);
    // Sizes the tool tables for tools 1..count.
    void reserveTools(int count);
    bool canPick(const engine::Node* tool) const;
    // The point a held tool hangs from, for a finger at `finger` and a working tip `tip`
    // from it (layer units): the finger itself well inside the screen, slid near an edge
    // (app/game_scene_reach.h) so every marker is in reach of a finger kept off the edges.
    engine::Vec2 holdPoint(engine::Vec2 finger, engine::Vec2 tip) const;
    // A tool let go where a child could not see it any more (its picture off the screen, or
    // behind the instruction panel or `alsoAbove`, something drawn over it) goes back to
    // `slot` (design units), wholly on the screen.
    void bringBackIfUnseen(engine::Sprite* tool, engine::Vec2 slot,
                           const engine::Sprite* alsoAbove = nullptr);

    // ---- touch handlers the scene fills in -------------------------------------------
    // Each gets the first touch of the set, converted to the layer's coordinates; while a
    // tool is held (selectedTool), only the touch that took it.
    virtual void onTouchBegan(engine::Vec2 point, const engine::Touch& touch);
    virtual void onTouchMoved(engine::Vec2 point, const engine::Touch& touch);
    // Also for a cancelled touch.
    virtual void onTouchEnded(engine::Vec2 point, const engine::Touch& touch);
    virtual void onKeyReleased(engine::KeyCode key);
    // The touch log line of the scene's format, then the counter goes up.
    void logTouch(engine::Vec2 point);

  protected:
    // ---- creation skeleton, in the order the scenes call them ------------------------
    void registerKeyListener();
    void readLayoutFactors();
    // All touches at once; cancelled goes to the ended handler.
    void registerTouchListener();
    void scheduleNoOpUpdate();
    // Key listener, layout factors; then the caller adds its settings panel; then
    // finishSkeleton: touch listener, the empty update, TouchOn.
    void beginSkeleton();
    void finishSkeleton();

    // ---- building helpers --------------------------------------------------------------
    // A sprite of the picture added to parent (this layer when null) at z, placed at pos
    // as given (the caller multiplies by the layout factors where needed).
    engine::Sprite* addSprite(const std::string& file, engine::Vec2 pos, int zOrder = 0,
                              engine::Node* parent = nullptr);
    // The same, scaled by the layout factors.
    engine::Sprite* addScaledSprite(const std::string& file, engine::Vec2 pos, int zOrder = 0,
                                    engine::Node* parent = nullptr);
    void buildInstructionPanel(const PanelSpec& spec);
    // Forever: wait first, hide, wait gap, show (the sprite starts hidden).
    static void runBlinkLoop(engine::Node* node, float first, float gap);
    // Forever: scale to factor x base scale over half, back over half.
    static void runPulse(engine::Node* node, float factor, float halfSeconds, float baseX,
                         float baseY);

    // The Back key's effect on sound and scenes, per the style row.
    void leaveByBackKey();

  private:
    enum class Phase { Began, Moved, Ended };
    // Hands a set of touches to the scene's handler of the phase.
    void routeTouches(const std::vector<engine::Touch>& set, Phase phase);

    const SceneStyle& style_;
    // The finger that took the tool held now, if any.
    std::optional<int> holdingTouch_;
};

// Wraps a new layer of type T in a scene named after the class.
template <class T>
std::shared_ptr<engine::Scene> makeSceneWith(std::shared_ptr<T> layer);

}  // namespace carewynd

#include "app/game_scene_inl.h"
