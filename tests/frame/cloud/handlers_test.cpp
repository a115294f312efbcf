/*
 * Checks the reply handlers for the daily bonus, the remote token, friends' levels and friends'
 * level scores by calling them directly on fakes, with no request sent. Bonus checks and score
 * records both depend on the wall clock, so their tests stop it at kNow and write time limits as
 * offsets from it. The last bonus check is kept in the global GlobalConstant::lastCheckDailyBonus,
 * which the clocked fixture clears before and after each test. For level scores the path runs in a
 * circle: a plan reads the cache, a reply fills it, and the next plan is answered from it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/base/clock.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/cloud/friend_scores.h"
#include "frame/platform/recording_host_bridge.h"
#include "tests/frame/cloud/cloud_test_support.h"

namespace {

using namespace frame::cloud;
using cloudtest::FakeCache;
using cloudtest::FakeDirectory;
using cloudtest::FakePurse;

constexpr std::int64_t kNow = 1709632800;

// A manual wall clock at kNow for one test.
class ClockedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is shared with the test, which can move time later through `clock` without
        // installing it again.
        engine::Clocks::useManual(clock);
        GlobalConstant::lastCheckDailyBonus = 0;
    }
    void TearDown() override {
        engine::Clocks::useSystem();
        // The value is global and would otherwise carry this test's check time into whichever test
        // runs next.
        GlobalConstant::lastCheckDailyBonus = 0;
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kNow);
};

using DailyBonusTest = ClockedTest;

TEST_F(DailyBonusTest, CreditsAPositiveRewardOnceSavesItAndPicksTheText) {
    struct Case {
        const char* name;
        std::string data;
        int reward;
        std::string text;
    };
    // Only a positive integer is credited: "100" as text, 1.5 and -40 all count as 0. The
    // service's message replaces the built-in text only when it is not empty, and it is dropped
    // when nothing is credited, so "See you tomorrow" leaves the text empty. Unreadable data gives
    // the same result as a reward of 0.
    const Case cases[] = {
        {"reward, no message", "{\n\t\"message\" : \"\",\n\t\"reward\" : 100\n}\n", 100,
         "Congratuations, You have got +100 Skyfang coin!"},
        {"reward with the service's message", R"({"reward": 250, "message": "Welcome back!"})", 250,
         "Welcome back!"},
        {"no reward today", R"({"reward": 0, "message": "See you tomorrow"})", 0, ""},
        {"negative reward", R"({"reward": -40})", 0, ""},
        {"reward as text", R"({"reward": "100"})", 0, ""},
        {"reward not an int", R"({"reward": 1.5})", 0, ""},
        {"data not an object", "[100]", 0, ""},
        {"data not JSON", "reward=100", 0, ""},
        {"null data", "null\n", 0, ""},
        {"empty data", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row; otherwise the time left by the row before would satisfy the last
        // check even if this call never set it.
        GlobalConstant::lastCheckDailyBonus = 0;
        FakePurse purse;
        // A balance above zero makes a wrongly applied negative reward visible: the -40 row must
        // still end at 50000.
        purse.coins = 50000;
        DailyBonusOutcome outcome = creditDailyBonus(c.data, purse);
        EXPECT_EQ(outcome.reward, c.reward);
        EXPECT_EQ(outcome.credited(), c.reward > 0);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(purse.coins, 50000 + c.reward);
        EXPECT_EQ(purse.saves, c.reward > 0 ? 1 : 0);
        EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, kNow);  // also when nothing was credited
    }
}

TEST_F(DailyBonusTest, CoinsSaturateAtTheLargestInt) {
    FakePurse purse;
    purse.coins = INT_MAX - 10;
    // Only 10 coins fit below the limit, yet the outcome reports the full reward of 500; the cut
    // shows in the balance alone.
    EXPECT_EQ(creditDailyBonus(R"({"reward": 500})", purse).reward, 500);
    EXPECT_EQ(purse.coins, INT_MAX);
    EXPECT_EQ(purse.saved, INT_MAX);
    EXPECT_EQ(addCoinsSaturating(INT_MAX, INT_MAX), INT_MAX);
    // An amount below zero takes nothing away, so 10 stays 10, while a negative balance can still
    // be raised: -5 plus 3 gives -2.
    EXPECT_EQ(addCoinsSaturating(10, -5), 10);
    EXPECT_EQ(addCoinsSaturating(-5, 3), -2);
    // Amounts are narrowed from 64 bits: 2 to the power 40 does not fit an int and becomes
    // INT_MAX, and a negative amount becomes 0.
    EXPECT_EQ(clampAmount(std::uint64_t(1) << 40), INT_MAX);
    EXPECT_EQ(clampAmount(std::int64_t(-7)), 0);
}

TEST_F(DailyBonusTest, AChecksIsDueFifteenMinutesAfterTheLastSuccessfulOne) {
    // SetUp left the last check at 0, so the first check is due at once.
    EXPECT_TRUE(isDailyBonusCheckDue(kNow));
    GlobalConstant::lastCheckDailyBonus = kNow;
    EXPECT_FALSE(isDailyBonusCheckDue(kNow));
    // The border is inclusive: 899 seconds after the last check is too early, and 900 is due.
    EXPECT_FALSE(isDailyBonusCheckDue(kNow + 899));
    EXPECT_TRUE(isDailyBonusCheckDue(kNow + 900));
}

TEST(RemoteTokenTest, ConfirmingTellsTheHostOnce) {
    auto bridge = std::make_unique<RecordingHostBridge>();
    // Ownership moves into HostBridge on the next line, so this raw pointer is the test's only way
    // to the recorded calls. It must not be used after install(nullptr) at the end.
    RecordingHostBridge* host = bridge.get();
    HostBridge::install(std::move(bridge));
    confirmRemoteToken();
    // Stops the test here if the count is wrong, since the lines below index the first call.
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].method, "saveRemoteToken");
    // In JNI notation this is a method that takes no arguments and returns nothing.
    EXPECT_EQ(host->calls()[0].signature, "()V");
    HostBridge::install(nullptr);
}

// Builds a reply page whose number of friends is independent of the limit it states, so it can be
// short, full or overfull. Ids follow the position: a page starting at 75 lists f75, f76 and so
// on, so pages that do not overlap share no id.
std::string friendsPage(const std::string& facebookId, int start, int limit, int friends) {
    std::string text = R"({"facebookId": ")" + facebookId + R"(", "start": )" +
                       std::to_string(start) + R"(, "limit": )" + std::to_string(limit) +
                       R"(, "listFriends": [)";
    for (int i = 0; i < friends; ++i) {
        if (i) text += ", ";
        text +=
            R"({"facebookId": "f)" + std::to_string(start + i) + R"(", "level": 12, "chapter": 2})";
    }
    return text + "]}";
}

TEST(FriendLevelsTest, FullPagesAskForTheNextUpToTheMaximum) {
    struct Case {
        const char* name;
        int start;
        int limit;
        int friends;
        int maximum;
        bool next;
        int nextStart;
        int nextLimit;
    };
    // A page is full when it holds exactly `limit` friends and the limit is above 0; with limit 0
    // the next start would equal the current one and paging would never advance. The next start is
    // start plus limit and must lie below the maximum: 75 + 25 = 100 stops at 100. The next limit
    // is cut to what remains: after 25 + 25 = 50 with a maximum of 60, only 10 are asked for.
    const Case cases[] = {
        {"full first page", 0, 25, 25, 100, true, 25, 25},
        {"short page ends", 0, 25, 24, 100, false, 0, 0},
        {"full fourth page reaches 100", 75, 25, 25, 100, false, 0, 0},
        {"full page ending past the maximum", 90, 25, 25, 100, false, 0, 0},
        {"the last page asked is cut to the maximum", 25, 25, 25, 60, true, 50, 10},
        {"limit 0", 0, 0, 0, 100, false, 0, 0},
        {"more friends than the limit is not a full page", 0, 2, 3, 100, false, 0, 0},
        {"maximum 0", 0, 25, 25, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDirectory directory;
        directory.me = "1001";
        FriendLevelsOutcome outcome = applyFriendLevels(
            friendsPage("1001", c.start, c.limit, c.friends).c_str(), directory, c.maximum);
        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.friends, c.friends);
        // The maximum limits further requests, not the page in hand: the row starting at 90 runs
        // to 115 and still updates all 25 friends.
        EXPECT_EQ(static_cast<int>(directory.updates.size()), c.friends);
        // Must stop the test on a mismatch, because the checks below dereference nextPage.
        ASSERT_EQ(outcome.nextPage.has_value(), c.next);
        if (c.next) {
            EXPECT_EQ(outcome.nextPage->facebookId, "1001");
            EXPECT_EQ(outcome.nextPage->start, c.nextStart);
            EXPECT_EQ(outcome.nextPage->limit, c.nextLimit);
        }
    }
}

TEST(FriendLevelsTest, EachFriendGetsItsLevelAndChapterWithDefaultsOfOne) {
    FakeDirectory directory;
    directory.me = "1001";
    const char* data = R"({"facebookId": "1001", "start": 0, "limit": 25, "listFriends": [
        {"facebookId": "2001", "level": 12, "chapter": 2},
        {"facebookId": "2002"},
        {"facebookId": "2003", "level": "9", "chapter": null},
        "not an object"]})";
    FriendLevelsOutcome outcome = applyFriendLevels(data, directory, 100);
    EXPECT_TRUE(outcome.accepted);
    // Counts list entries, including the one that is not an object.
    EXPECT_EQ(outcome.friends, 4);
    // A member of the wrong type is treated like a missing one, so "9" and null both become 1. The
    // entry that is not an object still causes an update, with an empty id and both defaults.
    const std::vector<FakeDirectory::Update> expected = {
        {"2001", 12, 2}, {"2002", 1, 1}, {"2003", 1, 1}, {"", 1, 1}};
    EXPECT_EQ(directory.updates, expected);
    EXPECT_FALSE(outcome.nextPage);
}

TEST(FriendLevelsTest, RepliesForSomeoneElseOrNobodyAreIgnored) {
    struct Case {
        const char* name;
        std::string me;
        std::string data;
    };
    // Equal ids are not enough: in the row without an id both sides are empty, and the reply is
    // still refused. A numeric 1001 does not match the text "1001" either.
    const Case cases[] = {
        {"another player's reply", "1001", friendsPage("9999", 0, 25, 25)},
        {"nobody logged in", "", friendsPage("1001", 0, 25, 25)},
        {"reply without an id", "", friendsPage("", 0, 25, 25)},
        {"not JSON", "1001", "{"},
        {"id as a number", "1001", R"({"facebookId": 1001, "limit": 1, "listFriends": [{}]})"},
    };
    for (const Case& c : cases) {
        FakeDirectory directory;
        directory.me = c.me;
        FriendLevelsOutcome outcome = applyFriendLevels(c.data.c_str(), directory, 100);
        EXPECT_FALSE(outcome.accepted) << c.name;
        EXPECT_TRUE(directory.updates.empty()) << c.name;
        EXPECT_FALSE(outcome.nextPage) << c.name;
    }
    FakeDirectory directory;
    EXPECT_FALSE(applyFriendLevels(nullptr, directory, 100).accepted);
}

using LevelScoresTest = ClockedTest;

// Builds a cached record for player 1001 at level 7 with two friends; the creation date is the
// only part that varies, so a test sets the record's age through it.
std::string levelRecord(std::int64_t createDate) {
    return R"({"facebookId": "1001", "level": 7, "createDate": )" + std::to_string(createDate) +
           R"(, "scores": [{"facebookId": "2001", "userName": "Al", "score": 4500},
                           {"facebookId": "2002", "userName": "Bo", "score": 300}]})";
}

// The level is not in the record's score entries; it is copied in from the record itself when an
// entry is announced. The comparison is on exact text, so key order, tabs and the final newline
// all matter.
const std::string kAlEntry =
    "{\n\t\"facebookId\" : \"2001\",\n\t\"level\" : 7,\n\t\"score\" : 4500,\n\t\"userName\" : "
    "\"Al\"\n}\n";
const std::string kBoEntry =
    "{\n\t\"facebookId\" : \"2002\",\n\t\"level\" : 7,\n\t\"score\" : 300,\n\t\"userName\" : "
    "\"Bo\"\n}\n";
// Laid out differently from the entries above, with unsorted keys on one line, so the tests show
// that the player's own score is announced unchanged.
const std::string kMine =
    "{\"level\": 7, \"facebookId\": \"1001\", \"userName\": \"Me\", \"score\": 9000}";

TEST_F(LevelScoresTest, FreshCacheAnnouncesWithoutARequestAndAStaleOneAsksAgain) {
    struct Case {
        const char* name;
        std::optional<std::string> cached;
        std::string mine;
        std::vector<std::string> announced;
        bool send;
    };
    // A record is fresh for 1800 seconds: at age 1799 no request is sent, and at 1800 its scores
    // are still announced but a request goes out as well. A date ahead of the clock counts as
    // fresh, though an unsigned "now minus date" would wrap round to an enormous age. The player's
    // own score comes first, and an empty one is left out.
    const Case cases[] = {
        {"nothing cached", std::nullopt, kMine, {kMine}, true},
        {"nothing cached, no own score", std::nullopt, "", {}, true},
        {"fresh record", levelRecord(kNow - 1799), kMine, {kMine, kAlEntry, kBoEntry}, false},
        {"expired record", levelRecord(kNow - 1800), kMine, {kMine, kAlEntry, kBoEntry}, true},
        {"record from the future", levelRecord(kNow + 60), "", {kAlEntry, kBoEntry}, false},
        {"unreadable record", std::string("garbage"), kMine, {kMine}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCache cache;
        // Written straight into the map, so the later check that planning saves nothing starts
        // from a count of 0.
        if (c.cached) cache.records[{"1001", 7}] = *c.cached;
        FriendScoresForLevelPlan plan = planFriendScoresForLevel(c.mine, "1001", 7, cache);
        EXPECT_EQ(plan.announcements, c.announced);
        EXPECT_EQ(plan.sendRequest, c.send);
        // Planning only reads; even an expired or unreadable record is left in place.
        EXPECT_EQ(cache.saves, 0);
    }
}

TEST_F(LevelScoresTest, AReplyIsCachedUnderItsOwnIdAndLevelAndAnnounced) {
    FakeCache cache;
    // The stray 5 in the list is skipped, so three entries give two announcements and two stored
    // scores.
    const std::string reply = R"({"facebookId": "1001", "level": 7, "scores": [
        {"facebookId": "2001", "userName": "Al", "score": 4500}, 5,
        {"facebookId": "2002", "userName": "Bo", "score": 300}]})";
    EXPECT_EQ(receiveFriendScoresForLevel(reply.c_str(), cache),
              (std::vector<std::string>{kAlEntry, kBoEntry}));
    ASSERT_EQ(cache.records.count({"1001", 7}), 1u);
    // The fallback time passed here is 0, so a creation date equal to kNow can only have come from
    // the stored text.
    std::optional<FriendLevelScores> stored =
        FriendLevelScores::createFromJSON(cache.records[{"1001", 7}], 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->createDate, static_cast<std::uint64_t>(kNow));  // none in the reply: now
    EXPECT_EQ(stored->scores.size(), 2u);

    // The next request inside half an hour is answered from the cache.
    clock->setWallSeconds(kNow + 1000);
    EXPECT_FALSE(planFriendScoresForLevel("", "1001", 7, cache).sendRequest);

    // Broken JSON, JSON that is not an object, and null each announce nothing and leave the cache
    // alone, so the save count stays at 1 from the first reply.
    EXPECT_TRUE(receiveFriendScoresForLevel("{not json", cache).empty());
    EXPECT_TRUE(receiveFriendScoresForLevel("[1, 2]", cache).empty());
    EXPECT_TRUE(receiveFriendScoresForLevel(nullptr, cache).empty());
    EXPECT_EQ(cache.saves, 1);
}

TEST(FriendLevelScoresTest, RecordRoundTripsAndExpiresAtHalfAnHour) {
    // The second argument is used only when the record has no usable creation date: here 1000 wins
    // over 5, while the -3 further down gives way to 42.
    std::optional<FriendLevelScores> record =
        FriendLevelScores::createFromJSON(levelRecord(1000), 5);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->toJSONString(),
              "{\n\t\"createDate\" : 1000,\n\t\"facebookId\" : \"1001\",\n\t\"level\" : "
              "7,\n\t\"scores\" : \n\t[\n"
              "\t\t{\n\t\t\t\"facebookId\" : \"2001\",\n\t\t\t\"score\" : "
              "4500,\n\t\t\t\"userName\" : \"Al\"\n\t\t},\n"
              "\t\t{\n\t\t\t\"facebookId\" : \"2002\",\n\t\t\t\"score\" : 300,\n\t\t\t\"userName\" "
              ": \"Bo\"\n\t\t}\n"
              "\t]\n}\n");
    // Created at 1000 with a life of 1800 seconds, the record expires at exactly 2800.
    EXPECT_FALSE(record->isExpire(2799));
    EXPECT_TRUE(record->isExpire(2800));
    std::optional<FriendLevelScores> mistyped = FriendLevelScores::createFromJSON(
        R"({"facebookId": 5, "level": "7", "scores": {}, "createDate": -3})", 42);
    // Mistyped members do not make the record fail; each falls back to its own default.
    ASSERT_TRUE(mistyped);
    EXPECT_EQ(mistyped->facebookId, "");
    EXPECT_EQ(mistyped->level, 0);
    EXPECT_TRUE(mistyped->scores.empty());
    EXPECT_EQ(mistyped->createDate, 42u);
}

}  // namespace
