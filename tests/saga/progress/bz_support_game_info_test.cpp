// The lives record: the life rules, the boosters and reading stored or damaged records.
#include "saga/progress/bz_support_game_info.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "frame/storage/json_access.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

using progresstest::NOW;
using Support = std::array<int, 7>;
// -1 marks a locked booster; 0 is an unlocked one without energy, so the two must not be mixed up.
constexpr Support LOCKED = {-1, -1, -1, -1, -1, -1, -1};

// One value for each method under test, so that a table row can name the call to make.
enum class Rule { Consume, Restore, FromInbox, RefillOne, RefillFull };

// Only consuming takes the time, since it may have to start a countdown; the other rules work from
// the stored due time.
void apply(BZSupportGameInfo& info, Rule rule) {
    switch (rule) {
        case Rule::Consume: info.consumeAnEnergy(NOW); break;
        case Rule::Restore: info.restoreAnEnergy(); break;
        case Rule::FromInbox: info.addAnEnergyFromInbox(); break;
        case Rule::RefillOne: info.refillAnEnergy(); break;
        case Rule::RefillFull: info.refillFullEnergy(); break;
    }
}

// Builds the text by hand so that a case can start from any pair of lives and due time. The empty
// list reads as every booster locked.
std::string record(int live, std::int64_t lostLiveTime) {
    return "{\"live\": " + std::to_string(live) +
           ", \"lostLiveTime\": " + std::to_string(lostLiveTime) + ", \"listSupport\": []}";
}

struct RuleCase {
    const char* name;
    int live;
    // Epoch seconds at which the next life is due; 0 when no countdown runs, as at five lives.
    std::int64_t due;
    Rule rule;
    int liveAfter;
    std::int64_t dueAfter;
    std::int64_t notificationAfter;  // seconds until every life is back
};

// The last column is 900 for each life short of five, whatever the due time: 0 lives give 5 * 900
// = 4500 even with a life due in 300 seconds. Restore and RefillOne both add a life but differ
// below full: Restore keeps the due time, RefillOne moves it on by 900, from NOW to NOW + 900.
const RuleCase RULE_CASES[] = {
    {"consume at full starts the countdown", 5, 0, Rule::Consume, 4, NOW + 900, 900},
    {"consume again keeps the due time", 4, NOW + 900, Rule::Consume, 3, NOW + 900, 1800},
    {"consume at none stays at none", 0, NOW + 300, Rule::Consume, 0, NOW + 300, 4500},
    {"restore below full keeps the due time", 3, NOW + 900, Rule::Restore, 4, NOW + 900, 900},
    {"restore to full clears the due time", 4, NOW + 900, Rule::Restore, 5, 0, 0},
    {"restore at full stays full", 5, 0, Rule::Restore, 5, 0, 0},
    {"inbox life to full clears the due time", 4, NOW + 10, Rule::FromInbox, 5, 0, 0},
    {"inbox life below full", 1, NOW + 10, Rule::FromInbox, 2, NOW + 10, 2700},
    {"refill below full moves the due time on", 2, NOW, Rule::RefillOne, 3, NOW + 900, 1800},
    {"refill to full clears the due time", 4, NOW, Rule::RefillOne, 5, 0, 0},
    {"refill full from none", 0, NOW + 500, Rule::RefillFull, 5, 0, 0},
};

TEST(BZSupportGameInfoRules, EveryRuleKeepsLivesAndDueTimeConsistent) {
    for (const RuleCase& c : RULE_CASES) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BZSupportGameInfo> info =
            BZSupportGameInfo::createFromJSON(record(c.live, c.due), NOW);
        ASSERT_TRUE(info);
        // Reading corrects pairs that do not fit together, so these two checks make sure that the
        // case really starts from its own numbers before the rule is applied.
        ASSERT_EQ(info->getLive(), c.live);
        ASSERT_EQ(info->getLostLiveTime(), c.due);
        apply(*info, c.rule);
        EXPECT_EQ(info->getLive(), c.liveAfter);
        EXPECT_EQ(info->getLostLiveTime(), c.dueAfter);
        EXPECT_EQ(info->getNextNotificationTime(), c.notificationAfter);
        EXPECT_EQ(info->isFullEnergy(), c.liveAfter == 5);
        EXPECT_EQ(info->isOutOfEnergy(), c.liveAfter == 0);
    }
}

TEST(BZSupportGameInfoRules, DefaultIsFullWithEveryBoosterLocked) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    EXPECT_EQ(info->getLive(), 5);
    EXPECT_EQ(info->getLostLiveTime(), 0);
    EXPECT_EQ(info->getListSupport(), LOCKED);
}

TEST(BZSupportGameInfoBoosters, UnlockKeepsEnergyAndOutOfRangeTypesChangeNothing) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    EXPECT_FALSE(info->isBoosterUnlocked(2));
    // Unlocking turns -1 into 0. Done again after the energy is set to 700, it must leave the 700
    // alone.
    info->setBoosterUnlocked(2);
    EXPECT_TRUE(info->isBoosterUnlocked(2));
    EXPECT_EQ(info->getBoosterEnergy(2), 0);
    info->setBoosterEnergy(2, 700);
    info->setBoosterUnlocked(2);
    EXPECT_EQ(info->getBoosterEnergy(2), 700);
    // The valid types are 0 to 6, so -1 and 7 lie just outside. The whole list is compared at the
    // end to show that no neighbouring entry was touched.
    info->setBoosterEnergy(-1, 5);
    info->setBoosterEnergy(7, 5);
    info->setBoosterUnlocked(7);
    EXPECT_FALSE(info->isBoosterUnlocked(7));
    EXPECT_EQ(info->getBoosterEnergy(-1), 0);
    EXPECT_EQ(info->getListSupport(), (Support{-1, -1, 700, -1, -1, -1, -1}));
}

