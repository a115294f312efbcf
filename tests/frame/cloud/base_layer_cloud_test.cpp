// The base layer's own cloud requests and handlers against the local cloud server over real
// HTTP on loopback, and its store events through the shared catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/network/http_client.h"
#include "engine/text/label.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/level_score_cache.h"
#include "frame/cloud/shop_catalogue.h"
#include "tests/engine/network/network_test_support.h"
#include "tests/frame/cloud/cloud_test_support.h"
#include "tests/frame/events/base_layer_test_support.h"
#include "tools/cloud-server/test_server.h"

namespace {

using basetest::BaseLayerStage;
using basetest::ProbeLayer;
using Lines = std::vector<std::string>;

constexpr const char* kDevice = R"({"UID": "dev-1", "platform": "android", "appVer": "2.1.0",
    "buildVer": "210", "os": "Android 13", "deviceName": "Pixel 7", "language": "en",
    "country": "US", "timeZone": 7})";

void send(int id, const char* payload) {
    CommonFunction::SendBroadCastGameEvent(id, payload);
}

cloud_server::ServerConfig serverConfig() {
    cloud_server::ServerConfig config;
    config.salt = cloudtest::kSalt;
    config.dailyBonusReward = 500;
    return config;
}

MessageBoxLayer* boxOf(engine::Node* layer) {
    return dynamic_cast<MessageBoxLayer*>(layer->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
}

class BaseLayerCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(frame::cloud::useLocalServer(server.baseAddress()));
        // The stage records requests; these go over the network to the server.
        engine::HttpClient::getInstance()->setTransport(nullptr);
        GlobalConstant::lastCheckDailyBonus = 0;
        s.stage.saveSounds({"sfx_bonus.mp3"});
        CommonFunction::updateDeviceInfo(kDevice);
        layer = s.addLayer("L");
        s.journal.clear();
    }
    void TearDown() override {
        GlobalConstant::lastCheckDailyBonus = 0;
        frame::cloud::setLevelScoreCache(nullptr);
    }

    // Steps frames until no request is on its way any more (replies handled, and whatever
    // their handlers sent answered too).
    bool settle(double seconds = 10) {
        return network_test::stepUntil(
            s.driver(), [] { return engine::HttpClient::getInstance()->pendingCount() == 0; },
            seconds);
    }
    static bool nothingOnItsWay() { return engine::HttpClient::getInstance()->pendingCount() == 0; }

    void checkDailyBonus() {
        layer->requestCheckDailyBonus(layer, &GameBaseLayer::onHttpRequestCompleted);
    }

    cloudtest::InstalledSettings settings;
    cloud_server::TestServer server{serverConfig()};
    BaseLayerStage s;
    ProbeLayer* layer = nullptr;
};

TEST_F(BaseLayerCloudTest, TheDailyBonusIsCreditedOnceWithItsSoundAndBox) {
    // No purse installed yet: the reply is logged away and nothing is credited or stamped.
    frame::cloud::setClassicCoinPurse(nullptr);
    checkDailyBonus();
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.driver().countLogLines("no classic coin purse installed; daily bonus not credited"),
              1u);
    EXPECT_EQ(boxOf(layer), nullptr);
    EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, 0);

    // The server paid this device's bonus for today with that first reply, so this one pays
    // nothing: no credit and no box, but the check time is noted.
    frame::cloud::setClassicCoinPurse(&s.purse);
    checkDailyBonus();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(s.linesOf("purse.").empty());
    EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, engine::Clocks::wall().nowSeconds());

    // A new device (a fresh installation) gets its day's bonus: credited and saved once,
    // sound 3, the box.
    GameBaseLayer::setDeviceInfo(nullptr);
    CommonFunction::updateDeviceInfo(R"({"UID": "dev-2", "platform": "android"})");
    checkDailyBonus();
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.linesOf("purse."), (Lines{"purse.total(500)", "purse.save"}));
    EXPECT_EQ(s.stage.playedNames(), Lines{"sfx_bonus.mp3"});
    MessageBoxLayer* box = boxOf(layer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Daily Bonus");
    EXPECT_EQ(box->getMessageLabel()->getString(),
              "Congratuations, You have got +500 Skyfang coin!");

    // Asked again the same day: nothing more.
    checkDailyBonus();
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.purse.coins, 500);
    EXPECT_EQ(s.linesOf("purse.").size(), 2u);
    EXPECT_EQ(s.stage.playedNames().size(), 1u);
}

