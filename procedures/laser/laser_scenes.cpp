// Registration of the laser scene and its players.
#include "procedures/laser/laser_scenes.h"

#include "app/scene_registry.h"
#include "procedures/laser/laser_autoplay.h"
#include "procedures/laser/laser_by_sight.h"

namespace carewynd {

void registerLaserScenes() {
    registerScene(scene_names::kLaser, &LaserHairTrans::createScene);
    laser::registerLaserAutoplay();
    laser::registerLaserBySight();
}

}  // namespace carewynd
