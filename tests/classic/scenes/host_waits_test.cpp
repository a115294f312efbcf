// The classic game against a host that answers late or never: the coin record read whenever it
// comes and never written over from a balance not read, the first-run marker kept with the
// welcome coins, and every wait on a host answer ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "classic/board/classic_coin_record.h"
#include "classic/scenes/classic_game_over_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/loading_indicator_layer.h"
#include "frame/ui/message_box_layer.h"
#include "frame/ui/save_life_layer.h"
#include "game_stage.h"

using namespace Corundex;
using gametest::childOf;
using gametest::envelope;
using gametest::GameStage;
using gametest::readStored;
using gametest::waitForLanding;

namespace {

// Runs the loading, menu and play scenes against a scripted host and checks how they cope when the
// device record, a stored-data answer or a video reward comes late or not at all. The coin tests
// earn coins while the 50,000 stored ones are still unread, check that the store stays untouched,
// then let the record or answer arrive and expect the sum in memory, on the menu and in the store.
// The other tests let a wait run past its timeout and check that the game moves on and that a late
// answer no longer counts.
constexpr int STORED_COINS = 50000;

// A later start of a player with 50,000 stored coins, in a process that has read nothing yet;
// the device record comes only when the test sends it.
class LateHostStage : public GameStage {
public:
    // Own store, no real drawing and no device record: requests for stored data cannot go out
    // until deviceArrives is called.
    LateHostStage() : GameStage(nullptr, false, false) {
        ClassicCoinRecord::reset(false);
        // Marks this as a later start, so no welcome coins are given. They are also 50,000 and
        // would hide a record that was never read.
        engine::UserDefault::getInstance()->setBoolForKey("isFirstTimeV2", false);
        store["totalCoin"] = envelope("totalCoin", std::to_string(STORED_COINS));
        storedEnvelope = store["totalCoin"];
    }
    // The purchase case fills the shop catalogue, which is shared by the whole process, so it is
    // emptied here before the next stage is built.
    ~LateHostStage() override {
        tearDown();
        frame::cloud::ShopCatalogue::shared().listInAppItems.clear();
    }

    // Starts at the loading scene and returns the menu, or null after `seconds`. When something is
    // held back, callers pass the loading scene's own timeout plus 3 seconds, so that it can give
    // up waiting and fade to the menu.
    MainMenuScene* openMenu(double seconds) {
        driver.run(LoadingScene::createScene());
        return waitFor<MainMenuScene>(seconds);
    }
    // The id must be the one envelope() binds to, or the stored record would not belong to this
    // device.
    static void deviceArrives() { boardtest::SaveHost::setDeviceId("device-A"); }

    std::string storedEnvelope;
};

// One way of earning coins while the stored balance is unread. `coins` is what `gain` must add,
// and `gain` needs the menu to be the running scene.
struct CoinGain {
    const char* name;
    int coins;
    std::function<void(GameStage&)> gain;
};

const CoinGain GAINS[] = {
    {"a game's end", 300,
     [](GameStage&) {
         // The amount is set first because the credit call takes it from this counter.
         CommonConstant::totalCoinInGame = 300;
         CXCommonFunction::creditCoinsEarnedInGame();
     }},
    {"the daily bonus", 2000,
     [](GameStage& stage) {
         stage.running<MainMenuScene>()->onSuccessGetDailyBonus(R"({"reward": 2000})");
     }},
    {"a purchase", 6000,
     [](GameStage& stage) {
         // The purchase event names just the package, so the catalogue has to list coins_mid at
         // 6000 first. A failed ASSERT here leaves this lambda but not the test around it.
         ASSERT_TRUE(frame::cloud::ShopCatalogue::shared().onReceivedShoppingInfo(
             R"([{"status": 1, "amount": 6000, "packageName": "coins_mid"}])"));
         CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_BUY_IN_APP, "coins_mid");
         stage.driver.step();
     }},
};

