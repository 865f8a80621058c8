// The laser procedure's entry points for the game's composition root: the scene class
// (LaserHairTrans::createScene) and the registration of the scene.
#pragma once

#include "procedures/laser/laser_hair_trans.h"

namespace carewynd {

// Registers LaserHairTrans by its class name.
void registerLaserScenes();

}  // namespace carewynd
