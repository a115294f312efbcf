// The classic screens played through: loading, the main menu, Classic games through touches,
// the saved life, leaving, and a game saved in the background and resumed after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "classic/board/classic_save_record.h"
#include "classic/scenes/classic_game_over_scene.h"
#include "classic/scenes/classic_level_up_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/game_app_delegate.h"
#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/storage/game_data_envelope.h"
#include "frame/storage/game_settings.h"
#include "frame/storage/json_access.h"
#include "frame/storage/stored_text_excerpt.h"
#include "frame/ui/save_life_layer.h"
#include "frame/ui/message_box_layer.h"
#include "game_stage.h"
#include "tests/classic/board/board_test_support.h"

using namespace Corundex;
using gametest::answerBox;
using gametest::childOf;
using gametest::envelope;
using gametest::GameStage;
using gametest::readStored;
using gametest::SaveStore;
using gametest::waitForLanding;

namespace {

// Plays the hinted move with a drag, the way a finger does.
void dragHintedMove(GameStage& stage, DiamondBatch* board) {
    // A failed ASSERT returns from this helper alone, not from the test that called it. Without a
    // hinted gem the caller goes on with no move made, and a later wait or check in the test
    // reports it.
    DiamondSprite* gem = board->getHintDiamond();
    ASSERT_NE(gem, nullptr);
    // The hint names one gem, not its partner, so the partner is searched for among the four
    // neighbours. A neighbour cell that holds no gem is skipped.
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        DiamondSprite* other = board->getDiamondAt(gem->getRow() + dr, gem->getColumn() + dc);
        if (!other) continue;
        // Try the swap on the model first: the drag must make a line.
        board->logicSwapTwoDiamond(gem, other);
        // Must be read while the two gems are still swapped. Either gem may complete a line after
        // the swap, so both are asked, and a hyper cube on either side counts as a move without
        // any line.
        bool line = !board->getListDestroy(gem).empty() || !board->getListDestroy(other).empty() ||
                    gem->isHyperCube() || other->isHyperCube();
        // The second swap undoes the first. It comes before the decision so that the board is back
        // in its real state both when the neighbour is skipped and when the drag starts.
        board->logicSwapTwoDiamond(gem, other);
        if (!line) continue;
        // Gem positions are relative to the board, while the touch driver is given world
        // coordinates, hence the conversion. The touch goes down on the hinted gem and is moved to
        // and lifted at the neighbour's centre.
        stage.driver.press(board->convertToWorldSpace(gem->getPosition()));
        stage.driver.move(board->convertToWorldSpace(other->getPosition()));
        stage.driver.release(board->convertToWorldSpace(other->getPosition()));
        return;
    }
    FAIL() << "the hint has no working neighbour";
}

// Steps at least one frame before the first check, so a drag released just before the call is not
// mistaken for a board at rest. The limit of 1200 frames turns an endless cascade into a failure
// instead of a hang.
void settle(GameStage& stage, DiamondBatch* board) {
    for (int frame = 0; frame < 1200; ++frame) {
        stage.driver.step();
        if (board->isBoardSettled()) return;
    }
    FAIL() << "the board did not settle";
}

