// Registration of the laser scene and its autoplay.
#include "procedures/laser/laser_scenes.h"

#include "app/scene_registry.h"
#include "procedures/laser/laser_autoplay.h"

namespace carewynd {

void registerLaserScenes() {
    registerScene(scene_names::kLaser, &LaserHairTrans::createScene);
    laser::registerLaserAutoplay();
}

}  // namespace carewynd
