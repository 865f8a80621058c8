// Registration of the eye scenes and their autoplay.
#include "procedures/eye/eye_scenes.h"

#include "app/scene_registry.h"
#include "procedures/eye/eye_autoplay.h"

namespace carewynd {

void registerEyeScenes() {
    registerScene(scene_names::kEye1, &EyeOperationView::createScene);
    registerScene(scene_names::kEye2, &EyeOperationView2::createScene);
    eye::registerEyeAutoplay();
}

}  // namespace carewynd