// The "settingValue : " lines logged so far.
std::vector<std::string> settingValueLines(GameStage& stage) {
    std::vector<std::string> lines;
    // rfind with start position 0 can match only at the beginning of the line, so this is a prefix
    // test. A line that merely contains the words further on is not collected.
    for (const std::string& line : stage.driver.logLines())
        if (line.rfind("settingValue : ", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

// Each row plays loading up to the menu on a stage of its own and checks the coins shown, the
// single request, the log line and, for a first run, the defaults that were written.
TEST(LoadingScene, FirstRunAndLaterRunsReadTheCoinRecord) {
    struct Case {
        const char* name;
        bool firstRun;
        std::optional<std::string> coinText;  // stored "totalCoin" member; nullopt: none stored
        const char* shown;
    } cases[] = {
        {"first run", true, std::nullopt, "50,000"},
        {"later run", false, "12345", "12,345"},
        {"damaged number", false, "12a45", "0"},
        {"no record", false, std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        GameStage stage;
        // The first-run row leaves the flag alone, since its absence is what marks a first run.
        // The other rows set it to false before the loading scene starts, because the scene reads
        // it while running.
        if (!c.firstRun) engine::UserDefault::getInstance()->setBoolForKey("isFirstTimeV2", false);
        if (c.coinText) stage.store["totalCoin"] = envelope("totalCoin", *c.coinText);
        stage.driver.run(LoadingScene::createScene());
        MainMenuScene* menu = stage.waitFor<MainMenuScene>();
        ASSERT_NE(menu, nullptr) << c.name;
        // The label groups thousands, so the stored 12345 shows as 12,345. The damaged 12a45 must
        // show 0, not the 12 that a lenient number parser would take from its leading digits.
        EXPECT_EQ(menu->getCoinLabel()->getString(), c.shown) << c.name;
        EXPECT_EQ(stage.requestsFor("totalCoin"), 1u) << c.name;
        // The record is logged as an excerpt with its length, never whole.
        const std::string stored = c.coinText ? envelope("totalCoin", *c.coinText) : "";
        // Comparing the whole list, not searching in it, also proves that exactly one such line
        // was logged.
        EXPECT_EQ(settingValueLines(stage),
                  std::vector<std::string>{"settingValue : " +
                                           frame::storedTextExcerpt(stored.c_str())})
            << c.name;
        EXPECT_GT(CommonConstant::CELL_WIDTH, 0) << c.name;
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // The fallback passed to each getter differs from the expected value, such as true for
        // isFirstTimeV2 and 0 for SoundValue. A key that was not written therefore fails the check
        // instead of passing by its fallback.
        if (c.firstRun) {
            EXPECT_FALSE(store->getBoolForKey("isFirstTimeV2", true));
            EXPECT_FLOAT_EQ(store->getFloatForKey("SoundValue", 0), 100);
            EXPECT_FLOAT_EQ(store->getFloatForKey("MusicValue", 0), 50);
            EXPECT_EQ(store->getIntegerForKey("BrightnessValue", 0), 10);
            EXPECT_TRUE(store->getBoolForKey("isHintOn", false));
            EXPECT_EQ(readStored(stage, "totalCoin"),
                      (std::vector<std::string>{"totalCoin", "50000"}));
        }
        // A late second answer changes nothing.
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA,
                                               envelope("totalCoin", "999").c_str());
        // Two seconds give a second menu time to open if the late answer caused one. The pointer
        // comparison then shows that the same menu is still running, and its label still has the
        // first amount.
        stage.driver.advance(2);
        EXPECT_EQ(stage.running<MainMenuScene>(), menu) << c.name << ": the menu opens once";
        EXPECT_EQ(menu->getCoinLabel()->getString(), c.shown) << c.name;
    }
}

// Settings lost or a coin record that cannot be read: the record is never replaced by the
// welcome coins, and one that cannot be read is set aside with one message to the player.
TEST(LoadingScene, OnlyAMissingCoinRecordMakesAFirstRun) {
    // The rows separate two signs of a first run, the lost settings flag and the missing record.
    // In all of them a record exists, so none may end with the 50,000 welcome coins.
    struct Case {
        const char* name;
        bool settingsSayFirstRun;
        std::optional<std::string> stored;  // the coin record's text; nullopt: none
        bool hostCannotRead;
        const char* shown;
        bool setAside;
    } cases[] = {
        {"settings lost, record kept", true, "250000", false, "250,000", false},
        {"record of garbage", false, "not an envelope", false, "0", true},
        {"settings lost, record of garbage", true, "not an envelope", false, "0", true},
        {"record the host cannot read", false, "250000", true, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStage stage;
        if (!c.settingsSayFirstRun)
            engine::UserDefault::getInstance()->setBoolForKey("isFirstTimeV2", false);
        // Only the text 250000 is wrapped in an envelope. The garbage text is stored bare, so that
        // it is the opening of the envelope that fails and not the reading of the number inside.
        if (c.stored)
            stage.store["totalCoin"] = c.stored == std::string("250000")
                                           ? envelope("totalCoin", *c.stored)
                                           : *c.stored;
        // Here the stored text itself is good, but the host reports that it cannot be read. The
        // player must see 0 and the message, exactly as with garbage, while the record stays in
        // the store.
        if (c.hostCannotRead) stage.unreadable.insert("totalCoin");
        // Copied before the loading scene runs, to be compared after the menu opens. A first run
        // would have replaced it with a record of 50000.
        const std::string before = stage.store["totalCoin"];
        stage.driver.run(LoadingScene::createScene());
        MainMenuScene* menu = stage.waitFor<MainMenuScene>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getCoinLabel()->getString(), c.shown);
        EXPECT_EQ(stage.store["totalCoin"], before) << "the record is not written over";
        // Holds in all rows, including those where the settings were lost: once the menu is open,
        // the next start counts as a later run.
        EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isFirstTimeV2", true));
        EXPECT_EQ(stage.save->host->callsTo("setAsideGameData").size(), c.setAside ? 1u : 0u);
        MessageBoxLayer* box = childOf<MessageBoxLayer>(menu);
        // Checks both directions: a box must appear when the record was set aside, and none may
        // appear when it was read. The ASSERT also guards the use of the pointer below.
        ASSERT_EQ(box != nullptr, c.setAside) << "one message when the coins were not read";
        if (box) {
            EXPECT_NE(box->getMessageLabel()->getString().find("coins could not be read"),
                      std::string::npos);
        }
    }
}

// Two situations on separate stages: the device id arrives late, then not at all. The inner block
// destroys the first stage before the second is built.
TEST(LoadingScene, TheCoinRecordWaitsForTheDeviceRecord) {
    {
        GameStage stage(nullptr, false, false);
        engine::UserDefault::getInstance()->setBoolForKey("isFirstTimeV2", false);
        stage.store["totalCoin"] = envelope("totalCoin", "777");
        stage.driver.run(LoadingScene::createScene());
        stage.driver.advance(3);
        // After three seconds without a device id the loading scene must still be waiting, with
        // neither a coin request sent nor the menu opened.
        EXPECT_EQ(stage.requestsFor("totalCoin"), 0u) << "unreadable without the device id";
        EXPECT_EQ(stage.running<MainMenuScene>(), nullptr);
        // Supplying the id is the only change made here, so the request and the menu that follow
        // show that the scene was waiting for it.
        boardtest::SaveHost::setDeviceId("device-A");
        MainMenuScene* menu = stage.waitFor<MainMenuScene>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(stage.requestsFor("totalCoin"), 1u);
        EXPECT_EQ(menu->getCoinLabel()->getString(), "777");
    }
    GameStage stage(nullptr, false, false);
    engine::UserDefault::getInstance()->setBoolForKey("isFirstTimeV2", false);
    stage.driver.run(LoadingScene::createScene());
    // No id is ever supplied on this stage, so the menu can open only through the loading scene's
    // own time-out. The 15 seconds must stay longer than that time-out.
    MainMenuScene* menu = stage.waitFor<MainMenuScene>(15);
    ASSERT_NE(menu, nullptr) << "the menu opens after the time-out";
    EXPECT_TRUE(stage.driver.hasLogLine("no device record"));
    // Giving up on the device id does not send the request late: the menu opens without the coin
    // record having been asked for.
    EXPECT_EQ(stage.requestsFor("totalCoin"), 0u);
}

TEST(MainMenu, ClassicAsksToResumeASavedGame) {
    struct Case {
        const char* name;
        const char* saved;  // "record": a real saved game
        int answer;         // 1 yes, 0 no, -1 no question expected
        bool resumed;
    } cases[] = {
        {"resume", "record", 1, true},
        {"new game instead", "record", 0, false},
        {"invalid save", "garbage", -1, false},
        {"no save", "", -1, false},
    };
    for (const Case& c : cases) {
        GameStage stage;
        if (std::string(c.saved) == "record") {
            // buildClassicRecord is handed only the gems. The level and score have to be set in
            // the globals before it is called, so that they end up in the record.
            CommonConstant::classicLevel = 3;
            CommonConstant::totalScore = 150000;
            Json::Value snapshot(Json::arrayValue);
            for (const DiamondData& gem : boardtest::parseGrid(boardtest::stillBoard())) {
                Json::Value entry(Json::objectValue);
                entry["id"] = gem.getDiamondId();
                entry["type"] = gem.getDiamondType();
                snapshot.append(entry);
            }
            stage.store["classicData"] = envelope("classicData", buildClassicRecord(snapshot));
            // Clears the globals that were used to build the record. Otherwise the level 3
            // expected after resuming could be a leftover and not a value read back from the
            // store.
            CXCommonFunction::resetClassicData();
        } else if (*c.saved) {
            stage.store["classicData"] = c.saved;
        }
        // Kept before the scene runs, because the stored game is erased later in the test while
        // the log line must still be compared with the original text.
        const std::string stored = stage.store["classicData"];
        stage.driver.run(MainMenuScene::createScene());
        MainMenuScene* menu = stage.waitFor<MainMenuScene>();
        ASSERT_NE(menu, nullptr);
        stage.tap(menu->getButtons()[0]);
        EXPECT_EQ(stage.countSound("mainmenu_gamestart.mp3"), 1u) << c.name;
        stage.driver.step();
        const std::vector<std::string> logged = settingValueLines(stage);
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_EQ(logged[0], "settingValue : " + frame::storedTextExcerpt(stored.c_str()));
        // An excerpt can contain the whole of a short text, so the check that the record is not
        // logged in full makes sense only for texts above the limit.
        if (stored.size() > frame::STORED_TEXT_EXCERPT_BYTES) {
            EXPECT_EQ(logged[0].find(stored), std::string::npos) << c.name;
        }
        // An answer of -1 means the game must start without a question. With 1 or 0 the box has to
        // be answered first, or the play scene would not open.
        if (c.answer >= 0) {
            answerBox(stage, menu, c.answer == 1);
        } else {
            EXPECT_EQ(childOf<CXMessageBoxLayer>(menu), nullptr) << c.name;
        }
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        ASSERT_NE(game, nullptr) << c.name;
        EXPECT_EQ(game->isResumed(), c.resumed) << c.name;
        // A resumed game takes level 3 from the record, while a game started afresh begins at
        // level 1, whether the save was declined, invalid or missing.
        EXPECT_EQ(CommonConstant::classicLevel, c.resumed ? 3 : 1) << c.name;
        // Checked for the resumed game too: a save is used up by starting, so the same position
        // cannot be resumed a second time from the store.
        EXPECT_EQ(stage.store["classicData"], "") << c.name << ": the stored game is erased";
        if (c.resumed) {
            waitForLanding(stage, game);
            // The board may be read only after the gems have landed. Two neighbouring cells with
            // different ids show that the gems came back in their places and not in some other
            // order.
            EXPECT_EQ(game->getBoardView()->getBoard()->getDiamondAt(7, 0)->getDiamondId(), 1);
            EXPECT_EQ(game->getBoardView()->getBoard()->getDiamondAt(7, 1)->getDiamondId(), 2);
        }
    }
}

// Fifteen minutes are 900 seconds, so 901 lies just past the limit and must ask, while 100 lies
// well inside and must not.
TEST(MainMenu, TheDailyBonusIsAskedAtMostEveryFifteenMinutes) {
    struct Case {
        std::int64_t sinceLastCheck;
        bool asks;
    } cases[] = {{1000000, true}, {901, true}, {100, false}};
    for (const Case& c : cases) {
        GameStage stage;
        // The last check is set relative to the current wall clock, so the cases do not depend on
        // when the test runs.
        GlobalConstant::lastCheckDailyBonus =
            engine::Clocks::wall().nowSeconds() - c.sinceLastCheck;
        stage.driver.run(MainMenuScene::createScene());
        ASSERT_NE(stage.waitFor<MainMenuScene>(), nullptr);
        // The transport sees a request on the HTTP worker: give it real time.
        auto asked = [&] {
            // Counts the requests for this one path among all that the transport received, so
            // unrelated requests from the menu do not disturb the result.
            std::size_t n = 0;
            for (const auto& request : stage.http->received())
                n += request.url.find("/checkDailyBonus") != std::string::npos ? 1 : 0;
            return n;
        };
        // Stops as soon as a request is seen, within about 3 seconds of sleeping. Where none is
        // expected, the loop runs through all 100 passes at 3 ms, about 0.3 seconds, which keeps
        // the negative case short.
        for (int wait = 0; wait < 100 && asked() == 0; ++wait) {
            stage.driver.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(c.asks ? 30 : 3));
        }
        EXPECT_EQ(asked(), c.asks ? 1u : 0u) << c.sinceLastCheck;
    }
}

TEST(ClassicGame, ALevelUpCarriesTheSpecialsIntoTheNextLevel) {
    GameStage stage;
    CommonConstant::totalScore = 29900;  // one line reaches the 30,000 target
    // These three gems are the starting specials. The move below may use them up or create others,
    // so the test does not expect these exact three at the next level but reads the carried list
    // after the level up.
    CarriedSpecialDiamonds::setListSpecialDiamonds(
        {DiamondData(3, 2), DiamondData(5, 2), DiamondData(6, 4)});
    stage.driver.run(ClassicPlayScene::createScene(""));
    ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
    ASSERT_NE(game, nullptr);
    waitForLanding(stage, game);
    EXPECT_TRUE(CarriedSpecialDiamonds::getListSpecialDiamonds().empty()) << "taken by the board";
    dragHintedMove(stage, game->getBoardView()->getBoard());
    ClassicLevelUpScene* interlude = stage.waitFor<ClassicLevelUpScene>(15);
    ASSERT_NE(interlude, nullptr);
    EXPECT_EQ(CommonConstant::classicLevel, 2);
    // A multiset of id and type ignores the position, which may differ on the next board, yet
    // still counts two identical specials as two.
    std::multiset<std::pair<int, int>> carried;
    for (const DiamondData& gem : CarriedSpecialDiamonds::getListSpecialDiamonds())
        carried.insert({gem.getDiamondId(), gem.getDiamondType()});
    EXPECT_FALSE(carried.empty());
    // The level is saved with its specials, to resume at level 2.
    std::vector<std::string> saved = readStored(stage, "classicData");
    // The stored envelope unpacks to two strings, the key and then the text, so the record to
    // parse is the element at index 1.
    ASSERT_EQ(saved.size(), 2u);
    Json::Value record;
    ASSERT_TRUE(frame::json::parse(saved[1], record));
    EXPECT_EQ(record["level"].asInt(), 2);
    // At a level up the record lists just the carried specials, unlike a game saved in the middle
    // of play, where all 64 cells are listed.
    EXPECT_EQ(record["listDiamond"].size(), carried.size());

    ClassicPlayScene* next = stage.waitFor<ClassicPlayScene>(15);
    ASSERT_NE(next, nullptr);
    // The next level's screen (its target), not the old one's address: a new scene may be
    // built where the freed one was.
    EXPECT_EQ(next->getLevelTargetScore(), 120000);
    waitForLanding(stage, next);
    std::multiset<std::pair<int, int>> onBoard;
    DiamondBatch* board = next->getBoardView()->getBoard();
    // The index runs over all 64 cells. The board must have landed first, so that no cell is read
    // while the gems are still coming in.
    for (int index = 0; index < 64; ++index) {
        DiamondSprite* gem = board->getDiamondAtPosition(index);
        if (gem->isSpecial()) onBoard.insert({gem->getDiamondId(), gem->getDiamondType()});
    }
    EXPECT_EQ(onBoard, carried);
}

// The frames from the move that reaches the target to the interlude, its bang and the next
// level's play screen. The second run holds other blocks (so new scenes land elsewhere in
// memory) and spends a millisecond of real time a frame: neither may change the sequence.
TEST(ClassicGame, ALevelUpTakesTheSameFramesWhateverTheMemoryAndTheRealTime) {
    // The lambda returns a vector, and a googletest ASSERT can be used only in a function
    // returning void. That is why the null check is an EXPECT followed by an explicit return of an
    // empty list.
    auto levelUpFrames = [](bool perturbed) {
        // Declared before the stage, and so destroyed after it: the 64 blocks of 4096 bytes stay
        // allocated for as long as any scene of this run lives.
        std::vector<std::unique_ptr<char[]>> held;
        if (perturbed)
            for (int i = 0; i < 64; ++i) held.push_back(std::make_unique<char[]>(4096));
        GameStage stage;
        CommonConstant::totalScore = 29900;  // one line reaches the 30,000 target
        stage.driver.run(ClassicPlayScene::createScene(""));
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        EXPECT_NE(game, nullptr);
        if (!game) return std::vector<int>{};
        waitForLanding(stage, game);
        dragHintedMove(stage, game->getBoardView()->getBoard());
        std::vector<int> marks;  // frames at which each stage began
        int stageSeen = 0;
        for (int frame = 0; frame < 60 * 20 && stageSeen < 3; ++frame) {
            if (perturbed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stage.driver.step();
            auto* interlude = stage.running<ClassicLevelUpScene>();
            // Each mark has its own condition: first the interlude is running, then its effect
            // child is absent, and last a play scene is current with no interlude and no
            // transition left. At most one mark is taken per frame.
            bool reached =
                stageSeen == 0 ? interlude != nullptr
                : stageSeen == 1
                    ? interlude && !interlude->getChildByTag(ClassicLevelUpScene::EFFECT_TAG)
                    : ClassicPlayScene::current() && !interlude &&
                          !engine::Director::getInstance()->isInTransition();
            if (reached) {
                marks.push_back(frame);
                ++stageSeen;
            }
        }
        // If the 1200 frames run out, the list has fewer than three entries. The caller checks the
        // size of the first list, since two runs stuck at the same point would otherwise compare
        // as equal.
        return marks;
    };
    std::vector<int> first = levelUpFrames(false);
    ASSERT_EQ(first.size(), 3u) << "interlude, bang, next level";
    EXPECT_EQ(levelUpFrames(true), first);
}

TEST(ClassicGame, ASavedLifeBoughtWithCoinsAndCoinsCreditedOnce) {
    GameStage stage;
    CommonConstant::totalCoin = 20000;
    stage.driver.run(ClassicPlayScene::createScene(""));
    ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
    ASSERT_NE(game, nullptr);
    waitForLanding(stage, game);
    dragHintedMove(stage, game->getBoardView()->getBoard());
    settle(stage, game->getBoardView()->getBoard());
    // Overwrites whatever the move earned, so the sums below are exact. It is set after the board
    // has settled, when no cascade can add to it any more.
    CommonConstant::totalCoinInGame = 700;

    // The board found no move: the banner, the coins, then the offer.
    game->getBoardView()->noMoreMove();
    // The 700 coins are credited at once, before the offer appears: 20000 + 700 = 20700. The
    // player can therefore pay with coins from the game just ended.
    EXPECT_EQ(CommonConstant::totalCoin, 20700);
    stage.driver.advance(3.1);
    SaveLifeLayer* offer = childOf<SaveLifeLayer>(game);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPrice(), 10000);
    ASSERT_NE(offer->getPayButton(), nullptr);
    stage.tap(offer->getPayButton());
    stage.driver.advance(0.5);
    // 20700 less the price of 10000 leaves 10700, and the same amount must already be in the
    // stored record.
    EXPECT_EQ(CommonConstant::totalCoin, 10700);
    EXPECT_EQ(readStored(stage, "totalCoin"), (std::vector<std::string>{"totalCoin", "10700"}));
    // The counter sets the next price: with one life bought, the second offer further down costs
    // 20000 instead of 10000.
    EXPECT_EQ(CommonConstant::saveLifeTimeCounter, 1);
    waitForLanding(stage, game);
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.1);
    EXPECT_FALSE(game->getBoardView()->isGameOver()) << "play goes on on a new board";
    EXPECT_TRUE(game->getBoardView()->isTouchEnabled());

    // The second end adds only the coins earned since the first.
    CommonConstant::totalCoinInGame = 900;
    game->getBoardView()->noMoreMove();
    // The game's coin counter runs on across a saved life, so only the difference is added: 900 -
    // 700 = 200, and 10700 + 200 = 10900. Adding the full 900 again would give 11600.
    EXPECT_EQ(CommonConstant::totalCoin, 10900);
    stage.driver.advance(3.1);
    offer = childOf<SaveLifeLayer>(game);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPrice(), 20000);
    // Passes both when the offer has no pay button and when it has a disabled one; the screen may
    // show either.
    EXPECT_FALSE(offer->getPayButton() && offer->getPayButton()->isEnabled())
        << "10,900 coins cannot pay 20,000";
    // Nobody answers: the game is over.
    ClassicGameOverScene* over = stage.waitFor<ClassicGameOverScene>(15);
    ASSERT_NE(over, nullptr);
    // The final game over must not credit the coins again, as they were already added when the
    // board ran out of moves.
    EXPECT_EQ(CommonConstant::totalCoin, 10900);
    EXPECT_EQ(stage.store["classicData"], "");
}

