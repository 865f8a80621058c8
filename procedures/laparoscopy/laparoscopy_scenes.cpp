// Registration of the laparoscopy scenes.
#include "procedures/laparoscopy/laparoscopy_scenes.h"

#include "app/scene_registry.h"

namespace carewynd {

// Hands the scene registry a name and a createScene factory for each laparoscopy scene, so that a
// scene can be made by its name.
void registerLaparoscopyScenes() {
    registerScene(scene_names::kLaparoscopy1, &LaparoscopicGallbladderView::createScene);
    registerScene(scene_names::kLaparoscopy2, &LaparoscopicView2::createScene);
    registerScene(scene_names::kLaparoscopy3, &LaparoscopicView3::createScene);
}

}  // namespace carewynd