TEST(BZSupportGameInfoText, WritesAndReadsTheSameRecord) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createDefaultInfo();
    info->consumeAnEnergy(NOW);
    info->setBoosterEnergy(0, 1200);
    info->setBoosterUnlocked(6);
    // Read five seconds later: the due time must stay NOW + 900 and not restart as NOW + 905.
    std::unique_ptr<BZSupportGameInfo> read =
        BZSupportGameInfo::createFromJSON(info->toJSONString(), NOW + 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getLive(), 4);
    EXPECT_EQ(read->getLostLiveTime(), NOW + 900);
    EXPECT_EQ(read->getListSupport(), (Support{1200, -1, -1, -1, -1, -1, 0}));
    Json::Value root;
    ASSERT_TRUE(frame::json::parse(info->toJSONString(), root));
    // This holds for any whole, non-negative number, so it shows that the time is written as a
    // number and not as text.
    EXPECT_TRUE(root["lostLiveTime"].isUInt64());
    EXPECT_EQ(root["listSupport"].size(), 7u);
}

// Where parses is false no record exists, and the remaining columns are not looked at.
struct ReadCase {
    const char* name;
    const char* text;
    bool parses;
    int live;
    std::int64_t due;
    Support support;
};

// Beyond 2038 the due time no longer fits 32 bits.
constexpr std::int64_t LATE = 5'000'000'000;

// A record that parses is brought into range, not refused. Lives are held to 0 to 5, and a missing
// or non-integer live counts as 5. At five lives the due time becomes 0; below that, a time that
// is zero, negative or more than 900 seconds ahead becomes NOW + 900, while NOW + 100 is kept. In
// the last row just the 4 is a usable energy, so the six others read as locked, 2.5 without
// rounding.
const ReadCase READ_CASES[] = {
    {"not JSON", "{\"live\": 3", false, 0, 0, LOCKED},
    {"not an object", "[1, 2]", false, 0, 0, LOCKED},
    {"empty object: full, locked", "{}", true, 5, 0, LOCKED},
    {"no live is full", R"({"lostLiveTime": 0, "listSupport": [0]})", true, 5, 0,
     {0, -1, -1, -1, -1, -1, -1}},
    {"too many lives", R"({"live": 9, "lostLiveTime": 0})", true, 5, 0, LOCKED},
    {"negative lives", R"({"live": -3, "lostLiveTime": 1700000100})", true, 0, NOW + 100,
     LOCKED},
    {"live as text", R"({"live": "3"})", true, 5, 0, LOCKED},
    {"below full without due time", R"({"live": 2, "lostLiveTime": 0})", true, 2, NOW + 900,
     LOCKED},
    {"full with a due time", R"({"live": 5, "lostLiveTime": 1700000100})", true, 5, 0, LOCKED},
    {"due time far ahead", R"({"live": 1, "lostLiveTime": 1800000000})", true, 1, NOW + 900,
     LOCKED},
    {"negative due time", R"({"live": 1, "lostLiveTime": -7})", true, 1, NOW + 900, LOCKED},
    {"listSupport null", R"({"live": 5, "listSupport": null})", true, 5, 0, LOCKED},
    {"listSupport an object", R"({"live": 5, "listSupport": {"a": 1}})", true, 5, 0, LOCKED},
    {"short listSupport padded", R"({"live": 5, "listSupport": [0, 300]})", true, 5, 0,
     {0, 300, -1, -1, -1, -1, -1}},
    {"long listSupport cut", R"({"live": 5, "listSupport": [1, 2, 3, 4, 5, 6, 7, 8, 9]})", true,
     5, 0, {1, 2, 3, 4, 5, 6, 7}},
    {"entries that are not integers", R"({"live": 5, "listSupport": ["1", null, 2.5, [], 4,
     -9, 1e30]})", true, 5, 0, {-1, -1, -1, -1, 4, -1, -1}},
};

TEST(BZSupportGameInfoText, MalformedRecordsReadInRange) {
    for (const ReadCase& c : READ_CASES) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createFromJSON(c.text, NOW);
        ASSERT_EQ(info != nullptr, c.parses);
        // For text that should not parse, the null result is the whole check.
        if (!info) continue;
        EXPECT_EQ(info->getLive(), c.live);
        EXPECT_EQ(info->getLostLiveTime(), c.due);
        EXPECT_EQ(info->getListSupport(), c.support);
    }
}

TEST(BZSupportGameInfoText, DueTimeReadsAsSixtyFourBits) {
    // The reading time is LATE as well, since against NOW this due time would be too far ahead and
    // be replaced. Cut to 32 bits, 5000000200 would become 705032904.
    const std::string text = record(3, LATE + 200);
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createFromJSON(text, LATE);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getLostLiveTime(), LATE + 200);
    // Checks the writing side too: the number must appear in full in the text.
    EXPECT_NE(info->toJSONString().find("5000000200"), std::string::npos);
}

}  // namespace
}  // namespace Buzzaria