TEST(ClassicGame, LeavingWithAndWithoutSaving) {
    for (bool keep : {true, false}) {
        GameStage stage;
        CommonConstant::totalCoin = 1000;
        stage.driver.run(ClassicPlayScene::createScene(""));
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        ASSERT_NE(game, nullptr);
        waitForLanding(stage, game);
        dragHintedMove(stage, game->getBoardView()->getBoard());
        settle(stage, game->getBoardView()->getBoard());
        CommonConstant::totalCoinInGame = 300;
        // Must be read before leaving, because the way back to the menu resets the counters, as
        // the last check of the loop confirms.
        int score = CommonConstant::totalScore;
        ASSERT_GT(score, 0);
        stage.tap(game->getButtons()[0]);
        answerBox(stage, game, keep);
        ASSERT_NE(stage.waitFor<MainMenuScene>(), nullptr) << keep;
        std::vector<std::string> saved = readStored(stage, "classicData");
        if (keep) {
            // With a saved game the 300 coins go into its record as earnCoin and the total stays
            // at 1000. Adding them here as well would count them twice once the game is resumed.
            EXPECT_EQ(CommonConstant::totalCoin, 1000) << "the coins stay in the saved game";
            ASSERT_EQ(saved.size(), 2u);
            Json::Value record;
            ASSERT_TRUE(frame::json::parse(saved[1], record));
            EXPECT_EQ(record["score"].asInt(), score);
            EXPECT_EQ(record["earnCoin"].asInt(), 300);
            EXPECT_EQ(record["listDiamond"].size(), 64u);
        } else {
            // Without a save nothing else would hold the coins, so they are credited on leaving:
            // 1000 + 300 = 1300.
            EXPECT_EQ(CommonConstant::totalCoin, 1300);
            EXPECT_EQ(stage.store["classicData"], "");
        }
        EXPECT_EQ(CommonConstant::totalScore, 0) << "counters reset";
    }
}

