// The headless driver's options for a test: the pictures the build generates, a seed.
#pragma once

#include <cstdint>

#include "platform/headless/driver.h"

namespace carewynd::testing {

headless::DriverOptions testDriverOptions(std::uint64_t seed = 1);

}  // namespace carewynd::testing
