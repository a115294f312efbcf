/*
 * Feeds damaged player records to the JSON reading of BZUser and BZGameInfo and checks that the
 * values read back stay in range. A fixed table goes through GameData::synchronizeGameData and is
 * compared member by member, and a round trip through Serialize and Deserialize covers the play
 * data. The random sweep then has mutate() damage a seed record and outOfRange() judge the player
 * read from it, once from BZUser directly and once through GameData. One stage serves a whole
 * table or sweep, so each text is read on top of the state the previous ones left.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frame/storage/json_access.h"
#include "saga/progress/bz_user.h"
#include "tests/saga/progress/game_data_stage.h"

namespace {

using Buzzaria::BZGameInfo;
using Buzzaria::BZUser;
using progresstest::GameDataStage;

// One record text and what must be read from it. The expected scores and stars have equal length
// in every row, because the reader fits the stars to the scores.
struct RecordCase {
    const char* name;
    const char* json;
    int gold;
    std::vector<int> scores;
    std::vector<int> stars;
    int level;
    std::set<std::string> friends;
};

// A member left out of a row is expected as 0 or empty. In the row of mixed scores, "x", null and
// [1] count as entries of 0 instead of being skipped, so 3 stays at index 4 and five stars are
// padded in beside them.
const RecordCase RECORD_CASES[] = {
    {"a whole record", R"({"userId": "u", "level": 3, "gameInfo": {"gold": 7,
        "scores": [10, 20], "stars": [1, 3]}, "listFriends": {"a": 1, "b": true}})",
     7, {10, 20}, {1, 3}, 3, {"a", "b"}},
    {"negative gold and scores read 0", R"({"userId": "u", "gameInfo": {"gold": -5,
        "scores": [-1, 5], "stars": [1, 1]}})", 0, {0, 5}, {1, 1}, 0, {}},
    {"gold beyond an int is INT_MAX", R"({"userId": "u", "gameInfo": {"gold": 99999999999}})",
     INT_MAX, {}, {}, 0, {}},
    {"gold as a huge real", R"({"userId": "u", "gameInfo": {"gold": 1e300}})", INT_MAX, {}, {},
     0, {}},
    {"gold as text", R"({"userId": "u", "gameInfo": {"gold": "12"}})", 0, {}, {}, 0, {}},
    {"scores that are no numbers read 0, reals are cut",
     R"({"userId": "u", "gameInfo": {"scores": ["x", null, 2.7, [1], 3]}})", 0,
     {0, 0, 2, 0, 3}, {0, 0, 0, 0, 0}, 0, {}},
    {"stars clamped to 0..3", R"({"userId": "u", "gameInfo": {"scores": [1, 1, 1],
        "stars": [9, -2, 2]}})", 0, {1, 1, 1}, {3, 0, 2}, 0, {}},
    {"stars padded to the scores", R"({"userId": "u", "gameInfo": {"scores": [1, 1, 1],
        "stars": [2]}})", 0, {1, 1, 1}, {2, 0, 0}, 0, {}},
    {"stars cut to the scores", R"({"userId": "u", "gameInfo": {"scores": [1],
        "stars": [2, 3, 3, 3]}})", 0, {1}, {2}, 0, {}},
    {"stars without scores", R"({"userId": "u", "gameInfo": {"stars": [3, 3]}})", 0, {}, {}, 0,
     {}},
    {"lists that are no arrays", R"({"userId": "u", "gameInfo": {"scores": {"a": 1},
        "stars": 3}})", 0, {}, {}, 0, {}},
    {"game info that is no object", R"({"userId": "u", "gameInfo": "rich"})", 0, {}, {}, 0, {}},
    {"game info null", R"({"userId": "u", "gameInfo": null})", 0, {}, {}, 0, {}},
    {"friends as an array are none", R"({"userId": "u", "listFriends": ["a", "b"]})", 0, {}, {},
     0, {}},
    {"friends as text are none", R"({"userId": "u", "listFriends": "a"})", 0, {}, {}, 0, {}},
    {"a negative level reads 0", R"({"userId": "u", "level": -4, "chapter": -1})", 0, {}, {}, 0,
     {}},
    {"ids of the wrong type read empty", R"({"userId": 5, "facebookId": [1]})", 0, {}, {}, 0,
     {}},
};

// The stage is shared by all rows, so a value surviving from the previous record shows as well:
// gold 7 of the first row would fail the second, which expects 0.
TEST(PlayerRecord, MalformedMembersReadInRange) {
    GameDataStage stage;
    for (const RecordCase& c : RECORD_CASES) {
        SCOPED_TRACE(c.name);
        stage.data()->synchronizeGameData(c.json);
        BZUser* user = stage.data()->getUser();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->getGameInfo()->getGold(), c.gold);
        EXPECT_EQ(user->getGameInfo()->getScores(), c.scores);
        EXPECT_EQ(user->getGameInfo()->getStars(), c.stars);
        EXPECT_EQ(user->getLevel(), c.level);
        EXPECT_GE(user->getChapter(), 0);
        EXPECT_EQ(user->getListFriends(), c.friends);
        // None of the rows has a supportInfo member, so this asks that a player without stored
        // lives still gets a lives object.
        ASSERT_NE(user->getSupportInfo(), nullptr);
    }
}

TEST(PlayerRecord, PlayDataWritesTheListsAtEqualLength) {
    BZGameInfo info;
    info.synchronizeGold(12);
    // Levels count from 1 while the lists count from 0: level 1 with 100 points and 2 stars lands
    // at index 0, level 2 at index 1.
    info.updatePlayScore(1, 100, 2);
    info.updatePlayScore(2, 300, 1);
    Json::Value root;
    info.Serialize(root);
    BZGameInfo read;
    read.Deserialize(root);
    EXPECT_EQ(read.getGold(), 12);
    EXPECT_EQ(read.getScores(), (std::vector<int>{100, 300}));
    EXPECT_EQ(read.getStars(), (std::vector<int>{2, 1}));
    // With two levels played, 0 and -1 lie below the first level and 3 is one past the last; such
    // reads give 0 and must not touch the lists.
    EXPECT_EQ(read.getLevelScore(0), 0);
    EXPECT_EQ(read.getLevelScore(3), 0);
    EXPECT_EQ(read.getLevelStar(-1), 0);
    read.usingGems(-INT_MAX);  // a negative payment cannot overflow the balance
    // Paying -INT_MAX from 12 would make 12 + INT_MAX, more than an int holds, so the balance has
    // to stop at INT_MAX.
    EXPECT_EQ(read.getGold(), INT_MAX);
}

// ---- Random sweep --------------------------------------------------------------------------

const char* const SEED_RECORD = R"({"userId": "sweep", "facebookId": "f", "facebookName": "N",
    "level": 4, "chapter": 1, "gameInfo": {"gold": 120, "scores": [10, 20, 30],
    "stars": [1, 2, 3]}, "supportInfo": {"live": 2, "lostLiveTime": 1700000100,
    "listSupport": [0, -1, 3, -1, -1, -1, -1]}, "listFriends": {"a": 1, "b": 2}})";

// Values a member may be retyped to.
const char* const RETYPED[] = {"null", "-1", "1e300", "-1e300", "\"text\"", "[]", "{}", "true",
                               "4294967296", "-2147483649", "[1, -7, 9, \"x\"]", "{\"a\": {}}",
                               "2.5"};

// Collects pointers to every value below the given one, a parent before its children; the starting
// value itself is not listed. The pointers hold only until the tree changes, since overwriting an
// object destroys the children they point to.
void visitMembers(Json::Value& value, std::vector<Json::Value*>& out) {
    if (!value.isObject() && !value.isArray()) return;
    for (Json::Value& child : value) {
        out.push_back(&child);
        visitMembers(child, out);
    }
}

// The seed with one to three members dropped or retyped, or its text with bytes changed.
std::string mutate(std::mt19937& random) {
    std::string text = SEED_RECORD;
    // 0 changes bytes, 1 drops members and 2 retypes them. Only the byte changes can give text
    // that no longer parses; the other two are written out from a JSON tree.
    const int kind = static_cast<int>(random() % 3);
    if (kind == 0) {
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            text[random() % text.size()] = static_cast<char>(random() % 256);
        return text;
    }
    Json::Value root;
    frame::json::parse(text, root);
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < changes; ++i) {
        // Gathered anew for each change, because the previous one may have replaced an object
        // whose children were in the list.
        std::vector<Json::Value*> members;
        visitMembers(root, members);
        if (members.empty()) break;
        Json::Value* member = members[random() % members.size()];
        if (kind == 1) {
            *member = Json::Value();  // dropped (a null member reads like a missing one)
        } else {
            Json::Value retyped;
            frame::json::parse(RETYPED[random() % std::size(RETYPED)], retyped);
            *member = retyped;
        }
    }
    // In half of the dropping runs gameInfo is really removed, so that a missing member is tried
    // beside a null one. The root is still an object here, as visitMembers never offers it for
    // replacement.
    if (kind == 1 && random() % 2) root.removeMember("gameInfo");
    return frame::json::toStyledText(root);
}

// What is out of range in the player record; empty when nothing is. (One check per text keeps
// the sweep fast.)
std::string outOfRange(BZUser& user) {
    const BZGameInfo* info = user.getGameInfo();
    if (!info) return "no game info";
    if (info->getGold() < 0) return "gold";
    if (info->getScores().size() != info->getStars().size()) return "list lengths";
    for (int score : info->getScores())
        if (score < 0) return "a score";
    for (int stars : info->getStars())
        if (stars < 0 || stars > 3) return "stars";
    if (user.getLevel() < 0 || user.getChapter() < 0) return "level or chapter";
    // Reads from below the first level to one past the last: three scores give levels -1 to 4.
    for (int level = -1; level <= static_cast<int>(info->getScores().size()) + 1; ++level)
        if (info->getLevelScore(level) < 0 || info->getLevelStar(level) > 3) return "a level read";
    Json::Value playData;
    if (!frame::json::parse(user.getPlayDataJSONString(), playData)) return "play data";
    // Missing lives are no problem here, since a BZUser read directly is not required to have
    // them; the sweep asks for them separately on the player held by GameData.
    if (const Buzzaria::BZSupportGameInfo* lives = user.getSupportInfo()) {
        if (lives->getLive() < 0 || lives->getLive() > 5) return "lives";
        if (lives->getLostLiveTime() < 0) return "due time";
        for (int entry : lives->getListSupport())
            if (entry < -1) return "a booster";
    }
    return {};
}

TEST(PlayerRecord, RandomMutationsReadInRange) {
    GameDataStage stage;
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    const unsigned seed = 2601;
    std::printf("PlayerRecord sweep seed %u\n", seed);
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    for (int i = 0; i < 10'000; ++i) {
        const std::string text = mutate(random);
        Json::Value root;
        std::string problem;
        // A BZUser takes a parsed tree, so this half is skipped for texts that do not parse;
        // GameData below gets the raw text either way.
        if (frame::json::parse(text, root)) {
            BZUser user;
            user.Deserialize(root);
            problem = outOfRange(user);
        }
        Buzzaria::GameData* data = stage.data();
        data->synchronizeGameData(text.c_str());
        if (problem.empty() && data->getUser()) {
            if (!data->getUser()->getSupportInfo()) problem = "a player without lives";
            if (problem.empty()) problem = outOfRange(*data->getUser());
            // Plays a level on top of the damaged record and checks again, because lists of odd
            // lengths could pass when read and go wrong once a score is stored.
            data->updatePlayScore(data->getCurrentLevel(), 10, 3);
            if (problem.empty()) problem = outOfRange(*data->getUser());
        }
        // Stops at the first bad text: the stage carries its state onward, so later failures could
        // merely repeat this one.
        if (!problem.empty()) {
            ADD_FAILURE() << problem << " out of range after text " << i << ":\n" << text;
            break;
        }
    }
}

}  // namespace
