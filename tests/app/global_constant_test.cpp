/*
 * Checks that request tags are muted by exact, case-sensitive comparison with a fixed set, and
 * that a null tag is accepted and not muted.
 */
#include "app/global_constant.h"

#include <gtest/gtest.h>

namespace {

struct MuteCase {
    const char* name;
    const char* tag;
    bool muted;
};

// The unmuted rows are mostly near misses: a shortened tag, an added slash, a missing slash or
// another letter case would slip through a prefix or case-insensitive comparison.
const MuteCase MUTE_CASES[] = {
    {"null tag", nullptr, false},
    {"empty tag", "", false},
    {"daily bonus", "/checkDailyBonus", true},
    {"remote token", "/updateRemoteToken", true},
    {"friend scores", "/getFbFriendScores", true},
    {"friend scores for a level", "/getFbFriendScoresForLevel", true},
    {"other letter case", "/CheckDailyBonus", false},
    {"prefix of an entry", "/getFbFriend", false},
    {"entry with a trailing slash", "/checkDailyBonus/", false},
    {"without the slash", "checkDailyBonus", false},
    {"unlisted request", "/sendFriendRequests", false},
};

TEST(GlobalConstant, MuteApiMatchesListedTagsExactly) {
    for (const auto& c : MUTE_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalConstant::checkIsMuteApi(c.tag), c.muted);
    }
}

}  // namespace
