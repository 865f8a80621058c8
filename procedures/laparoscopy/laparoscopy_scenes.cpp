// Registration of the laparoscopy scenes their autoplay and by-sight player.
#include "procedures/laparoscopy/laparoscopy_scenes.h"

#include "app/scene_registry.h"
#include "procedures/laparoscopy/laparoscopy_autoplay.h"
#include "procedures/laparoscopy/laparoscopy_by_sight.h"

namespace carewynd {

// Ties each of the three scene names to the factory that creates its scene, then registers the two
// automatic players of the same procedure. No scene is built here, as registerScene gets only
// function pointers.
void registerLaparoscopyScenes() {
    registerScene(scene_names::kLaparoscopy1, &LaparoscopicGallbladderView::createScene);
    registerScene(scene_names::kLaparoscopy2, &LaparoscopicView2::createScene);
    registerScene(scene_names::kLaparoscopy3, &LaparoscopicView3::createScene);
    laparoscopy::registerLaparoscopyAutoplay();
    laparoscopy::registerLaparoscopyBySight();
}

}  // namespace carewynd