TEST_F(BaseLayerCloudTest, DeviceRequestsGoOutOnlyForAKnownDevice) {
    GameBaseLayer::setDeviceInfo(nullptr);
    send(EVENT_RECEIVED_REMOTE_TOKEN, "push-token-9");
    checkDailyBonus();
    EXPECT_TRUE(nothingOnItsWay());
    CommonFunction::updateDeviceInfo(R"({"UID": "", "platform": "android"})");
    send(EVENT_RECEIVED_REMOTE_TOKEN, "push-token-9");
    checkDailyBonus();
    EXPECT_TRUE(nothingOnItsWay());
    EXPECT_TRUE(s.host->callsTo("saveRemoteToken").empty());
}

TEST_F(BaseLayerCloudTest, TheTokenIsRegisteredAndConfirmedOnce) {
    send(EVENT_RECEIVED_REMOTE_TOKEN, "push-token-9");
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.host->callsTo("saveRemoteToken").size(), 1u);
    EXPECT_EQ(server.service().withStorage(
                  [](cloud_server::Storage& storage) { return storage.pushToken("dev-1"); }),
              std::optional<std::string>("push-token-9"));

    // A failed registration is not confirmed, so the host keeps announcing the token.
    cloud_server::EndpointBehaviour down;
    down.fault = cloud_server::Fault::HttpStatus;
    down.httpStatus = 500;
    server.service().setBehaviour(frame::cloud::UPDATE_REMOTE_TOKEN, down);
    send(EVENT_RECEIVED_REMOTE_TOKEN, "push-token-10");
    ASSERT_TRUE(settle());
    EXPECT_EQ(s.host->callsTo("saveRemoteToken").size(), 1u);
    EXPECT_EQ(boxOf(layer), nullptr);  // muted
}

TEST_F(BaseLayerCloudTest, FriendLevelPagingStopsAtTheSettingsMaximum) {
    cloud_server::EndpointBehaviour endless;
    endless.fault = cloud_server::Fault::FullPages;
    server.service().setBehaviour(frame::cloud::GET_FB_FRIEND_SCORES, endless);
    send(EVENT_RECEIVED_GAME_SETTINGS, R"({"maxInstalledFriends": 60})");
    s.facebook->me = basetest::FakeUser{"1001", ""};
    s.journal.clear();

    send(EVENT_FINISH_GET_INSTALLED_FB_FRIENDS, nullptr);
    ASSERT_TRUE(settle());
    // Pages of 25, 25 and the last 10: every friend up to the maximum, none past it.
    const Lines levels = s.linesOf("facebook.friendLevel");
    ASSERT_EQ(levels.size(), 60u);
    EXPECT_EQ(levels.front(), "facebook.friendLevel(\"endless-0\", 1, 1)");
    EXPECT_EQ(levels.back(), "facebook.friendLevel(\"endless-59\", 1, 1)");

    // A reply for somebody else (logged out and in again meanwhile) is ignored.
    s.journal.clear();
    layer->onSuccessGetFacebookFriendScores(
        R"({"facebookId": "1002", "start": 0, "limit": 1, "listFriends": [{"facebookId": "x"}]})");
    EXPECT_TRUE(s.linesOf("facebook.").empty());
    EXPECT_TRUE(nothingOnItsWay());
}

