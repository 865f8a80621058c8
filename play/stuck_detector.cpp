// The stuck query: the engine's own counts of timers, actions and the gate, and what the
// running scene shows, read the way the screen reader reads it.
#include "play/stuck_detector.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/game_scene.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/scheduler.h"
#include "play/screen_reader.h"

namespace carewynd {
namespace {

// Matched by exact name. findStuck() returns nothing for a scene that is not listed, so a new
// procedure scene has to be added here, and the array's size with it.
constexpr std::array<std::string_view, 8> kProcedureScenes = {
    scene_names::kLaser,        scene_names::kLaparoscopy1, scene_names::kLaparoscopy2,
    scene_names::kLaparoscopy3, scene_names::kEye1,         scene_names::kEye2,
    scene_names::kBraces1,      scene_names::kBraces2,
};

// Compared with the texture's exact name. A hint picture missing from this list does not count as
// an invitation, so a scene waiting quietly on it alone would be reported as stuck.
constexpr std::array<std::string_view, 5> kPromptPictures = {
    "startingDoctor_Continue.png", "Red-Round-Indication.png",
    "ComonHand_indication.png",    "Common_Arrow.png",
    "teeth-indication.png",
};

bool shownThroughParents(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// Something on the screen the child can pick or tap to move on.
bool invites(const engine::Node& node) {
    // The scene's own button counts whatever its picture is, so it is tested apart from the prompt
    // pictures. It may be null.
    const auto* scene = dynamic_cast<const GameScene*>(&node);
    if (scene && scene->continueButton && isOnScreen(*scene->continueButton)) {
        return true;
    }
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && isOnScreen(*sprite) && (isPickableTool(*sprite) || isPrompt(*sprite))) {
        return true;
    }
    // The search goes below nodes that are hidden themselves; nothing there can answer yes,
    // because isOnScreen() checks every parent's visibility.
    for (const auto& child : node.children()) {
        if (invites(*child)) {
            return true;
        }
    }
    return false;
}

// A parent is added before its children, so the front of the list is the first game scene in tree
// order.
void collectGameScenes(engine::Node& node, std::vector<const GameScene*>& found) {
    if (const auto* scene = dynamic_cast<const GameScene*>(&node)) {
        found.push_back(scene);
    }
    for (const auto& child : node.children()) {
        collectGameScenes(*child, found);
    }
}

}  // namespace

std::string StuckReport::describe() const {
    return scene + ": main step " + std::to_string(mainInstructionStep) + ", second step " +
           std::to_string(secondInstructionStep) + ", third step " +
           std::to_string(thirdInstructionStep) + ", tool to show " + std::to_string(toolToShow) +
           ", selected tool " + std::to_string(selectedTool);
}

bool isProcedureScene(const std::string& sceneName) {
    return std::find(kProcedureScenes.begin(), kProcedureScenes.end(), sceneName) !=
           kProcedureScenes.end();
}

bool isOnScreen(const engine::Node& node) {
    // Both rectangles are in design units. On a screen 768 wide, a box starting at x 760 still
    // overlaps by 8 units and counts as on the screen.
    const engine::Rect screen{{0, 0}, engine::Director::shared().winSize()};
    const engine::Rect box = headless::drawnBox(node);
    return node.opacity() > 0 && shownThroughParents(node) && box.intersectsRect(screen);
}

bool isPickableTool(const engine::Sprite& sprite) {
    // The nearest game scene above the sprite decides alone: if the sprite is not among its tool
    // icons the answer is false, and outer scenes are not asked. canPick() is reached only for a
    // sprite found in that list.
    for (const engine::Node* n = sprite.parent(); n; n = n->parent()) {
        if (const auto* scene = dynamic_cast<const GameScene*>(n)) {
            const auto& tools = scene->toolIcon;
            return std::find(tools.begin(), tools.end(), &sprite) != tools.end() &&
                   scene->canPick(&sprite);
        }
    }
    return false;
}

bool isPrompt(const engine::Sprite& sprite) {
    // A sprite without a texture is no prompt; this test must come before the name is read.
    return sprite.texture() && std::find(kPromptPictures.begin(), kPromptPictures.end(),
                                         sprite.texture()->name) != kPromptPictures.end();
}

std::optional<StuckReport> findStuck() {
    const engine::Director& director = engine::Director::shared();
    engine::Scene* running = director.runningScene();
    // Any one of these means that the game may still move on, or that this is no procedure.
    // invites() comes last because it may walk the whole tree, and it needs the non-null scene
    // tested first.
    if (!running || director.incomingScene() || !isProcedureScene(running->name()) ||
        engine::Scheduler::shared().pendingCount() > 0 ||
        engine::ActionManager::shared().endingCount() > 0 || !isInputGateOpen() ||
        invites(*running)) {
        return std::nullopt;
    }
    std::vector<const GameScene*> scenes;
    collectGameScenes(*running, scenes);
    // The step numbers are read from a GameScene, so a procedure scene with none in its tree gives
    // no report.
    if (scenes.empty()) {
        return std::nullopt;
    }
    const GameScene& scene = *scenes.front();
    return StuckReport{running->name(),
                       scene.mainInstructionStep,
                       scene.secondInstructionStep,
                       scene.thirdInstructionStep,
                       scene.toolToShow,
                       scene.selectedTool};
}

}  // namespace carewynd
