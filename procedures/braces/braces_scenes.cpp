// Registration of the braces scenes.
#include "procedures/braces/braces_scenes.h"

#include "app/scene_registry.h"

namespace carewynd {

void registerBracesScenes() {
    registerScene(scene_names::kBraces1, &ToothBracesView::createScene);
    registerScene(scene_names::kBraces2, &ToothBracesView2::createScene);
}

}  // namespace carewynd