TEST_F(BaseLayerCloudTest, FriendScoresOnALevelAreCachedAndAnnounced) {
    Json::Value world;
    ASSERT_TRUE(frame::json::parse(R"({
        "players": [{"facebookId": "1001", "friends": ["2001", "2002"]},
                    {"facebookId": "2001", "userName": "Al"}, {"facebookId": "2002"}],
        "scores": [{"facebookId": "2001", "level": 7, "score": 4500},
                   {"facebookId": "2002", "level": 7, "score": 300}]})",
                                   world));
    std::string error;
    ASSERT_TRUE(server.service().seedWorld(world, error)) << error;
    cloudtest::FakeCache cache;
    frame::cloud::setLevelScoreCache(&cache);

    layer->requestGetFriendScoresForLevel(layer, &GameBaseLayer::onHttpRequestCompleted, "1001", 7);
    EXPECT_TRUE(s.linesOf("L.onReceivedFriendScores").empty());  // nothing cached yet
    ASSERT_TRUE(settle());
    EXPECT_EQ(cache.records.count({"1001", 7}), 1u);
    const Lines announced = s.linesOf("L.onReceivedFriendScores");
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_NE(announced[0].find("\"score\" : 4500"), std::string::npos) << announced[0];

    // Fresh in the cache: announced again from it, no request.
    s.journal.clear();
    layer->requestGetFriendScoresForLevel(layer, &GameBaseLayer::onHttpRequestCompleted, "1001", 7);
    EXPECT_TRUE(nothingOnItsWay());
    EXPECT_EQ(s.linesOf("L.onReceivedFriendScores").size(), 2u);
}

TEST_F(BaseLayerCloudTest, TheStoreEventsGoThroughTheSharedCatalogue) {
    auto& catalogue = frame::cloud::ShopCatalogue::shared();
    send(
        EVENT_RECEIVED_SHOPPING_INFO,
        R"([{"packageName": "gems_250", "amount": 250}, {"packageName": "gems_900", "amount": 900}])");
    ASSERT_EQ(catalogue.listInAppItems.size(), 2u);

    // The store offers one of the two: only it is asked for next time.
    layer->showLoadingIndicator();
    send(EVENT_SUCCESS_GET_IN_APP_INFO, R"([{"packageName": "gems_250", "price": "$0.99"}])");
    EXPECT_EQ(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);
    EXPECT_EQ(layer->getTotalAvailableItem(), 1);
    Json::Value query;
    ASSERT_TRUE(frame::json::parse(layer->getJsonListAvailablePackages(), query));
    ASSERT_EQ(query["listPackages"].size(), 1u);
    EXPECT_EQ(query["listPackages"][0].asString(), "gems_250");
    EXPECT_EQ(catalogue.listInAppItems[0]->getLocalPrice(), "$0.99");

    // Bought: credited and saved once, the indicator closed.
    layer->showLoadingIndicator();
    s.journal.clear();
    send(EVENT_SUCCESS_BUY_IN_APP, "gems_250");
    EXPECT_EQ(s.linesOf("purse."), (Lines{"purse.total(250)", "purse.save"}));
    EXPECT_EQ(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);

    // Without a purse a purchase is logged and not credited.
    frame::cloud::setClassicCoinPurse(nullptr);
    s.journal.clear();
    send(EVENT_SUCCESS_BUY_IN_APP, "gems_900");
    EXPECT_TRUE(s.linesOf("purse.").empty());
    EXPECT_EQ(s.driver().countLogLines("no classic coin purse installed; 900 coins not credited"),
              1u);

    // A store answer that is not a list: "Error" / "Information".
    send(EVENT_SUCCESS_GET_IN_APP_INFO, R"({"packageName": "gems_250"})");
    MessageBoxLayer* box = boxOf(layer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Error");
    EXPECT_EQ(box->getMessageLabel()->getString(), "Information");
    EXPECT_EQ(layer->getTotalAvailableItem(), 0);
}

TEST(LevelScoreCache, TheInMemoryCacheUpdatesInPlaceUntilAnotherIsInstalled) {
    frame::cloud::InMemoryLevelScoreCache memory;
    EXPECT_EQ(memory.getCachedLevelScore("1001", 7), std::nullopt);
    memory.saveCachedLevelScore("1001", 7, "first");
    memory.saveCachedLevelScore("1001", 8, "other level");
    memory.saveCachedLevelScore("1001", 7, "second");
    EXPECT_EQ(memory.getCachedLevelScore("1001", 7), std::optional<std::string>("second"));
    EXPECT_EQ(memory.getCachedLevelScore("1002", 7), std::nullopt);

    frame::cloud::LevelScoreCache* standard = frame::cloud::levelScoreCache();
    ASSERT_NE(standard, nullptr);
    frame::cloud::setLevelScoreCache(&memory);
    EXPECT_EQ(frame::cloud::levelScoreCache(), &memory);
    frame::cloud::setLevelScoreCache(nullptr);
    EXPECT_EQ(frame::cloud::levelScoreCache(), standard);
}

}  // namespace
