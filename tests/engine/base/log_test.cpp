/*
 * Checks which messages reach an installed sink as verbose mode is switched on and off, and how a
 * line break inside one arrives.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, DebugLinesAreWrittenOnlyWhileVerbose) {
    std::vector<std::string> lines;
    engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(engine::Log::isVerbose());
    engine::log("always %d", 1);
    engine::logVerbose("debug %d", 2);
    engine::Log::setVerbose(true);
    engine::logVerbose("debug %d\nsecond", 3);
    engine::log("always %s", "again");
    engine::Log::setVerbose(false);
    engine::logVerbose("debug %d", 4);
    // The sink holds a reference to the local vector, so it is replaced before the test returns.
    engine::Log::setSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"always 1", "debug 3 second", "always again"}));
}

}  // namespace
