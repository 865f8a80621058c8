// The settings overlay every procedure scene and the patient introduction put on top of
// themselves: one button, top left, that abandons the procedure for the surgery
// selection with the menu music.
#pragma once

#include <memory>

#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace carewynd {

class SettingPanel : public engine::Layer {
  public:
    // Builds the panel: listeners, the host's cacheInterstitial, the button. It cannot
    // fail: a missing picture gives an empty button.
    static std::shared_ptr<SettingPanel> create();

    // Layout factors: window size / design size, 1.0 at run time; the mean scales the
    // button.
    float POSX = 1, POSY = 1, POSXY = 1;
    // "setting_2.png" at (60, 870), tag 10: only a button with that tag reacts.
    engine::Sprite* button = nullptr;
    float buttonBaseScale = 1.0f;
    // Set from an accepted press until Touch_true, 0.8 s later.
    bool pressLock = false;

    void Touch_true();
    // Leaves for the surgery selection: the panel's timers and every effect stop, the
    // menu music restarts at volume 0.1.
    void Level_page();

  private:
    // Every effect stops, the menu music restarts at volume 0.1, the selection fades in.
    static void leaveForSelection();
    void init();
    void onTouchBegan(engine::Vec2 point);
};

// What a hosting scene does during its creation: creates the panel, keeps it in the
// scene's global slot and adds it to the scene at zOrder. Returns it.
SettingPanel* addSettingPanel(engine::Node& scene, SettingPanel*& slot, int zOrder);

}  // namespace carewynd
