/*
 * Checks what a classic game leaves behind when it is saved and what comes back: the 64 gems, the
 * counters and the coin total. The board and CXCommonFunction write through SaveHost; a test reads
 * the stored text back as a list of key and value and can feed the value to restoreClassicRecord.
 * The counters, the coin total and the carried gems are static and pass from one test to the next.
 * A test therefore sets the ones it depends on, after building its BoardStage if it has one, since
 * that constructor resets several counters.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "classic/board/carried_special_diamonds.h"
#include "classic/board/classic_coin_purse.h"
#include "classic/board/classic_save_record.h"
#include "classic/board/cx_common_function.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/storage/json_access.h"
#include "save_host.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::paintBoard;
using boardtest::SaveHost;

namespace {

// Filled by position, so the order here has to match counters(), PLAYED and the reset values in
// the tests. The defaulted comparison is exact, for the float too.
struct Counters {
    int level, earned, credited, score, cubes, stars, flames, lives;
    float time;
    bool operator==(const Counters&) const = default;
};

Counters counters() {
    return {CommonConstant::classicLevel,       CommonConstant::totalCoinInGame,
            CommonConstant::creditedCoinInGame, CommonConstant::totalScore,
            CommonConstant::totalHyperCube,     CommonConstant::totalStarGem,
            CommonConstant::totalFlameGem,      CommonConstant::saveLifeTimeCounter,
            CommonConstant::classicTime};
}

void setCounters(const Counters& c) {
    CommonConstant::classicLevel = c.level;
    CommonConstant::totalCoinInGame = c.earned;
    CommonConstant::creditedCoinInGame = c.credited;
    CommonConstant::totalScore = c.score;
    CommonConstant::totalHyperCube = c.cubes;
    CommonConstant::totalStarGem = c.stars;
    CommonConstant::totalFlameGem = c.flames;
    CommonConstant::saveLifeTimeCounter = c.lives;
    CommonConstant::classicTime = c.time;
}

// Each value differs from what resetClassicData leaves, so a counter that is not restored shows
// up. Credited coins stay below the earned ones, out of reach of the cap, and 381.5 has an exact
// float form, so it can survive the trip through text.
const Counters PLAYED = {4, 700, 300, 251200, 1, 2, 3, 2, 381.5f};

}  // namespace

TEST(ClassicSave, RoundTripRestoresTheBoardAndTheCounters) {
    SaveHost save;
    std::vector<std::string> grid = paintBoard(
        {{0, 0, "3f"}, {2, 5, "6h"}, {4, 4, "2s"}, {7, 7, "5n"}, {1, 1, "5c"}, {6, 2, "4x3"}});
    std::vector<std::string> savedGrid;
    {
        BoardStage stage(7);
        stage.start(grid);
        savedGrid = stage.grid();
        setCounters(PLAYED);
        stage.board->createSaveCurrentData();
        stage.board->saveData();
    }
    ASSERT_EQ(save.stored("classicData").size(), 1u);
    std::vector<std::string> member = save.readLatest("classicData");
    ASSERT_EQ(member.size(), 2u);
    EXPECT_EQ(member[0], "classicData");

    // A later process: other counters, then the record read back.
    CXCommonFunction::resetClassicData();
    std::optional<std::vector<DiamondData>> gems = restoreClassicRecord(member[1]);
    ASSERT_TRUE(gems);
    // Compared before the next stage is built, because its constructor resets several of these
    // counters.
    EXPECT_EQ(counters(), PLAYED);
    ASSERT_EQ(gems->size(), 64u);
    // A different seed, so gems drawn at random instead of read from the record would be unlikely
    // to match.
    BoardStage stage(99);
    stage.board->startDropDiamonds(*gems);
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.05);
    EXPECT_EQ(stage.grid(), savedGrid);
}

TEST(ClassicSave, RecordMembersAndTheirTypes) {
    SaveHost save;
    BoardStage stage;
    stage.start(boardtest::stillBoard());
    setCounters(PLAYED);
    stage.board->createSaveCurrentData();
    stage.board->saveData();
    std::vector<std::string> member = save.readLatest("classicData");
    ASSERT_EQ(member.size(), 2u);
    Json::Value record;
    ASSERT_TRUE(frame::json::parse(member[1], record));
    EXPECT_TRUE(record["level"].isInt());
    EXPECT_EQ(record["earnCoin"].asInt(), 700);
    EXPECT_TRUE(record["playTime"].isDouble());
    EXPECT_DOUBLE_EQ(record["playTime"].asDouble(), 381.5);
    EXPECT_EQ(record["score"].asInt(), 251200);
    EXPECT_EQ(record["totalHyperCube"].asInt(), 1);
    EXPECT_EQ(record["totalStarGem"].asInt(), 2);
    EXPECT_EQ(record["totalFlameGem"].asInt(), 3);
    EXPECT_EQ(record["saveLifeCounter"].asInt(), 2);
    EXPECT_EQ(record["creditedCoin"].asInt(), 300);
    // 64 entries, row-major from the bottom row.
    const Json::Value& list = record["listDiamond"];
    ASSERT_EQ(list.size(), 64u);
    // Entry 9 is row 1, column 1 (1 * 8 + 1) and entry 63 is row 7, column 7; the still board
    // holds plain gems only, hence type 1.
    EXPECT_EQ(list[0]["id"].asInt(), stage.at(0, 0)->getDiamondId());
    EXPECT_EQ(list[9]["id"].asInt(), stage.at(1, 1)->getDiamondId());
    EXPECT_EQ(list[63]["type"].asInt(), 1);
}

TEST(ClassicSave, OlderRecordsAndBadTextsLoadSafely) {
    setCounters(PLAYED);
    EXPECT_FALSE(restoreClassicRecord("not json"));
    EXPECT_FALSE(restoreClassicRecord("[1, 2]"));
    EXPECT_EQ(counters(), PLAYED) << "text that does not parse leaves the counters";

    // No "creditedCoin" (an older save) and wrong types: defaults, no exception.
    auto gems = restoreClassicRecord(
        R"({"level": 3, "earnCoin": 500, "score": "lots", "listDiamond": [{"id": 2, "type": 4}, {}]})");
    ASSERT_TRUE(gems);
    EXPECT_EQ(CommonConstant::classicLevel, 3);
    EXPECT_EQ(CommonConstant::totalCoinInGame, 500);
    EXPECT_EQ(CommonConstant::creditedCoinInGame, 0);
    // The text in the score member is no number, so the score becomes 0 rather than keeping the
    // 251200 set above.
    EXPECT_EQ(CommonConstant::totalScore, 0);
    ASSERT_EQ(gems->size(), 2u);
    EXPECT_EQ((*gems)[0].getDiamondType(), 4);
    EXPECT_EQ((*gems)[1].getDiamondId(), 0);
    // A credited count above the earned coins is capped to them.
    restoreClassicRecord(R"({"earnCoin": 200, "creditedCoin": 900})");
    EXPECT_EQ(CommonConstant::creditedCoinInGame, 200);
}

TEST(ClassicSave, ASaveOfAnotherDeviceOrVerificationTextIsIgnored) {
    std::string text;
    {
        SaveHost save("device-A", "verify-text");
        BoardStage stage;
        stage.start(boardtest::stillBoard());
        stage.board->saveData();
        // The text is kept beyond this host, so the cases below can offer the same text to hosts
        // with other identities.
        text = save.latest("classicData").value_or("");
        ASSERT_EQ(save.readLatest("classicData").size(), 2u);
    }
    struct Case {
        const char* deviceId;
        const char* verify;
        bool reads;
    } cases[] = {{"device-A", "verify-text", true},
                 {"device-B", "verify-text", false},
                 {"device-A", "other-verify", false}};
    for (const Case& c : cases) {
        SaveHost save(c.deviceId, c.verify);
        // The first case proves that the text can be read at all, so the empty lists of the other
        // two come from the changed id or verification text.
        EXPECT_EQ(CXCommonFunction::getDecryptedJsonValue(text).size(), c.reads ? 2u : 0u)
            << c.deviceId << " " << c.verify;
    }
}

TEST(ClassicSave, NothingIsWrittenOrReadBeforeTheDeviceIdArrives) {
    std::string written;
    {
        // Produces a text written under a known id. It must read as empty while the id is missing
        // and give its two members again at the end.
        SaveHost save;
        CommonConstant::totalCoin = 1;
        CXCommonFunction::saveTotalCoin();
        written = save.latest("totalCoin").value_or("");
    }
    SaveHost save("");  // no device record yet
    EXPECT_TRUE(CXCommonFunction::getDecryptedJsonValue(written).empty());

    CommonConstant::totalCoin = 100;
    CXCommonFunction::saveTotalCoin();
    CommonConstant::totalCoin = 12345;
    CXCommonFunction::saveTotalCoin();
    CXCommonFunction::clearSavedClassicData();
    EXPECT_TRUE(save.host->callsTo("saveEncryptGameData").empty());
    // Three requests but two keys: the second totalCoin replaced the first, and classicData is the
    // other.
    EXPECT_EQ(CXCommonFunction::pendingSaveCount(), 2u);

    // A record without an id changes nothing; the first with one writes each key once.
    SaveHost::setDeviceId("");
    EXPECT_TRUE(save.host->callsTo("saveEncryptGameData").empty());
    SaveHost::setDeviceId("device-A");
    EXPECT_EQ(CXCommonFunction::pendingSaveCount(), 0u);
    ASSERT_EQ(save.stored("totalCoin").size(), 1u);
    ASSERT_EQ(save.stored("classicData").size(), 1u);
    EXPECT_EQ(save.latest("classicData"), "") << "a null value erases the key";
    std::vector<std::string> coins = save.readLatest("totalCoin");
    EXPECT_EQ(coins, (std::vector<std::string>{"totalCoin", "12345"}))
        << "the latest value, as a string";
    EXPECT_EQ(CXCommonFunction::getDecryptedJsonValue(written).size(), 2u);
}

TEST(ClassicSave, CountersResetAndCoinsAreCreditedOnce) {
    SaveHost save;
    setCounters(PLAYED);
    CommonConstant::totalDiamond = 77;
    CXCommonFunction::resetClassicData();
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CommonConstant::totalDiamond, 77);

    CommonConstant::totalCoin = 1000;
    CommonConstant::totalCoinInGame = 300;
    CXCommonFunction::creditCoinsEarnedInGame();
    CXCommonFunction::creditCoinsEarnedInGame();
    // The first call adds 300 and notes it as credited, so the second adds 0. At 450 earned only
    // the missing 150 is added, giving 1450.
    EXPECT_EQ(CommonConstant::totalCoin, 1300);
    CommonConstant::totalCoinInGame = 450;
    CXCommonFunction::creditCoinsEarnedInGame();
    EXPECT_EQ(CommonConstant::totalCoin, 1450);
    EXPECT_EQ(save.stored("totalCoin").size(), 2u) << "saved when the total changed only";
    CommonConstant::totalCoin = INT32_MAX - 10;
    // Of these 1000 coins, 450 are credited already; adding the other 550 would pass the top of
    // the range by 540, so the total stops at the maximum.
    CommonConstant::totalCoinInGame = 1000;
    CXCommonFunction::creditCoinsEarnedInGame();
    EXPECT_EQ(CommonConstant::totalCoin, INT32_MAX);
    CXCommonFunction::clearAndSaveClassicData();
    EXPECT_EQ(CommonConstant::totalCoinInGame, 0);
    EXPECT_EQ(save.latest("classicData"), "");
}

TEST(ClassicSave, LevelUpSnapshotCarriesTheSpecialsAndAnEmptyOneStartsFresh) {
    SaveHost save;
    BoardStage stage;
    stage.start(paintBoard({{1, 2, "3f"}, {5, 6, "4s"}}));
    // After setLevelUp the snapshot holds the special gems only, not the 64 cells. They come in
    // cell order: (1, 2) is cell 10 and (5, 6) is cell 46.
    stage.board->setLevelUp();
    stage.board->createSaveCurrentData();
    const auto& carried = CarriedSpecialDiamonds::getListSpecialDiamonds();
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0].getDiamondId(), 3);
    EXPECT_EQ(carried[0].getDiamondType(), 2);
    EXPECT_EQ(carried[1].getDiamondId(), 4);
    EXPECT_EQ(DiamondBatch::_saveListDiamondValue.size(), 2u);

    // The lists are static and still hold the two gems from above, so a board without specials has
    // to empty them.
    BoardStage plain;
    plain.start(boardtest::stillBoard());
    plain.board->setLevelUp();
    plain.board->createSaveCurrentData();
    EXPECT_TRUE(DiamondBatch::_saveListDiamondValue.empty());
    EXPECT_TRUE(CarriedSpecialDiamonds::getListSpecialDiamonds().empty());
}

TEST(ClassicSave, ResetAllMapKeepsTheSpecialsAndLandsANewBoard) {
    BoardStage stage;
    stage.start(paintBoard({{1, 2, "3f"}, {5, 6, "4h"}, {6, 0, "1n"}}));
    // Stands for a leftover from an earlier level. It must not reach the new board: the expected
    // set has no flame gem of colour 2.
    CarriedSpecialDiamonds::setListSpecialDiamonds({DiamondData(2, 2)});
    stage.board->resetAllMap();
    EXPECT_TRUE(CarriedSpecialDiamonds::getListSpecialDiamonds().empty());
    EXPECT_EQ(stage.delegate.count("finishIniting"), 0u);
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.05);
    EXPECT_EQ(stage.delegate.count("finishIniting"), 1u);
    // Places are left out because the reset may put the specials elsewhere; a multiset still
    // notices a gem that is lost or doubled.
    std::multiset<std::pair<int, int>> specials;
    for (int index = 0; index < 64; ++index) {
        DiamondSprite* gem = stage.board->getDiamondAtPosition(index);
        ASSERT_NE(gem, nullptr);
        EXPECT_TRUE(gem->isNormal());
        if (gem->isSpecial()) specials.insert({gem->getDiamondId(), gem->getSpecialType()});
        if (!gem->isHyperCube()) {
            EXPECT_TRUE(stage.board->getListDestroy(gem).empty());
        }
    }
    EXPECT_EQ(specials, (std::multiset<std::pair<int, int>>{
                            {3, FLAME_GEM}, {4, HYPER_CUBE}, {1, SUPER_NOVA}}));
    EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board));
}

TEST(ClassicSave, TheCoinPurseCreditsTheDailyBonusAndSavesIt) {
    SaveHost save;
    ClassicCoinPurse::install();
    CommonConstant::totalCoin = 1200;
    // install() has to come first, because the purse is dereferenced here. 1200 and the reward of
    // 500 make 1700.
    frame::cloud::creditDailyBonus(R"({"reward": 500})", *frame::cloud::classicCoinPurse());
    EXPECT_EQ(CommonConstant::totalCoin, 1700);
    EXPECT_EQ(save.readLatest("totalCoin"), (std::vector<std::string>{"totalCoin", "1700"}));
    frame::cloud::setClassicCoinPurse(nullptr);
}