// The balance has to agree in three places: the counter in memory, the menu's label with grouped
// digits, and the decrypted record in the store.
void expectBalance(LateHostStage& stage, int coins) {
    EXPECT_EQ(CommonConstant::totalCoin, coins);
    MainMenuScene* menu = stage.running<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getCoinLabel()->getString(), GameUtils::convertNumberToString(coins));
    EXPECT_EQ(readStored(stage, "totalCoin"),
              (std::vector<std::string>{"totalCoin", std::to_string(coins)}));
}

}  // namespace

// Here the device record itself is late, so the coin request cannot even be sent while the menu
// opens. After a game's end the counter goes 0, 300, then 50,300 once the record is read.
TEST(CoinRecord, ADeviceRecordAfterTheLoadingWaitIsReadShownAndAddedTo) {
    for (const CoinGain& c : GAINS) {
        SCOPED_TRACE(c.name);
        LateHostStage stage;
        MainMenuScene* menu = stage.openMenu(LoadingScene::DEVICE_RECORD_TIMEOUT + 3);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getCoinLabel()->getString(), "0") << "not read yet";
        c.gain(stage);
        EXPECT_EQ(CommonConstant::totalCoin, c.coins);
        stage.driver.advance(1);
        EXPECT_TRUE(stage.save->stored("totalCoin").empty()) << "nothing written over 50,000";
        // Comparing the whole envelope also catches a rewrite that the recorded saves would not
        // show.
        EXPECT_EQ(stage.store["totalCoin"], stage.storedEnvelope);

        stage.deviceArrives();
        stage.driver.advance(0.1);
        // Exactly one request: a second one could add the earned coins to the balance twice.
        EXPECT_EQ(stage.requestsFor("totalCoin"), 1u);
        expectBalance(stage, STORED_COINS + c.coins);
    }
}

// Here the device is known from the start and the coin request goes out, but its answer is held
// back until after the coins are earned.
TEST(CoinRecord, ACoinRecordAnsweredAfterTheLoadingWaitIsReadShownAndAddedTo) {
    for (const CoinGain& c : GAINS) {
        SCOPED_TRACE(c.name);
        LateHostStage stage;
        stage.keysNotAnswered.insert("totalCoin");
        stage.deviceArrives();
        MainMenuScene* menu = stage.openMenu(LoadingScene::COIN_RECORD_TIMEOUT + 3);
        ASSERT_NE(menu, nullptr) << "the menu opens without the answer";
        EXPECT_EQ(menu->getCoinLabel()->getString(), "0");
        c.gain(stage);
        stage.driver.advance(1);
        EXPECT_TRUE(stage.save->stored("totalCoin").empty()) << "nothing written over 50,000";
        EXPECT_EQ(stage.store["totalCoin"], stage.storedEnvelope);

        // The answer is taken from the store as it is now, so it gives 50,000 only because nothing
        // was written over it.
        stage.answerGameData("totalCoin");
        stage.driver.step();
        expectBalance(stage, STORED_COINS + c.coins);
        // The next game's end saves from the balance read.
        CXCommonFunction::resetClassicData();
        // With the 300 coins of a game's end, for example, the balance goes from 50,300 to 50,400.
        // Coins still counted as unsaved would be added a second time here.
        CommonConstant::totalCoinInGame = 100;
        CXCommonFunction::creditCoinsEarnedInGame();
        EXPECT_EQ(
            readStored(stage, "totalCoin"),
            (std::vector<std::string>{"totalCoin", std::to_string(STORED_COINS + c.coins + 100)}));
    }
}

