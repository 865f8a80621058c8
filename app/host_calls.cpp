// Looks the static methods up on each call, as the host may not have them.
#include "app/host_calls.h"

#include "engine/host/host.h"

namespace carewynd {

void cacheInterstitial() {
    engine::host().callStaticMethod(kActivityClass, "cacheInterstitial", "()V");
}

void showInterstitial() {
    engine::host().callStaticMethod(kActivityClass, "showInterstitial", "()V");
}

}  // namespace carewynd
