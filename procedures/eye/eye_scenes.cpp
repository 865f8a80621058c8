// Registration of the eye scenes.
#include "procedures/eye/eye_scenes.h"

#include "app/scene_registry.h"

namespace carewynd {

void registerEyeScenes() {
    registerScene(scene_names::kEye1, &EyeOperationView::createScene);
    registerScene(scene_names::kEye2, &EyeOperationView2::createScene);
}

}  // namespace carewynd
