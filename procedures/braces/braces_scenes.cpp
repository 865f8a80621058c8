// Registration of the braces scenes and their autoplay and by-sight player.
#include "procedures/braces/braces_scenes.h"

#include "app/scene_registry.h"
#include "procedures/braces/braces_autoplay.h"
#include "procedures/braces/braces_by_sight.h"

namespace carewynd {

void registerBracesScenes() {
    registerScene(scene_names::kBraces1, &ToothBracesView::createScene);
    registerScene(scene_names::kBraces2, &ToothBracesView2::createScene);
    braces::registerBracesAutoplay();
    braces::registerBracesBySight();
}

}  // namespace carewynd