// Both answers come through the same event, which carries the envelope with no key beside it. The
// menu must tell the coin envelope, which arrives first, from the saved game it is waiting for.
TEST(CoinRecord, ALateCoinAnswerIsNotTakenForTheSavedGame) {
    LateHostStage stage;
    stage.store["classicData"] = envelope("classicData", "{\"level\": 2}");
    MainMenuScene* menu = stage.openMenu(LoadingScene::DEVICE_RECORD_TIMEOUT + 3);
    ASSERT_NE(menu, nullptr);
    // Classic waits for the device record too; then both requests go out, the coins' first.
    stage.tap(menu->getButtons()[0]);
    stage.deviceArrives();
    stage.driver.advance(0.1);
    ASSERT_EQ(stage.requestsFor("classicData"), 1u);
    EXPECT_EQ(menu->getCoinLabel()->getString(), "50,000");
    ASSERT_NE(childOf<CXMessageBoxLayer>(menu), nullptr) << "the resume question";
    // Indexing a missing key yields an empty string, so this fails both when the entry was erased
    // and when it was blanked.
    EXPECT_NE(stage.store["classicData"], "") << "the saved game is kept until answered";
    EXPECT_EQ(stage.running<ClassicPlayScene>(), nullptr);
}

// Matching answers to requests by their order would fail here: the coin request is older but stays
// open while the later saved-game request is answered.
TEST(CoinRecord, AnAnswerTheHostHoldsBackShiftsNoOther) {
    LateHostStage stage;
    stage.store["classicData"] = envelope("classicData", "{\"level\": 2}");
    stage.keysNotAnswered.insert("totalCoin");
    stage.deviceArrives();
    MainMenuScene* menu = stage.openMenu(LoadingScene::COIN_RECORD_TIMEOUT + 3);
    ASSERT_NE(menu, nullptr);
    CommonConstant::totalCoinInGame = 300;
    CXCommonFunction::creditCoinsEarnedInGame();

    // The saved game's answer meets its own request, not the older coin record's.
    stage.tap(menu->getButtons()[0]);
    stage.driver.advance(0.5);
    EXPECT_NE(childOf<CXMessageBoxLayer>(menu), nullptr) << "the resume question";
    // The saved game's answer must not mark the coins as read, or the 300 in memory would be saved
    // over the 50,000.
    EXPECT_FALSE(ClassicCoinRecord::isRead());
    EXPECT_TRUE(stage.save->stored("totalCoin").empty()) << "nothing written over 50,000";

    stage.answerGameData("totalCoin");
    stage.driver.step();
    EXPECT_EQ(readStored(stage, "totalCoin"), (std::vector<std::string>{"totalCoin", "50300"}));
    EXPECT_EQ(menu->getCoinLabel()->getString(), "50,300");
}

// The marker and the welcome coins have to reach storage together. A marker stored alone would
// cost the player the coins if the game were quit before the device record came.
TEST(LoadingScene, TheFirstRunMarkerIsStoredOnlyWithTheWelcomeCoins) {
    GameStage stage(nullptr, false, false);
    ClassicCoinRecord::reset(false);
    stage.driver.run(LoadingScene::createScene());
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getCoinLabel()->getString(), "50,000");
    EXPECT_TRUE(stage.store.empty());
    // The default of true makes a marker that was never stored read as a first start.
    EXPECT_TRUE(stage.reloadedStore()->getBoolForKey("isFirstTimeV2", true))
        << "quit now, the next start is a first start";

    // A game's coins, then the saga game and back, still without the device record: the
    // welcome coins are not given again.
    CommonConstant::totalCoinInGame = 300;
    CXCommonFunction::creditCoinsEarnedInGame();
    engine::Director::getInstance()->replaceScene(LoadingScene::createScene(), 0.5f);
    menu = stage.waitFor<MainMenuScene>(LoadingScene::DEVICE_RECORD_TIMEOUT + 3);
    ASSERT_NE(menu, nullptr);
    // 50,000 plus 300: a second welcome would show 100,300, and a reload that forgot the unsaved
    // coins would show less.
    EXPECT_EQ(menu->getCoinLabel()->getString(), "50,300");

    boardtest::SaveHost::setDeviceId("device-A");
    stage.driver.advance(0.1);
    EXPECT_EQ(readStored(stage, "totalCoin"), (std::vector<std::string>{"totalCoin", "50300"}));
    EXPECT_FALSE(stage.reloadedStore()->getBoolForKey("isFirstTimeV2", true));
    EXPECT_EQ(menu->getCoinLabel()->getString(), "50,300");
}

