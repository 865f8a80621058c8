// The menu scenes' factories in the scene registry.
#include "ui/menu_scenes.h"

#include "app/scene_registry.h"
#include "ui/level_screen.h"
#include "ui/main_screen.h"
#include "ui/parents_corner.h"
#include "ui/starting_instruction_view.h"
#include "ui/well_done_pop_up_view.h"

namespace carewynd {

// Hands the scene registry a createScene function for each of five scene names, the parents'
// corner included; the functions are passed as pointers rather than called here, so a new menu
// scene needs its own line.
void registerMenuScenes() {
    registerScene(scene_names::kTitle, &MainScreen::createScene);
    registerScene(scene_names::kSelection, &Level_screen::createScene);
    registerScene(scene_names::kIntroduction, &Starting_instructionView::createScene);
    registerScene(scene_names::kWellDone, &WellDonePopUpView::createScene);
    registerScene(scene_names::kParentsCorner, &ParentsCorner::createScene);
}

}  // namespace carewynd
