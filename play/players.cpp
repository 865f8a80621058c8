// Registration of each procedure's player.
#include "play/players.h"

#include "play/braces.h"
#include "play/eye.h"
#include "play/laparoscopy.h"
#include "play/laser.h"

namespace carewynd {

void registerPlayers() {
    laser::registerLaserBySight();
    eye::registerEyeBySight();
    braces::registerBracesBySight();
    laparoscopy::registerLaparoscopyBySight();
}

}  // namespace carewynd
