// What the three laparoscopy scenes do alike: the nine-slot tool bar parked off screen,
// the pick of a tool, the drop pulse, the pulsing red rings and the step voice-overs.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "procedures/laparoscopy/laparoscopy_tables.h"

namespace carewynd {
class SettingPanel;
}

namespace carewynd::laparoscopy {

class LaparoscopyScene : public GameScene {
  public:
    explicit LaparoscopyScene(const std::string& className);

    // The drop pulse of a released tool: 0.95 of the layout scale in 0.2 s and back,
    // forever.
    void startDropPulse(engine::Node* icon);

    // A held tool follows its own move step; a release runs its drop step (by default the
    // drop pulse), then the touch log line.
    void onTouchMoved(engine::Vec2 point, const engine::Touch& touch) override;
    void onTouchEnded(engine::Vec2 point, const engine::Touch& touch) override;

  protected:
    // The scene's creation after the layer is made (the factory's second half).
    virtual void init() = 0;
    // The factory of scene class T: a new layer, its creation, wrapped in a scene.
    template <class T>
    static std::shared_ptr<engine::Scene> makeScene() {
        auto layer = std::make_shared<T>();
        static_cast<LaparoscopyScene&>(*layer).init();
        return makeSceneWith(std::move(layer));
    }

    // What a tool does when it is picked (after takeTool), moved and released; an empty
    // step does nothing, an empty drop starts the drop pulse.
    struct ToolSteps {
        std::function<void(engine::Vec2)> pick;
        std::function<void(engine::Vec2)> move;
        std::function<void(engine::Sprite*)> drop;
    };
    void setToolSteps(int slot, ToolSteps steps);
    // Every tool under the point that can be picked is picked, from slot 1.
    void pickToolsUnder(engine::Vec2 p);

    // The creation skeleton with the scene's settings panel at z 1000.
    void beginScene(SettingPanel*& settingsSlot);
    // The instruction panel parked at `parked` (its blink on the portrait, the mask
    // hidden), then the hidden pulsing continue button and the probe.
    void buildPanelContinueAndProbe(engine::Vec2 parked, int panelZ);
    // Backs (z 40) and icons (z 100) of the nine slots, put at the slots and parked at
    // once off screen.
    void buildToolBar();
    // A pulsing "Red-Round-Indication.png" ring, scaled by the layout factors.
    engine::Sprite* addRing(engine::Vec2 pos, int zOrder);
    // The pick every scene does first: select, click, stop the icon's pulse and slide
    // its plate 500 left of plate 1.
    void takeTool(int slot);
    // The step's voice-over from the table, if it has one.
    void playStepVoice(std::span<const StepVoice> table, int step);

  private:
    std::vector<ToolSteps> toolSteps_;
};

}  // namespace carewynd::laparoscopy
