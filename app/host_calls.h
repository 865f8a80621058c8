// The two advertising calls into the host activity. A failed look-up is skipped.
#pragma once

namespace carewynd {

inline constexpr const char* kActivityClass = "com/Vellumark/Carewynd/AppActivity";

void cacheInterstitial();
void showInterstitial();

}  // namespace carewynd
