// Registration of the eye scenes, their autoplay and their by-sight player.
#include "procedures/eye/eye_scenes.h"

#include "app/scene_registry.h"
#include "procedures/eye/eye_autoplay.h"
#include "procedures/eye/eye_by_sight.h"

namespace carewynd {

void registerEyeScenes() {
    registerScene(scene_names::kEye1, &EyeOperationView::createScene);
    registerScene(scene_names::kEye2, &EyeOperationView2::createScene);
    eye::registerEyeAutoplay();
    eye::registerEyeBySight();
}

}  // namespace carewynd