TEST(ClassicGame, AGameSavedInTheBackgroundResumesAfterARestart) {
    // Declared outside the block so that it outlives the first stage. It is what the two stages
    // share, as a device's storage would be across a restart.
    SaveStore store;
    std::vector<std::string> grid;
    int score = 0;
    {
        GameStage stage(&store);
        stage.driver.run(ClassicPlayScene::createScene(""));
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        ASSERT_NE(game, nullptr);
        waitForLanding(stage, game);
        DiamondBatch* board = game->getBoardView()->getBoard();
        dragHintedMove(stage, board);
        settle(stage, board);
        stage.driver.step();
        // The score and all 64 cells are noted once the board is at rest and before the app goes
        // to the background, so they describe the same position as the record.
        score = CommonConstant::totalScore;
        for (int index = 0; index < 64; ++index)
            grid.push_back(boardtest::cellText(board->getDiamondAtPosition(index)));
        GameAppDelegate app({640, 1136});
        app.applicationDidEnterBackground();
        ASSERT_FALSE(store["classicData"].empty());
    }
    // The globals belong to the process and survive the first stage. Resetting them makes sure
    // that the score compared below comes from the stored record.
    CXCommonFunction::resetClassicData();
    GameStage stage(&store);
    stage.driver.run(MainMenuScene::createScene());
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    stage.tap(menu->getButtons()[0]);
    stage.driver.step();
    answerBox(stage, menu, true);
    ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isResumed());
    waitForLanding(stage, game);
    EXPECT_EQ(CommonConstant::totalScore, score);
    DiamondBatch* board = game->getBoardView()->getBoard();
    // Compares cell by cell in the order in which the grid was noted, so the same gems in other
    // places would fail. The grid has all 64 entries here, as a failed ASSERT in the block above
    // would have ended the test.
    for (int index = 0; index < 64; ++index)
        EXPECT_EQ(boardtest::cellText(board->getDiamondAtPosition(index)), grid[index]) << index;
}

