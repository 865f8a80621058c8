// Registration of each procedure's players.
#include "play/players.h"

#include "play/braces.h"
#include "play/braces_autoplay.h"
#include "play/eye.h"
#include "play/eye_autoplay.h"
#include "play/laparoscopy.h"
#include "play/laparoscopy_autoplay.h"
#include "play/laser.h"
#include "play/laser_autoplay.h"

namespace carewynd {

void registerPlayers() {
    laser::registerLaserAutoplay();
    laser::registerLaserBySight();
    eye::registerEyeAutoplay();
    eye::registerEyeBySight();
    braces::registerBracesAutoplay();
    braces::registerBracesBySight();
    laparoscopy::registerLaparoscopyAutoplay();
    laparoscopy::registerLaparoscopyBySight();
}

}  // namespace carewynd
