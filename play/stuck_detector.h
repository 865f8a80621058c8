// Finds a procedure that can no longer move on: no fade, no timer pending, no action that
// ends by itself, the input gate open, and nothing on the screen that the child can pick
// (a tool above its scene's pick threshold) or tap to move on (a continue button, a target
// marker, a pointing hint). The monkey and the autoplays ask it where they stop.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace carewynd {

struct StuckReport {
    std::string scene;
    int mainInstructionStep = 0;
    int secondInstructionStep = 0;
    int thirdInstructionStep = 0;
    int toolToShow = 0;
    int selectedTool = 0;

    // "LaserHairTrans: main step 6, second step 0, third step 0, tool to show 3, ..."
    std::string describe() const;
};

// ---- what the child sees ---------------------------------------------------------------
// Shown through all its parents, not wholly transparent, and drawn at least partly within
// the screen.
bool isOnScreen(const engine::Node& node);
// A tool of its scene above the scene's pick threshold.
bool isPickableTool(const engine::Sprite& sprite);
// A picture that shows the child where to tap or drop: the continue button, a target
// marker, a pointing hint.
bool isPrompt(const engine::Sprite& sprite);

// Whether the scene of that name is one of the procedures' scenes.
bool isProcedureScene(const std::string& sceneName);

// A report when the running scene is a procedure scene that is stuck; nothing while it can
// still move on, and nothing on the menus.
std::optional<StuckReport> findStuck();

}  // namespace carewynd
