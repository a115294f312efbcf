#include "tools/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HostCall {
    const char* method;
    std::vector<HostArg> args;
};

// A result screen submits its score once as it is made; nothing else is a game played, and
// two result screens count twice wherever they live in memory.
TEST(AutoplayBot, CountsAGameForEveryScoreAResultScreenSubmits) {
    const std::vector<HostCall> calls = {
        {"submitScore", {0, 1500.0f}},
        {"logFirebaseAnalyticsEvent", {HostText{"CXClassicScore"}, HostText{"score"}, 1500LL}},
        {"updateTrackingScreenViewName", {HostText{"ClassicGameOverScene"}}},
        {"submitScore", {1, 900.0f}},
        {nullptr, {}},
        {"submitScore", {0, 1500.0f}},
        {"showLeaderBoard", {0}},
    };
    autoplay::AutoplayBot bot(autoplay::Mode::Both, 1, 1);
    for (const HostCall& call : calls) bot.onHostCall(call.method, call.args);
    EXPECT_EQ(bot.figures().games, 3);
}

}  // namespace
