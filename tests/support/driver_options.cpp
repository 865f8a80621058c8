// Test driver options on the build tree's generated assets.
#include "tests/support/driver_options.h"

namespace carewynd::testing {

headless::DriverOptions testDriverOptions(std::uint64_t seed) {
    headless::DriverOptions o;
    o.assetFolder = CAREWYND_ASSET_DIR;
    o.seed = seed;
    return o;
}

}  // namespace carewynd::testing