// The argument is the level and the result the score at which it begins, so the target while
// playing level 2 is caculateLevel(3), or 120000. The steps between thresholds grow: 30000, 90000,
// 120000, 150000, 180000.
TEST(ClassicGame, PricesAndLevelThresholds) {
    EXPECT_EQ(ClassicPlayScene::caculateLevel(1), 0);
    EXPECT_EQ(ClassicPlayScene::caculateLevel(2), 30000);
    EXPECT_EQ(ClassicPlayScene::caculateLevel(3), 120000);
    EXPECT_EQ(ClassicPlayScene::caculateLevel(4), 240000);
    EXPECT_EQ(ClassicPlayScene::caculateLevel(5), 390000);
    EXPECT_EQ(ClassicPlayScene::caculateLevel(6), 570000);
    // A level this high would have a threshold beyond the range of int, so the result is held at
    // INT_MAX.
    EXPECT_EQ(ClassicPlayScene::caculateLevel(100000), INT_MAX);
    EXPECT_EQ(ClassicPlayScene::saveLifePrice(0), 10000);
    EXPECT_EQ(ClassicPlayScene::saveLifePrice(2), 40000);
    // The price doubles with each life bought: 10000 times 2 to the 17th is 1310720000, which
    // still fits an int. One more doubling gives 2621440000, above INT_MAX, so from 18 on the cap
    // applies.
    EXPECT_EQ(ClassicPlayScene::saveLifePrice(17), 1310720000);
    EXPECT_EQ(ClassicPlayScene::saveLifePrice(18), INT_MAX) << "capped, never negative";
    EXPECT_EQ(ClassicPlayScene::saveLifePrice(40), INT_MAX);
}

