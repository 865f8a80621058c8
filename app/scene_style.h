// What the game's scene classes do differently in their shared members: the Back key,
// the touch log line, the praise after a completion, the panel's slides, the pick
// threshold. One row per scene class, in scene_styles.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace carewynd {

enum class BackKey {
    None,                           // overlays that leave the Back key to their scene
    EndApplication,                 // stop all effects, cancel timers, end the application
    ToTitle,                        // stop the effect handle, fade to the title screen
    ToSelectionStopAll,             // stop all effects, fade to the selection
    ToSelectionStopHandle,          // stop the effect handle, fade to the selection
    ToSelectionStopHandleAndMusic,  // also stop the music channel first
};

enum class Praise {
    DelayAndPraise,  // the 2.5 s delay on the background and a spoken praise
    DelayOnly,       // the delay, no praise
    None,            // neither
};

struct SceneStyle {
    std::string name;  // the class name, also the scene's name
    BackKey back = BackKey::ToSelectionStopHandle;
    // printf format of the touch log line: counter, x, y (or only x, y without counter).
    const char* touchLogFormat = "form_posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);";
    bool touchLogHasCounter = true;
    Praise praise = Praise::DelayOnly;
    bool panelWhoosh = false;           // "woosh_pannelCome.mp3" 0.8 s into a slide in
    float panelSlideOutSeconds = 1.0f;  // IntructionOut
    std::uint8_t pickThreshold = 252;   // a tool can be picked while its opacity is above
};

// The row of a scene class; an unknown name gets the defaults above under that name.
const SceneStyle& sceneStyle(const std::string& className);

}  // namespace carewynd