TEST(ClassicGame, ASavingVideoEndsTheWaitEvenWhenNeverAnswered) {
    struct Case {
        const char* name;
        double answeredAfter;  // seconds after the video was asked for; < 0: never
        bool lifeSaved;
    } cases[] = {
        {"answered in time", ClassicPlayScene::VIDEO_TIMEOUT - 1, true},
        {"never answered", -1, false},
        {"answered too late", ClassicPlayScene::VIDEO_TIMEOUT + 1, false},
    };
    // Each case gets a fresh stage, so a timeout or an answer from one cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStage stage;
        GlobalConstant::isRewardedVideoReady = true;
        stage.driver.run(ClassicPlayScene::createScene(""));
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        ASSERT_NE(game, nullptr);
        waitForLanding(stage, game);
        // Ends the game directly instead of playing the board until no move is left.
        game->getBoardView()->noMoreMove();
        stage.driver.advance(3.1);
        SaveLifeLayer* offer = childOf<SaveLifeLayer>(game);
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(offer->getVideoButton(), nullptr);
        stage.tap(offer->getVideoButton());
        ASSERT_EQ(stage.save->host->callsTo("showRewardedVideo").size(), 1u);

        // The never-answered case also waits one second past the timeout, so it differs from the
        // late one only in that no events are sent.
        const double waited =
            c.answeredAfter < 0 ? ClassicPlayScene::VIDEO_TIMEOUT + 1 : c.answeredAfter;
        stage.driver.advance(waited);
        if (c.answeredAfter >= 0) {
            // The reward comes before the close, and both are sent even when late, to show that
            // they no longer save the life.
            CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "1");
            CommonFunction::SendBroadCastGameEvent(EVENT_CLOSE_REWARD_WATCH_VIDEO, nullptr);
        }
        if (c.lifeSaved) {
            waitForLanding(stage, game);
            stage.driver.advance(DiamondBatch::LANDING_TIME + 0.1);
            EXPECT_FALSE(game->getBoardView()->isGameOver()) << "play goes on";
            EXPECT_EQ(stage.running<ClassicPlayScene>(), game);
        } else {
            EXPECT_NE(stage.waitFor<ClassicGameOverScene>(1), nullptr) << "the result screen";
            // Still one request: the offer was not made again after the timeout.
            EXPECT_EQ(stage.save->host->callsTo("showRewardedVideo").size(), 1u);
        }
    }
}

TEST(MainMenu, ClassicWorksAgainAfterTheLoadingIndicatorTimedOut) {
    GameStage stage;
    stage.keysNotAnswered.insert("classicData");
    stage.driver.run(MainMenuScene::createScene());
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    stage.tap(menu->getButtons()[0]);
    EXPECT_TRUE(menu->isWaitingForClassicData());
    stage.driver.advance(LoadingIndicatorLayer::DEFAULT_TIMEOUT + 0.1);
    MessageBoxLayer* box = childOf<MessageBoxLayer>(menu);
    ASSERT_NE(box, nullptr) << "Network Error";
    // The flag has to fall with the timeout, or the next press on Classic would still count as
    // waiting.
    EXPECT_FALSE(menu->isWaitingForClassicData());

    // The late answer starts nothing; the player closes the box and presses Classic again.
    stage.answerGameData("classicData");
    stage.driver.step();
    EXPECT_EQ(stage.running<ClassicPlayScene>(), nullptr);
    // Gives the dialog time to arrive before its button is touched.
    stage.driver.advance(0.6);
    stage.tap(box->getOkButton());
    stage.driver.advance(1);
    stage.keysNotAnswered.clear();
    stage.tap(menu->getButtons()[0]);
    // The second press must send its own request instead of relying on the one that timed out.
    EXPECT_EQ(stage.requestsFor("classicData"), 2u);
    EXPECT_NE(stage.waitFor<ClassicPlayScene>(), nullptr);
}