TEST(ClassicGame, InterstitialAnswersCountOnlyWhileTheLevelUpWaits) {
    struct Case {
        const char* name;
        GAME_EVENT_ID answer;  // sent once the host has been asked; 0: none
        double leavesAfter;    // seconds until the interlude opens
    } cases[] = {
        {"not ready", EVENT_NOT_READY_SHOW_INTERSTITIAL, 0.1},
        {"shown and closed", EVENT_CLOSE_INTERSTITIAL, 0.1},
        {"no answer", static_cast<GAME_EVENT_ID>(0), ClassicPlayScene::INTERSTITIAL_FALLBACK},
    };
    for (const Case& c : cases) {
        GameStage stage;
        auto settings = std::make_unique<GameSettings>();
        Json::Value root(Json::objectValue);
        // A counter of 1 makes the very first level up ask the host about an interstitial, which
        // is the wait this test examines.
        root["interstitialAdCounter"] = 1;
        settings->Deserialize(root);
        GameBaseLayer::setGameSettings(std::move(settings));
        CommonConstant::totalScore = 29900;
        stage.driver.run(ClassicPlayScene::createScene(""));
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        ASSERT_NE(game, nullptr);
        waitForLanding(stage, game);
        // Before any level up an answer is nobody's.
        CommonFunction::SendBroadCastGameEvent(EVENT_CLOSE_INTERSTITIAL, nullptr);
        stage.driver.step();
        EXPECT_EQ(stage.running<ClassicLevelUpScene>(), nullptr) << c.name;
        dragHintedMove(stage, game->getBoardView()->getBoard());
        // Plays on until the level up makes the game ask the host, for at most 900 frames. The
        // answer has to be sent after that request, since an earlier one is ignored.
        for (int frame = 0;
             frame < 900 && stage.save->host->callsTo("checkForInterstitialShowStatus").empty();
             ++frame)
            stage.driver.step();
        ASSERT_EQ(stage.save->host->callsTo("checkForInterstitialShowStatus").size(), 1u) << c.name;
        if (c.answer) CommonFunction::SendBroadCastGameEvent(c.answer, nullptr);
        // Runs to 0.2 seconds before the expected change. For the answered cases 0.1 - 0.2 is
        // negative, so the time is held at 0 and the interlude is simply awaited below.
        stage.driver.advance(c.leavesAfter - 0.2 > 0 ? c.leavesAfter - 0.2 : 0);
        if (c.leavesAfter > 1) {
            EXPECT_EQ(stage.running<ClassicLevelUpScene>(), nullptr) << c.name << ": still waiting";
        }
        // The 1.5 seconds cover the 0.2 held back above and leave some slack, but are short enough
        // to show that the interlude follows promptly.
        EXPECT_NE(stage.waitFor<ClassicLevelUpScene>(1.5), nullptr) << c.name;
    }
}

