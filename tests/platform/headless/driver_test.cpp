// The headless driver's records: kept for tests, passed on and dropped for long runs.
#include "platform/headless/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

namespace {

// Runs the same hundred rounds with and without history. The sink and the listener must receive
// every entry both ways; only what the driver itself holds afterwards may differ, 100 entries or
// none.
TEST(Driver, ARunThatKeepsNoHistoryPassesEverythingOnAndHoldsNothing) {
    for (const bool keep : {true, false}) {
        headless::DriverOptions options;
        options.keepHistory = keep;
        headless::Driver driver(options);
        std::vector<std::string> printed, traced;
        engine::Log::setSink([&](const std::string& line) { printed.push_back(line); });
        driver.audio().setListener(
            [&](const engine::AudioCall& c) { traced.push_back(c.traceLine()); });
        for (int i = 0; i < 100; ++i) {
            engine::Log::print("line %d", i);
            engine::audio().playEffect("click.mp3");
            engine::host().openUrl("https://example.com/carewynd");
        }
        // The sink refers to printed, which ends with this round of the loop, while the log is
        // shared. Clearing it here keeps a later print from writing to a vector that is gone.
        engine::Log::setSink({});
        EXPECT_EQ(printed.size(), 100u);
        EXPECT_EQ(traced.size(), 100u);
        const std::size_t held = keep ? 100 : 0;
        EXPECT_EQ(driver.log().size(), held);
        EXPECT_EQ(driver.audio().calls().size(), held);
        EXPECT_EQ(driver.hostTraceLines().size(), held);
    }
}

}  // namespace
