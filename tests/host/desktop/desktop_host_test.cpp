/*
 * Plays the game's side of the host bridge: tests call NativeHelper, FacebookManager and
 * ParseManager, let a headless driver run frames, and compare the recorded events with the
 * expected ones. A bridge call only queues its answer, so events have to be collected after frames
 * have passed, while start() delivers its events at once unless event delivery is held back. Files
 * in the temporary data folder outlive a host, so installing a second one over the same folder
 * stands for a later run. Language, localized strings, event state and the video flag are
 * process-wide, and tests that change them put them back or set them first.
 */
#include "host/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/platform/device.h"
#include "engine/platform/stored_file.h"
#include "engine/scene/scene.h"
#include "frame/events/device_info.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/json_access.h"
#include "frame/ui/localized_string.h"
#include "tests/engine/platform/file_size_limit.h"
#include "tests/host/desktop/desktop_host_test_support.h"

namespace {

using hosttest::event;
using hosttest::Events;
using hosttest::HostStage;

namespace fs = std::filesystem;

// The friend queries answer with this page when there is nobody to list; the four friend cases
// below share it.
const char* const EMPTY_PAGE = R"({"after":"","limit":-1,"listFriends":[]})";

// A text that does not parse fails the test but does not stop it, so the caller goes on with
// whatever root holds; the text itself is printed with the failure.
Json::Value parsed(const std::string& text) {
    Json::Value root;
    EXPECT_TRUE(frame::json::parse(text, root)) << text;
    return root;
}

// A line counts only once its newline is read, so "a\nb" gives just "a". A record written without
// its closing newline therefore shows up as a missing line in the size checks.
std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = platform_test::readFile(path), line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// One bridge call and the complete, ordered list of events it may bring. An empty list means that
// the call must stay silent.
struct CallCase {
    const char* name;
    std::function<void()> call;
    Events answers;
};

// The table is built before the host is installed, but its calls are stored as functions and run
// only in the loop, when the stage exists.
TEST(DesktopHostTest, EveryCallIsAnsweredLaterWithItsEvents) {
    FacebookManager* facebook = FacebookManager::getInstance();
    Buzzaria::ParseManager* cloud = Buzzaria::ParseManager::getInstance();
    const std::vector<CallCase> cases = {
        {"openURL is recorded only", [] { NativeHelper::openURL("https://store.test/app"); }, {}},
        {"showRateApp", [] { NativeHelper::showRateApp(""); }, {}},
        {"openFanPage", [] { NativeHelper::openFanPage("page"); }, {}},
        {"a key never stored is answered empty",
         [] { NativeHelper::requestGetGameData("classicData"); },
         {event(EVENT_RECEIVED_GAME_DATA, "")}},
        {"a request without a key is answered empty",
         [] { NativeHelper::requestGetGameData(nullptr); },
         {event(EVENT_RECEIVED_GAME_DATA, "")}},
        {"saving answers nothing", [] { NativeHelper::saveEncryptGameData("totalCoin", "x"); }, {}},
        {"saveRemoteToken", [] { NativeHelper::saveRemoteToken(); }, {}},
        {"a picture that is not on the web fails with its address",
         [] { NativeHelper::loadImageFromUrl("file:///etc/passwd"); },
         {event(EVENT_FAIL_LOAD_IMAGE, "file:///etc/passwd")}},
        {"remote configuration",
         [] { NativeHelper::requestRemoteConfig(); },
         {event(EVENT_RECEIVED_GAME_SETTINGS,
                R"({"sagaPackages":[{"amount":50,"bestSeller":false,"displayPrice":"$0.99",)"
                R"("displayTitle":"50 gold","imageName":"","packageName":"buzzaria.gold.50","status":1},)"
                R"({"amount":150,"bestSeller":false,"displayPrice":"$2.99","displayTitle":"150 gold",)"
                R"("imageName":"","packageName":"buzzaria.gold.150","status":1}]})"),
          event(EVENT_RECEIVED_PROMOTION_APPS, R"({"baseUrl":"","listApps":[]})"),
          event(
              EVENT_RECEIVED_SHOPPING_INFO,
              R"([{"amount":10000,"bestSeller":false,"displayPrice":"$0.99","displayTitle":"10,000 coins",)"
              R"("imageName":"coin_pack_2.png","packageName":"corundex.coins.10000","status":1},)"
              R"({"amount":60000,"bestSeller":true,"displayPrice":"$4.99","displayTitle":"60,000 coins",)"
              R"("imageName":"coin_pack_4.png","packageName":"corundex.coins.60000","status":1},)"
              R"({"amount":150000,"bestSeller":false,"displayPrice":"$9.99","displayTitle":"150,000 coins",)"
              R"("imageName":"coin_pack_6.png","packageName":"corundex.coins.150000","status":1}])")}},
        {"banner shown",
         [] { NativeHelper::setShowAdsBanner(true); },
         {event(EVENT_SUCCESS_RECEIVED_ADS), event(EVENT_UPDATE_BANNER_RATIO, "80")}},
        {"banner hidden", [] { NativeHelper::setShowAdsBanner(false); }, {}},
        {"interstitial ready",
         [] { NativeHelper::checkForInterstitialShowStatus(true); },
         {event(EVENT_READY_SHOW_INTERSTITIAL)}},
        {"interstitial closed",
         [] { NativeHelper::showInterstitialAds(); },
         {event(EVENT_CLOSE_INTERSTITIAL)}},
        {"video watched",
         [] { NativeHelper::showRewardedVideo(); },
         {event(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "3"), event(EVENT_CLOSE_REWARD_WATCH_VIDEO)}},
        {"game services login",
         [] { NativeHelper::logInToGamePlayServices(); },
         {event(EVENT_SUCCESS_AUTHENTICATE_PLAYER)}},
        {"submitScore", [] { NativeHelper::submitScore(0, 10); }, {}},
        {"showLeaderBoard", [] { NativeHelper::showLeaderBoard(0); }, {}},
        {"analytics",
         [] { NativeHelper::logFirebaseAnalyticsEvent("CXClassicPlay", "level_3", 3); },
         {}},
        {"screen name", [] { NativeHelper::updateTrackingScreenViewName("BZ_PlayScene"); }, {}},
        {"saga analytics",
         [] { NativeHelper::sendGoogleAnalyticsEvent("Anonymous", "1_Play_Scene", "Btn_Quit", 1); },
         {}},
        {"store prices of the known packages asked for",
         [] {
             // Packages that the store does not know are left out of the answer without failing
             // it: of the two names asked for here, only the coin package comes back.
             NativeHelper::getInAppPackageInformation(
                 R"({"listPackages": ["corundex.coins.60000", "other"]})");
         },
         {event(EVENT_SUCCESS_GET_IN_APP_INFO,
                R"([{"packageName":"corundex.coins.60000","price":"$4.99"}])")}},
        {"store prices of the saga's gold packages",
         [] {
             NativeHelper::getInAppPackageInformation(
                 R"({"listPackages": ["buzzaria.gold.50", "buzzaria.gold.150"]})");
         },
         {event(EVENT_SUCCESS_GET_IN_APP_INFO,
                R"([{"packageName":"buzzaria.gold.50","price":"$0.99"},)"
                R"({"packageName":"buzzaria.gold.150","price":"$2.99"}])")}},
        {"a saga gold package bought",
         [] { NativeHelper::buyInAppPackage("buzzaria.gold.150"); },
         {event(EVENT_SUCCESS_BUY_IN_APP, "buzzaria.gold.150")}},
        {"a store query that does not parse",
         [] { NativeHelper::getInAppPackageInformation("listPackages"); },
         {event(EVENT_FAIL_GET_IN_APP_INFO)}},
        {"a purchase",
         [] { NativeHelper::buyInAppPackage("corundex.coins.10000"); },
         {event(EVENT_SUCCESS_BUY_IN_APP, "corundex.coins.10000")}},
        {"a purchase of an unknown package",
         [] { NativeHelper::buyInAppPackage("corundex.free"); },
         {event(EVENT_FAIL_BUY_IN_APP, "Unknown package")}},
        {"notification scheduled", [] { NativeHelper::scheduleLocalNotification(2700); }, {}},
        {"notification removed", [] { NativeHelper::removeLocalNotification(); }, {}},
        {"splash closed", [] { NativeHelper::closeSplashScreen(); }, {}},
        {"installed friends page",
         [facebook] { facebook->getNextInstalledFacebookFriends(25, 0, "25"); },
         {event(EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS, EMPTY_PAGE)}},
        {"invitable friends page",
         [facebook] { facebook->getNextInvitableFacebookFriends(25, 0, "25"); },
         {event(EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS, EMPTY_PAGE)}},
        {"installed friends again",
         [facebook] { facebook->retryGetListFriends(); },
         {event(EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS, EMPTY_PAGE)}},
        {"invitable friends again",
         [facebook] { facebook->retryGetListInvitableFriends(); },
         {event(EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS, EMPTY_PAGE)}},
        {"no Facebook player to load without a login",
         [facebook] { facebook->loadParseDataForExistedPlayer(); },
         {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"no Facebook sign-up without a login",
         [facebook] { facebook->signUpNewAccountForCurrentFacebookUser(); },
         {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"no friend requests without recipients",
         [facebook] { facebook->sendFriendRequests(""); },
         {event(EVENT_FAIL_SEND_GAME_REQUEST)}},
        {"cloud login fails without a server",
         [cloud] { cloud->loginToParseCloud(); },
         {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"cloud logout", [cloud] { cloud->logoutAndClearData(); }, {}},
        {"no player record before a login",
         [cloud] { cloud->synchronizeGameInfo(); },
         {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"no sync due", [cloud] { cloud->synchronizeGameInfoIfNeed(); }, {}},
        {"installed friends noted", [cloud] { cloud->updateNewInstalledFriends("me", "a+b"); }, {}},
        {"scores merged", [cloud] { cloud->mergeToGetHighestScoreForUser("{}"); }, {}},
        {"an empty inbox", [cloud] { cloud->getOnlineInbox(); }, {}},
        {"a life sent back", [cloud] { cloud->sendLifeBack("s1"); }, {}},
        {"push record", [cloud] { cloud->updatePushInfoForUser("{\"token\": \"t\"}"); }, {}},
        {"no gold bought before a login",
         [cloud] { cloud->purchaseSuccess(12); },
         {event(EVENT_PURCHASE_FAILED)}},
        {"no gold paid before a login",
         [cloud] { cloud->consumeGem(9); },
         {event(EVENT_CONSUME_GEM_FAILED)}},
        {"an unknown method is ignored", [] { HostBridge::call("rateThisGame", "()V"); }, {}},
        {"a known method with another signature is ignored",
         [] { HostBridge::call("showLeaderBoard", "()V"); },
         {}},
    };
    // One host serves all the cases, so what a case stores is still there for the next. The reads
    // of "classicData" expect an empty answer, which holds because no case saves that key.
    HostStage s;
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, events of the previous case would still be in the list and the check for
        // an answer inside the call would fail.
        s.events.clear();
        c.call();
        EXPECT_TRUE(s.events.empty()) << "answers never come inside the call";
        // One second of frames is enough for the delayed ad answers under the default settings. It
        // also catches surplus events, since the whole list is compared.
        EXPECT_EQ(s.after(1), c.answers);
    }
    // The log is checked once after the loop, because calls that send no event leave their trace
    // only there.
    EXPECT_TRUE(s.driver.hasLogLine("DesktopHost: openURL https://store.test/app"));
    EXPECT_TRUE(s.driver.hasLogLine("DesktopHost: local notification in 2700 s"));
    EXPECT_TRUE(s.driver.hasLogLine("DesktopHost: no method rateThisGame ()V"));
    // The quotes are part of the search text: the push case passes a token whose value is t, and a
    // bare letter t would match almost every log line.
    EXPECT_EQ(s.driver.countLogLines("\"t\""), 0u) << "the push record is not logged";
}

// Prices and amounts stay the same between languages; only the word after the number changes, as
// in "10,000 coins" and "10,000 xu".
TEST(DesktopHostTest, BuiltInPackagesAreNamedInTheDeviceLanguage) {
    const struct {
        const char* language;
        std::vector<std::string> titles;
    } cases[] = {
        {"en", {"10,000 coins", "60,000 coins", "150,000 coins"}},
        {"vi", {"10,000 xu", "60,000 xu", "150,000 xu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device::setLanguageCode(c.language);
        // The localized strings live in a singleton, so it is dropped after the language changes
        // and before the host needs a title; otherwise the strings of the previous case could be
        // used again.
        LocalizedString::destroyInstance();
        HostStage s;
        NativeHelper::requestRemoteConfig();
        std::vector<std::string> titles;
        // The remote configuration brings three events, so the shopping one is picked by its id.
        // If it never came, titles would stay empty and the comparison below would fail.
        for (const auto& [id, payload] : s.after(1))
            if (id == EVENT_RECEIVED_SHOPPING_INFO && payload)
                for (const Json::Value& item : parsed(*payload))
                    titles.push_back(item["displayTitle"].asString());
        EXPECT_EQ(titles, c.titles);
    }
    // The language belongs to the whole process, so English is restored for the tests that follow.
    engine::Device::setLanguageCode("en");
    LocalizedString::destroyInstance();
}

// The delay is counted in frames: 0.5 s at 60 frames a second is 30 frames, split below into 1, 28
// and 1 steps so that the answer is pinned to the last one.
TEST(DesktopHostTest, AnswersComeExactlyAfterTheirDelayInCallingOrder) {
    desktop::DesktopHostSettings settings;
    settings.adDelaySeconds = 0.5;
    HostStage s(settings);
    NativeHelper::showRewardedVideo();
    NativeHelper::requestGetGameData("totalCoin");
    // The video was asked for first, yet the stored data answers first, because calling order
    // decides only between answers that are due in the same frame.
    s.driver.step();
    EXPECT_EQ(s.events, (Events{event(EVENT_RECEIVED_GAME_DATA, "")}))
        << "a delay of 0 is the next frame";
    s.events.clear();
    s.driver.steps(28);
    EXPECT_TRUE(s.events.empty());
    s.driver.step();  // 30 frames of 1/60 s since the call
    EXPECT_EQ(s.events, (Events{event(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "3"),
                                event(EVENT_CLOSE_REWARD_WATCH_VIDEO)}));
}

// Each key is one file in the storage folder, which holds the text unchanged, so the tests can
// read the files directly.
TEST(DesktopHostTest, TheKeyValueStoreKeepsTextsAcrossRunsAndAnEmptyValueErases) {
    HostStage s;
    NativeHelper::saveEncryptGameData("totalCoin", "envelope-1");
    NativeHelper::saveEncryptGameData("classicData", "envelope-2");
    const std::string coinFile = s.host->pathOf("storage/totalCoin");
    EXPECT_EQ(platform_test::readFile(coinFile), "envelope-1");
    for (const auto& entry : fs::directory_iterator(s.host->pathOf("storage")))
        EXPECT_FALSE(engine::isTemporaryFileName(entry.path().filename().string()))
            << "no temporary file is left: " << entry.path();

    // The new host shares nothing with the old one but the data folder, so the answers below prove
    // that the texts were read back from disk.
    s.install({});  // the next run
    NativeHelper::requestGetGameData("totalCoin");
    NativeHelper::requestGetGameData("classicData");
    EXPECT_EQ(s.after(0.1), (Events{event(EVENT_RECEIVED_GAME_DATA, "envelope-1"),
                                    event(EVENT_RECEIVED_GAME_DATA, "envelope-2")}));

    // An empty text and a null pointer both erase the key. The file itself goes away, and a later
    // read answers as for a key never stored.
    NativeHelper::saveEncryptGameData("totalCoin", "");
    NativeHelper::saveEncryptGameData("classicData", nullptr);
    EXPECT_FALSE(fs::exists(coinFile));
    NativeHelper::requestGetGameData("totalCoin");
    NativeHelper::requestGetGameData("classicData");
    EXPECT_EQ(s.after(0.1),
              (Events{event(EVENT_RECEIVED_GAME_DATA, ""), event(EVENT_RECEIVED_GAME_DATA, "")}));

    // Keys never reach outside the storage folder.
    NativeHelper::saveEncryptGameData("../device-id", "hijack");
    // The dots and the slash are escaped, each "." as %2E and "/" as %2F, so "../device-id"
    // becomes a single file name inside the folder instead of a path leading out of it.
    EXPECT_EQ(platform_test::readFile(s.host->pathOf("storage/%2E%2E%2Fdevice-id")), "hijack");
    EXPECT_NE(platform_test::readFile(s.host->pathOf("device-id")), "hijack");
}

// Follows one value through a failed write: the old text stays on disk, the new one is answered
// from memory, and a later retry writes it.
TEST(DesktopHostTest, AFailedWriteKeepsTheStoredTextAndTheUnsavedValueUntilItIsWritten) {
    HostStage s;
    NativeHelper::saveEncryptGameData("totalCoin", "old-envelope");
    {
        // A limit of 0 bytes makes file writes fail until the end of this block, where the guard
        // goes out of scope. The first save has to come before it, so that there is an old text to
        // keep.
        platform_test::FileSizeLimit diskFull(0);
        NativeHelper::saveEncryptGameData("totalCoin", "new-envelope");
        NativeHelper::saveEncryptGameData("classicData", "game-envelope");
        EXPECT_TRUE(s.driver.hasLogLine("DesktopHost: cannot write storage/totalCoin"));
        // The failed save must not have truncated or replaced the file, or the last good text
        // would be lost along with the new one.
        EXPECT_EQ(platform_test::readFile(s.host->pathOf("storage/totalCoin")), "old-envelope");
        // The game is told once; reads answer the value waiting to be written.
        NativeHelper::requestGetGameData("totalCoin");
        // Two saves failed, but only the first one is reported. The failure comes before the
        // read's answer because the save was called earlier.
        EXPECT_EQ(s.after(0.1), (Events{event(EVENT_FAIL_SAVE_GAME_DATA, "totalCoin"),
                                        event(EVENT_RECEIVED_GAME_DATA, "new-envelope")}));
        // Six seconds are long enough to include a retry, as the successful write after the block
        // shows.
        EXPECT_EQ(s.after(6), Events{}) << "retrying on a full disk stays quiet";
    }
    s.after(6);  // the next retry, with room on the disk
    EXPECT_EQ(platform_test::readFile(s.host->pathOf("storage/totalCoin")), "new-envelope");
    // This key's failure was never reported to the game, yet its value was kept and is written as
    // well.
    EXPECT_EQ(platform_test::readFile(s.host->pathOf("storage/classicData")), "game-envelope");
    // The three stored texts all end in "-envelope", so one search covers the old, the new and the
    // second key's value.
    EXPECT_EQ(s.driver.countLogLines("-envelope"), 0u) << "stored texts are never logged";
}

// Also covers a second run, where the id has to be the same and the push token is no longer
// announced.
TEST(DesktopHostTest, StartSendsTheDeviceRecordWithAStableIdThenTheStartingEvents) {
    HostStage s;
    const std::string id = s.host->getDeviceId();
    // The id is 32 lowercase hexadecimal digits, and the next check rejects any other character.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    s.host->start();
    // The record is dereferenced right below, so a missing one has to end the test here.
    ASSERT_NE(GameBaseLayer::deviceInfo, nullptr);
    EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), id);
    EXPECT_EQ(GameBaseLayer::deviceInfo->getPlatform(), "desktop");
    EXPECT_FALSE(GameBaseLayer::deviceInfo->isJailBroken());
    // The record carries the ratio as a fraction, while the banner event carries it in
    // thousandths: 0.08 here is the "80" sent when a banner is shown.
    EXPECT_FLOAT_EQ(GameBaseLayer::deviceInfo->getBannerRatio(), 0.08f);
    // No frame has run since start(), so these events were delivered inside the call. The
    // assertion also guards the indexing that follows.
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[0], event(EVENT_READY_SHOW_REWARDED_VIDEO));
    EXPECT_EQ(s.events[1], event(EVENT_RECEIVED_REMOTE_TOKEN, "desktop-push-token"));
    EXPECT_EQ(s.events[2].first, EVENT_RECEIVED_SHOPPING_INFO);
    EXPECT_EQ(parsed(*s.events[2].second).size(), 3u);
    EXPECT_EQ(s.driver.countLogLines("desktop-push-token"), 0u);

    // Once the game reports the token stored, later runs stop announcing it; the id stays.
    NativeHelper::saveRemoteToken();
    // That the token was stored must be remembered in the data folder, since the host that was
    // told so is replaced here.
    s.install({});
    EXPECT_EQ(s.host->getDeviceId(), id);
    s.events.clear();
    s.host->start();
    // Of the three events of the first run, only the video and shopping ones remain.
    EXPECT_EQ(s.events.size(), 2u);
    for (const auto& e : s.events) EXPECT_NE(e.first, EVENT_RECEIVED_REMOTE_TOKEN);
}

TEST(DesktopHostTest, DeviceRecordCarriesTheGamesLanguageUnlessTheSettingsNameOne) {
    struct Case {
        const char* gameLanguage;
        const char* setting;  // "": not set
        const char* reported;
    };
    // The last case has both values: the game runs in "vi", but the setting "fr" is reported, and
    // it is passed on as it stands.
    const Case cases[] = {{"vi", "", "vi"}, {"en", "", "en"}, {"vi", "fr", "fr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gameLanguage) + " / " + c.setting);
        // The game's language is set before the stage is made, so that the host sees it from its
        // creation on.
        engine::Device::setLanguageCode(c.gameLanguage);
        desktop::DesktopHostSettings settings;
        settings.language = c.setting;
        HostStage s(settings);
        s.host->start();
        ASSERT_NE(GameBaseLayer::deviceInfo, nullptr);
        EXPECT_EQ(GameBaseLayer::deviceInfo->getLanguage(), c.reported);
    }
    engine::Device::setLanguageCode("en");
}

TEST(DesktopHostTest, WhatStartSendsWaitsForTheFirstSceneOfTheGame) {
    HostStage s;
    // The stage's constructor has just turned this state off so that events arrive directly.
    // Turning it on again makes them wait in a queue.
    CommonFunction::SetEventReceiveState(true);  // as at process start
    // The flag is static and may have been set by an earlier test. Clearing it makes sure that a
    // true value below comes from the event released in this test.
    GlobalConstant::isRewardedVideoReady = false;
    s.host->start();
    EXPECT_NE(GameBaseLayer::deviceInfo, nullptr)
        << "the device record is not an event and never waits";
    EXPECT_EQ(CommonFunction::pendingEventCount(), 3u);
    EXPECT_TRUE(s.events.empty());

    engine::Scene* scene = engine::Scene::create();
    // A GameBaseLayer in the running scene is what lets the waiting events out; it also handles
    // the first of them by setting the video flag.
    scene->addChild(GameBaseLayer::create());
    s.driver.run(scene);
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[0], event(EVENT_READY_SHOW_REWARDED_VIDEO));
    EXPECT_TRUE(GlobalConstant::isRewardedVideoReady);
    GlobalConstant::isRewardedVideoReady = false;
}

// The analytics and purchase files hold one JSON value per line, while the leaderboard file is a
// single JSON object keyed by the board's number.
TEST(DesktopHostTest, AnalyticsLeaderboardsAndPurchasesAreWrittenToTheirFiles) {
    HostStage s;
    // The value is below the 32-bit minimum of -2147483648, so it comes back intact only if it is
    // kept in 64 bits all the way.
    NativeHelper::logFirebaseAnalyticsEvent("CXSpeedScore", "score", -9000000000LL);
    // Tries the extremes of both argument kinds: a character that takes four bytes in UTF-8, and
    // the smallest 64-bit number.
    NativeHelper::sendGoogleAnalyticsEvent("FB_Integrated", "12_Play_Scene",
                                           "Btn_Buy \xF0\x9F\x98\x80", LLONG_MIN);
    NativeHelper::updateTrackingScreenViewName("ClassicPlayScene");
    const auto analytics = linesOf(s.host->pathOf("analytics.jsonl"));
    ASSERT_EQ(analytics.size(), 3u);
    EXPECT_EQ(parsed(analytics[0]), parsed(R"({"method": "logFirebaseAnalyticsEvent",
                                                "args": ["CXSpeedScore", "score", -9000000000]})"));
    EXPECT_EQ(parsed(analytics[1])["args"][2].asString(), "Btn_Buy \xF0\x9F\x98\x80");
    EXPECT_EQ(parsed(analytics[1])["args"][3].asInt64(), LLONG_MIN);
    EXPECT_EQ(
        parsed(analytics[2]),
        parsed(R"({"method": "updateTrackingScreenViewName", "args": ["ClassicPlayScene"]})"));

    NativeHelper::submitScore(0, 1500);
    // The lower second score must not replace the best: board 0 ends with best 1500 and the scores
    // 1500 and 900 in the order they were sent.
    NativeHelper::submitScore(0, 900);
    // 42.5 has an exact binary form, so it can be compared for equality after going from float
    // through the file to double.
    NativeHelper::submitScore(1, 42.5f);
    const Json::Value boards = parsed(platform_test::readFile(s.host->pathOf("leaderboards.json")));
    EXPECT_EQ(boards["0"]["best"].asDouble(), 1500);
    ASSERT_EQ(boards["0"]["scores"].size(), 2u);
    EXPECT_EQ(boards["0"]["scores"][0].asDouble(), 1500);
    EXPECT_EQ(boards["0"]["scores"][1].asDouble(), 900);
    EXPECT_EQ(boards["1"]["best"].asDouble(), 42.5);
    NativeHelper::showLeaderBoard(0);
    EXPECT_TRUE(s.driver.hasLogLine("DesktopHost: leaderboard 0: best 1500 of 2 scores"));

    // Buying the same package twice has to leave two records, as the ledger counts purchases and
    // not distinct packages.
    NativeHelper::buyInAppPackage("corundex.coins.60000");
    NativeHelper::buyInAppPackage("corundex.coins.60000");
    const auto ledger = linesOf(s.host->pathOf("purchases.jsonl"));
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(parsed(ledger[0])["packageName"].asString(), "corundex.coins.60000");
}

// Like CallCase, with the text of the settings file that is in place when the host is created.
struct SettingsCase {
    const char* name;
    const char* settings;  // desktop-host.json
    std::function<void()> call;
    Events answers;
};

TEST(DesktopHostTest, TheSettingsFileChoosesTheSimulatedAnswers) {
    const std::vector<SettingsCase> cases = {
        {"no video",
         R"({"videoAvailable": false})",
         [] { NativeHelper::showRewardedVideo(); },
         {event(EVENT_FAIL_TO_SHOW_WATCH_VIDEO)}},
        {"video closed early",
         R"({"videoWatchedToEnd": false})",
         [] { NativeHelper::showRewardedVideo(); },
         {event(EVENT_CLOSE_REWARD_WATCH_VIDEO)}},
        {"another reward",
         R"({"videoReward": 7})",
         [] { NativeHelper::showRewardedVideo(); },
         {event(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "7"), event(EVENT_CLOSE_REWARD_WATCH_VIDEO)}},
        {"interstitial not ready",
         R"({"interstitialReady": false})",
         [] { NativeHelper::checkForInterstitialShowStatus(true); },
         {event(EVENT_NOT_READY_SHOW_INTERSTITIAL)}},
        {"no banner",
         R"({"bannerLoads": false})",
         [] { NativeHelper::setShowAdsBanner(true); },
         {event(EVENT_FAIL_RECEIVED_ADS)}},
        {"another banner ratio",
         R"({"bannerRatio": 0.125})",
         [] { NativeHelper::setShowAdsBanner(true); },
         {event(EVENT_SUCCESS_RECEIVED_ADS), event(EVENT_UPDATE_BANNER_RATIO, "125")}},
        {"no store",
         R"({"storeInfoAvailable": false})",
         [] {
             // The catalogue written below does contain this package, so the failure can come only
             // from the setting.
             NativeHelper::getInAppPackageInformation(
                 R"({"listPackages": ["corundex.coins.10000"]})");
         },
         {event(EVENT_FAIL_GET_IN_APP_INFO)}},
        {"purchases fail",
         R"({"purchasesSucceed": false, "purchaseFailMessage": "card declined"})",
         [] { NativeHelper::buyInAppPackage("corundex.coins.10000"); },
         {event(EVENT_FAIL_BUY_IN_APP, "card declined")}},
        {"gold purchases fail",
         R"({"goldPurchasesSucceed": false})",
         [] { Buzzaria::ParseManager::getInstance()->purchaseSuccess(5); },
         {event(EVENT_PURCHASE_FAILED)}},
        {"a catalogue of its own",
         R"({"storeInfoAvailable": true})",
         [] { NativeHelper::getInAppPackageInformation(R"({"listPackages": ["mine"]})"); },
         {event(EVENT_SUCCESS_GET_IN_APP_INFO, R"([{"packageName":"mine","price":"1 EUR"}])")}},
        {"a broken settings file keeps the defaults",
         "{videoAvailable: false",
         [] { NativeHelper::showRewardedVideo(); },
         {event(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "3"), event(EVENT_CLOSE_REWARD_WATCH_VIDEO)}},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own stage and so its own temporary folder; no settings or stored data
        // carry over to the next.
        HostStage s;
        // Both files have to exist before installFromSettingsFile, which replaces the default host
        // that the stage's constructor installed over the same folder.
        s.dir.write(desktop::DesktopHostSettings::FILE_NAME, c.settings);
        // The catalogue is present in every case. The query for "mine" shows that its packages and
        // prices are used, since the built-in store has no such package.
        s.dir.write("store-catalogue.json",
                    R"([{"packageName": "mine", "amount": 5, "price": "1 EUR"},
                                               {"packageName": "corundex.coins.10000", "price": "$1"}])");
        s.installFromSettingsFile();
        c.call();
        EXPECT_EQ(s.after(1), c.answers);
    }
}

// At 60 frames a second, 1.95 s are 117 frames and 0.05 s are 3 more, so the answer has to fall
// within the last three of 120 frames.
TEST(DesktopHostTest, LongerAdDelaysAreKeptToTheFrame) {
    desktop::DesktopHostSettings settings;
    settings.adDelaySeconds = 2;
    HostStage s(settings);
    NativeHelper::showInterstitialAds();
    EXPECT_TRUE(s.after(1.95).empty());
    EXPECT_EQ(s.after(0.05), (Events{event(EVENT_CLOSE_INTERSTITIAL)}));
}

}  // namespace
