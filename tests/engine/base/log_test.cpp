/*
 * Checks printf-style log lines, kept in order and copied to a sink.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

TEST(Log, FormatsLinesInOrderAndFeedsTheSink) {
    engine::Log::clear();
    std::vector<std::string> sunk;
    engine::Log::setSink([&](const std::string& line) { sunk.push_back(line); });
    engine::Log::print("ScreenSizeW:%f", 768.0);
    engine::Log::print("form_posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", 3, 5.4, 1000.6);
    // The sink refers to the local vector, so it is removed before that vector goes away.
    engine::Log::setSink({});
    const std::vector<std::string> expected = {"ScreenSizeW:768.000000",
                                               "form_posi[3]=Vec2(POSX* 5,POSY*1001);"};
    EXPECT_EQ(engine::Log::lines(), expected);
    EXPECT_EQ(sunk, expected);
}
