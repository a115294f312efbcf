// Friends' scores on one level: read through the frame's record, written back the same,
// expiring 1800 seconds after they were fetched.
#include "saga/progress/bz_level_score.h"

#include <gtest/gtest.h>

#include "frame/storage/json_access.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

using progresstest::NOW;

// Of the three entries in scores, the second has text for its score and the third is the bare
// number 7. Reading keeps the first two, gives Bo the score 0 and drops the 7, so two friends are
// expected.
constexpr const char* TWO_FRIENDS = R"({"facebookId": "me", "level": 12, "createDate": 1700000000,
    "scores": [{"facebookId": "f1", "userName": "Ann", "score": 4200},
               {"facebookId": "f2", "userName": "Bo", "score": "high"}, 7]})";

class BZLevelScoreTest : public ::testing::Test {
protected:
    // The tests hold raw pointers and delete none of them; draining the pool here releases what a
    // test created before the next one starts.
    ~BZLevelScoreTest() override { engine::AutoreleasePool::instance().drain(); }
    progresstest::ManualTime _time;
};

TEST_F(BZLevelScoreTest, ReadsEveryFriendAndWritesTheSameRecord) {
    BZLevelScore* score = BZLevelScore::createFromJSON(TWO_FRIENDS);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->getFacebookId(), "me");
    EXPECT_EQ(score->getLevel(), 12);
    ASSERT_EQ(score->getListScores().size(), 2u);
    EXPECT_EQ(score->getListScores()[0].getPlayerName(), "Ann");
    EXPECT_EQ(score->getListScores()[0].getScore(), 4200);
    EXPECT_EQ(score->getListScores()[1].getFacebookId(), "f2");
    EXPECT_EQ(score->getListScores()[1].getScore(), 0);

    BZLevelScore* again = BZLevelScore::createFromJSON(score->toJSONString().c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toJSONString(), score->toJSONString());
    EXPECT_EQ(again->getCreateDate(), static_cast<std::uint64_t>(NOW));

    // A single friend's text carries the level too, which comes from the argument 12 and not from
    // the friend's own entry.
    Json::Value entry;
    ASSERT_TRUE(frame::json::parse(score->getListScores()[0].getJSONData(12), entry));
    EXPECT_EQ(entry["level"].asInt(), 12);
    EXPECT_EQ(entry["userName"].asString(), "Ann");
    EXPECT_EQ(entry["score"].asInt(), 4200);
}

TEST_F(BZLevelScoreTest, NothingForNoTextOrOneThatIsNotAnObject) {
    // The cast gives the braced list one element type; a bare nullptr beside string literals would
    // not deduce.
    for (const char* text : {static_cast<const char*>(nullptr), "", "{\"level\": 1", "[]", "7"}) {
        SCOPED_TRACE(text ? text : "null");
        EXPECT_EQ(BZLevelScore::createFromJSON(text), nullptr);
    }
}

TEST_F(BZLevelScoreTest, ExpiresAtEighteenHundredSecondsOnTheClock) {
    // A missing or null createDate takes the clock's time at reading, so all three texts are dated
    // NOW.
    for (const char* text : {R"({"level": 3})", R"({"level": 3, "createDate": null})",
                             R"({"level": 3, "createDate": 1700000000})"}) {
        SCOPED_TRACE(text);
        BZLevelScore* score = BZLevelScore::createFromJSON(text);
        ASSERT_TRUE(score);
        EXPECT_EQ(score->getCreateDate(), static_cast<std::uint64_t>(NOW));
        _time.clock().setWallSeconds(NOW + 1799);
        EXPECT_FALSE(score->isExpire());
        _time.clock().setWallSeconds(NOW + 1800);
        EXPECT_TRUE(score->isExpire());
        // The next text may take its date from the clock; left at NOW + 1800, it would fail the
        // createDate check.
        _time.clock().setWallSeconds(NOW);
    }
}

TEST_F(BZLevelScoreTest, DeserializeReadsLikeTheText) {
    Json::Value root;
    ASSERT_TRUE(frame::json::parse(TWO_FRIENDS, root));
    // Deserialize fills a record that starts empty, so everything written afterwards came from
    // root.
    BZLevelScore* score = BZLevelScore::create({});
    score->Deserialize(root);
    Json::Value written(Json::objectValue);
    score->Serialize(written);
    EXPECT_EQ(frame::json::toStyledText(written),
              BZLevelScore::createFromJSON(TWO_FRIENDS)->toJSONString());
}

}  // namespace
}  // namespace Buzzaria