TEST(MainMenu, PromotionAppsShowBetweenTheModeButtonsAndTheBottomBar) {
    GameStage stage;
    // The catalogue is shared by the whole process, not owned by the stage. It is emptied here so
    // that the menu starts without a row, and again at the end so that these apps do not reach
    // other tests.
    frame::cloud::ShopCatalogue::shared().listAppInfos.clear();
    stage.driver.run(MainMenuScene::createScene());
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPromotionPageView(), nullptr) << "no apps, no row";
    std::string list = "{\"baseUrl\": \"https://promo.test/\", \"listApps\": [";
    for (int k = 0; k < 4; ++k)
        list += std::string(k ? ", " : "") + "{\"appName\": \"App" + std::to_string(k) +
                "\", \"imageLink\": \"app" + std::to_string(k) +
                ".png\", \"appLink\": \"https://store.test/app" + std::to_string(k) + "\"}";
    list += "]}";
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_PROMOTION_APPS, list.c_str());
    stage.driver.step();
    ASSERT_NE(menu->getPromotionPageView(), nullptr);
    EXPECT_EQ(menu->getPromotionButtons().size(), 4u);
    engine::Rect row = menu->getPromotionPageView()->getBoundingBox();
    // The vertical axis points up, so the row lies under a button when the row's upper edge is
    // below that button's lower edge. The strict comparisons also rule out touching edges.
    EXPECT_LT(row.getMaxY(), menu->getButtons()[2]->getBoundingBox().getMinY()) << "under Battle";
    EXPECT_GT(row.getMinY(), menu->getButtons()[4]->getBoundingBox().getMaxY()) << "over Setting";
    frame::cloud::ShopCatalogue::shared().listAppInfos.clear();
}
