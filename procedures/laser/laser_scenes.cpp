// Registration of the laser scene.
#include "procedures/laser/laser_scenes.h"

#include "app/scene_registry.h"

namespace carewynd {

void registerLaserScenes() {
    registerScene(scene_names::kLaser, &LaserHairTrans::createScene);
}

}  // namespace carewynd
