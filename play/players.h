// Every procedure's player, registered by name for --autoplay, the monkey and the tests.
#pragma once

namespace carewynd {

void registerPlayers();

}  // namespace carewynd
