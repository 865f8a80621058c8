// Stands in for the host activity where there is none (desktop, headless): its two
// advertising methods record the call and do nothing.
#pragma once

#include "engine/host/host.h"

namespace engine {

// Registers "cacheInterstitial" and "showInterstitial", both "()V", under
// "com/Vellumark/Carewynd/AppActivity".
void registerActivityStandIn(Host& host);

}  // namespace engine
