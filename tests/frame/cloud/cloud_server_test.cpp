// The cloud client against the local cloud server over real HTTP on loopback, replies arriving
// through engine::HttpClient in the frames of a headless director.
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/network/http_client.h"
#include "engine/testing/headless_driver.h"
#include "frame/cloud/cloud_reply.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/cloud/friend_scores.h"
#include "frame/cloud/response_data.h"
#include "frame/platform/recording_host_bridge.h"
#include "frame/storage/json_access.h"
#include "tests/engine/network/network_test_support.h"
#include "tests/frame/cloud/cloud_test_support.h"
#include "tools/cloud-server/test_server.h"

namespace {

using namespace frame::cloud;
using cloudtest::backToMenuBox;
using cloudtest::plainBox;
using cloudtest::ReplyLayer;
using cloudtest::Shown;

constexpr std::int64_t kMarch5At10 = 1709632800;  // 2024-03-05 10:00:00 UTC
constexpr std::int64_t kDay = 86400;

// The jail-broken flag is not set here, since these tests compare what the service does and not
// the exact body.
DailyBonusDevice device() {
    DailyBonusDevice d;
    d.deviceId = "device-1";
    d.platform = "android";
    d.appVersion = "2.1.0";
    d.buildVersion = "210";
    d.osName = "Android 13";
    d.deviceName = "Pixel 7";
    d.language = "vi";
    d.country = "VN";
    d.timeZone = 7;
    return d;
}

// Runs the client and a real server in one process. Replies reach a layer only while the test
// steps the driver's frames, so each send has to be followed by a wait. Client and server have
// separate clocks, the driver's wall clock and serverNow, and a test that moves the day for both
// has to set both.
class CloudServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client is a single shared instance, so it is discarded here to keep requests and
        // settings of an earlier test out of this one.
        engine::HttpClient::destroyInstance();
        driver.clock().setWallSeconds(kMarch5At10);
        auto bridge = std::make_unique<RecordingHostBridge>();
        // Ownership passes to HostBridge in the next step; the plain pointer is kept only to read
        // the recorded calls and must not be used once TearDown has installed null.
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        GlobalConstant::lastCheckDailyBonus = 0;

        cloud_server::ServerConfig config;
        config.salt = cloudtest::kSalt;
        config.dailyBonusReward = 500;
        // The server exists before the first ASSERT in this function. GoogleTest still runs
        // TearDown after a fatal failure in SetUp, and TearDown calls stop on it without a check.
        // The time callback reads serverNow at each call, so a test can change the server's day
        // while it runs.
        server =
            std::make_unique<cloud_server::TestServer>(config, [this] { return serverNow.load(); });
        ASSERT_TRUE(server->start());
        ASSERT_TRUE(useLocalServer(server->baseAddress()));
        layer = freshLayer();
    }
    void TearDown() override {
        // The client goes first, so that no reply is still on its way to a layer when the layers
        // are released below.
        engine::HttpClient::destroyInstance();
        server->stop();
        for (ReplyLayer* made : layers) made->release();
        HostBridge::install(nullptr);
        GlobalConstant::lastCheckDailyBonus = 0;
    }

    // The fixture keeps the reference that new gives and releases it in TearDown, so tests never
    // release a layer themselves. A new layer starts with its counters at zero, which lets a test
    // compare absolute numbers for each case.
    ReplyLayer* freshLayer() {
        auto* made = new ReplyLayer();
        made->directory.me = "1001";
        layers.push_back(made);
        return made;
    }

    // Sends and steps frames until the layer has had `replies` replies in all.
    bool sendAndWait(ReplyLayer* to, const CloudRequest& request, int replies, double seconds = 5) {
        to->send(request);
        return waitFor(to, replies, seconds);
    }
    // The count is a running total for the layer, so a second request waits for 2. More replies
    // than asked for also satisfy it; tests that care about an exact number call settle and then
    // compare.
    bool waitFor(ReplyLayer* to, int replies, double seconds = 5) {
        return network_test::stepUntil(
            driver, [&] { return to->replies >= replies; }, seconds);
    }
    // Steps until nothing is on its way any more.
    bool settle(double seconds = 10) {
        // Covers requests that the layer sends by itself while handling a reply, such as the next
        // page of friends, which waitFor alone would not notice.
        return network_test::stepUntil(
            driver, [] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, seconds);
    }

    // An ASSERT that fails here leaves only this helper, not the test that called it. Player 1001
    // has two friends, and all three have a score on level 7, with the player's own 9000 the
    // highest.
    void seedWorld() {
        Json::Value world;
        ASSERT_TRUE(frame::json::parse(R"({
            "players": [
                {"facebookId": "1001", "userName": "Me", "level": 20, "chapter": 2, "friends": ["2001", "2002"]},
                {"facebookId": "2001", "userName": "Al", "level": 12, "chapter": 2},
                {"facebookId": "2002", "userName": "Bo", "level": 30, "chapter": 3}],
            "scores": [
                {"facebookId": "2001", "level": 7, "score": 4500},
                {"facebookId": "2002", "level": 7, "score": 300},
                {"facebookId": "1001", "level": 7, "score": 9000}]})",
                                       world));
        std::string error;
        ASSERT_TRUE(server->service().seedWorld(world, error)) << error;
    }

    // A behaviour stays in force for its path until another is set; passing a default
    // EndpointBehaviour restores normal answers.
    void behave(const std::string& path, const cloud_server::EndpointBehaviour& behaviour) {
        server->service().setBehaviour(path, behaviour);
    }

    int saveRemoteTokenCalls() const {
        return static_cast<int>(host->callsTo("saveRemoteToken").size());
    }

    engine::testing::HeadlessDriver driver;
    cloudtest::InstalledSettings settings;
    RecordingHostBridge* host = nullptr;
    // Atomic because the test changes it while the running server may be reading it through its
    // callback.
    std::atomic<std::int64_t> serverNow{kMarch5At10};
    std::unique_ptr<cloud_server::TestServer> server;
    std::vector<ReplyLayer*> layers;
    ReplyLayer* layer = nullptr;
};

TEST_F(CloudServerTest, EveryEndpointIsAcceptedAndItsReplyReachesItsHandler) {
    seedWorld();
    layer->send(checkDailyBonusRequest(device()));
    layer->send(updateRemoteTokenRequest("device-1", "push-token-9"));
    layer->send(friendScoresRequest("1001", 0, FRIEND_SCORES_PAGE_SIZE));
    layer->send(friendScoresForLevelRequest("1001", 7));
    layer->send(friendRequestsRequest("1001", "req-42", {"2002", "2001"}));
    ASSERT_TRUE(waitFor(layer, 5));
    ASSERT_TRUE(settle());

    // Five replies give four names, because a friend request has no handler for its success. The
    // names are compared in order, so the replies also have to be handled in the order the
    // requests were sent.
    EXPECT_EQ(layer->handled,
              (std::vector<std::string>{"onSuccessGetDailyBonus", "onSuccessUpdateRemoteToken",
                                        "onSuccessGetFacebookFriendScores",
                                        "onReceivedFriendScoresForLevel"}));
    // Daily bonus: credited, saved, announced.
    EXPECT_EQ(layer->purse.coins, 500);
    EXPECT_EQ(layer->purse.saves, 1);
    EXPECT_EQ(layer->shown, std::vector<Shown>{plainBox(
                                "Daily Bonus", "Congratuations, You have got +500 Skyfang coin!")});
    EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, kMarch5At10);
    // Push token: stored by the service, confirmed to the host.
    EXPECT_EQ(server->service().withStorage(
                  [](cloud_server::Storage& s) { return s.pushToken("device-1"); }),
              std::optional<std::string>("push-token-9"));
    EXPECT_EQ(saveRemoteTokenCalls(), 1);
    // Friends' levels: a short page, so no second request.
    const std::vector<cloudtest::FakeDirectory::Update> levels = {{"2001", 12, 2}, {"2002", 30, 3}};
    EXPECT_EQ(layer->directory.updates, levels);
    // Two friends are fewer than a page holds, which tells the client that the list has ended.
    EXPECT_EQ(layer->repliesByTag["/getFbFriendScores"], 1);
    // Friends' scores on level 7: cached under my id and announced, best first, mine not listed.
    ASSERT_EQ(layer->cache.records.count({"1001", 7}), 1u);
    // Three scores are seeded for the level, but 9000 belongs to player 1001, so two payloads
    // remain: 4500 first, then 300.
    ASSERT_EQ(layer->levelScorePayloads.size(), 2u);
    Json::Value first;
    ASSERT_TRUE(frame::json::parse(layer->levelScorePayloads[0], first));
    EXPECT_EQ(frame::json::getString(first, "facebookId"), "2001");
    EXPECT_EQ(frame::json::getInt(first, "score", 0), 4500);
    EXPECT_EQ(frame::json::getInt(first, "level", 0), 7);
    // Friend request: recorded as sent, recipients in order.
    cloud_server::Reply recorded = server->service().listFriendRequests();
    Json::Value requests;
    ASSERT_TRUE(frame::json::parse(recorded.body, requests));
    const Json::Value& list =
        frame::json::getArray(frame::json::getObject(requests, "data"), "requests");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(frame::json::getString(list[0], "requestId"), "req-42");
    // Listed as they were sent, "2002" first; a service that sorted the recipients would fail the
    // comparison.
    Json::Value recipients(Json::arrayValue);
    recipients.append("2002");
    recipients.append("2001");
    EXPECT_EQ(list[0]["listRecipients"], recipients);
    EXPECT_EQ(layer->indicatorClosed, 0);
}

TEST_F(CloudServerTest, AWrongChecksumIsRefusedAndShownOnlyForRequestsThatAreNotMuted) {
    settings.use("Wrong-salt-1");  // the client signs with another salt than the server's
    layer->send(checkDailyBonusRequest(device()));
    layer->send(friendRequestsRequest("1001", "req-7", {"2001"}));
    ASSERT_TRUE(waitFor(layer, 2));
    EXPECT_TRUE(layer->handled.empty());
    EXPECT_EQ(layer->purse.coins, 0);
    EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, 0);  // not a success: checked again next time
    // Two requests were refused but there is one box: the daily bonus is muted, so only the friend
    // request shows the service's message.
    EXPECT_EQ(layer->shown, std::vector<Shown>{plainBox("Information", "Invalid checksum")});
    EXPECT_EQ(driver.countLogLines("\"Invalid checksum\""), 2u);  // both bodies were logged
    Json::Value requests;
    // The refusal has to come before anything is stored, so the service's list is still empty.
    ASSERT_TRUE(frame::json::parse(server->service().listFriendRequests().body, requests));
    EXPECT_EQ(frame::json::getArray(frame::json::getObject(requests, "data"), "requests").size(),
              0u);

    // Signed with the server's salt the same requests go through.
    settings.use(cloudtest::kSalt);
    layer->send(checkDailyBonusRequest(device()));
    layer->send(friendRequestsRequest("1001", "req-7", {"2001"}));
    ASSERT_TRUE(waitFor(layer, 4));
    EXPECT_EQ(layer->purse.coins, 500);
    // The box from the refused request is still in the list, and the bonus box is the second.
    EXPECT_EQ(layer->shown.size(), 2u);
}

TEST_F(CloudServerTest, DailyBonusIsCreditedOnceADayAndChecksAreSpaced) {
    int sent = 0;
    // Acts as an entry to the main menu: it asks first whether a check is due and returns false
    // without sending if not. The number sent is also the reply total to wait for, which holds
    // because every request here is answered, even the failing one.
    auto enterMainMenu = [&] {
        if (!isDailyBonusCheckDue(engine::Clocks::wall().nowSeconds())) return false;
        ++sent;
        EXPECT_TRUE(sendAndWait(layer, checkDailyBonusRequest(device()), sent));
        return true;
    };
    ASSERT_TRUE(enterMainMenu());
    EXPECT_EQ(layer->purse.coins, 500);
    EXPECT_EQ(layer->purse.saves, 1);
    ASSERT_EQ(layer->shown.size(), 1u);

    // Ten minutes later: no request.
    driver.clock().setWallSeconds(kMarch5At10 + 600);
    EXPECT_FALSE(enterMainMenu());

    // Fifteen minutes after the check: asked again, nothing more today.
    driver.clock().setWallSeconds(kMarch5At10 + 900);
    serverNow = kMarch5At10 + 900;
    ASSERT_TRUE(enterMainMenu());
    EXPECT_EQ(layer->purse.coins, 500);
    EXPECT_EQ(layer->purse.saves, 1);
    EXPECT_EQ(layer->shown.size(), 1u);
    // A reply that pays nothing is still a success, so the time of the last check moves on to 900
    // seconds after the start.
    EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, kMarch5At10 + 900);

    // The next day the service is down: silently nothing, and the check stays due.
    cloud_server::EndpointBehaviour down;
    down.fault = cloud_server::Fault::HttpStatus;
    down.httpStatus = 503;
    behave(CHECK_DAILY_BONUS, down);
    driver.clock().setWallSeconds(kMarch5At10 + kDay);
    serverNow = kMarch5At10 + kDay;
    ASSERT_TRUE(enterMainMenu());
    EXPECT_EQ(layer->purse.coins, 500);
    EXPECT_TRUE(layer->shown.size() == 1u);
    // The failed check leaves the time as it was, which is what keeps the next one due without any
    // move of the clock.
    EXPECT_EQ(GlobalConstant::lastCheckDailyBonus, kMarch5At10 + 900);

    // Back up: the retry at the next entry pays the new day's bonus, once.
    behave(CHECK_DAILY_BONUS, cloud_server::EndpointBehaviour{});
    ASSERT_TRUE(enterMainMenu());
    EXPECT_EQ(layer->purse.coins, 1000);
    EXPECT_EQ(layer->purse.saves, 2);
    EXPECT_EQ(layer->shown.size(), 2u);
    // The successful retry has just set the time of the last check, so an immediate second entry
    // sends nothing.
    EXPECT_FALSE(enterMainMenu());
    // The four are the first check, the one after fifteen minutes, the one that met the 503, and
    // the retry.
    EXPECT_EQ(sent, 4);
}

TEST_F(CloudServerTest, TheTokenIsStoredOnceAndEachSuccessfulReplyConfirmsIt) {
    ASSERT_TRUE(sendAndWait(layer, updateRemoteTokenRequest("device-1", "push-token-9"), 1));
    EXPECT_EQ(saveRemoteTokenCalls(), 1);
    // Counts how often the service wrote the token, as opposed to saveRemoteTokenCalls, which
    // counts confirmations to the host. The two part ways when the same token is sent twice: one
    // write, two confirmations.
    auto writes = [this] {
        return server->service().withStorage(
            [](cloud_server::Storage& s) { return s.pushTokenWrites("device-1"); });
    };
    EXPECT_EQ(writes(), 1);

    // The host announces the same token again (on a later scene): the service keeps its row.
    ASSERT_TRUE(sendAndWait(layer, updateRemoteTokenRequest("device-1", "push-token-9"), 2));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(saveRemoteTokenCalls(), 2);

    // A failed registration is not confirmed, so the host keeps announcing the token.
    cloud_server::EndpointBehaviour down;
    down.fault = cloud_server::Fault::HttpStatus;
    down.httpStatus = 500;
    behave(UPDATE_REMOTE_TOKEN, down);
    ASSERT_TRUE(sendAndWait(layer, updateRemoteTokenRequest("device-1", "push-token-10"), 3));
    EXPECT_EQ(saveRemoteTokenCalls(), 2);
    // The tag is muted, so even the status 500 puts no box on the screen.
    EXPECT_TRUE(layer->shown.empty());
}

// A row without an expected box stands for success; the loop works out the handler, coin and bonus
// box expectations from that.
struct TransportCase {
    const char* name;
    std::function<void(CloudServerTest&)> arrange;
    std::string logLine;
    std::optional<Shown> shownNotMuted;
    bool loggedWhenMuted = true;  // "unknown error" is logged only for requests that are not muted
};

// Muted "/checkDailyBonus" and loud "/sendFriendRequests" against each transport outcome.
TEST_F(CloudServerTest, TransportTableOverRealHttp) {
    network_test::RefusingPort refusing;
    // The defaults let a row name only what matters to it. The time-out row uses no fault at all,
    // just a delay of 3000 ms, which outlasts the 0.5 second limit set on the layers.
    auto fault = [](cloud_server::Fault kind, int status = 503, int delayMs = 0) {
        cloud_server::EndpointBehaviour behaviour;
        behaviour.fault = kind;
        behaviour.httpStatus = status;
        behaviour.delayMs = delayMs;
        return behaviour;
    };
    auto onBoth = [this](cloud_server::EndpointBehaviour behaviour) {
        behave(CHECK_DAILY_BONUS, behaviour);
        behave(SEND_FRIEND_REQUESTS, behaviour);
    };
    const std::optional<Shown> lost = plainBox(
        "Network Error", "Lost Connection, please check your network and try again later.");
    // Refused, late, silent and broken-off answers all end as a lost connection. A body that is
    // not JSON did arrive, so it is logged as response data and fails only when the envelope is
    // read.
    const TransportCase cases[] = {
        {"200", [](CloudServerTest&) {}, "response data : ", std::nullopt},
        {"404", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::HttpStatus, 404)); },
         LOG_CLIENT_ERROR, plainBox("Information", "System Error")},
        {"503", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::HttpStatus, 503)); },
         LOG_SERVER_ERROR, plainBox("Information", "System Error")},
        {"302", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::HttpStatus, 302)); },
         LOG_UNKNOWN_ERROR, plainBox("Information", "Unknown Error"), false},
        {"refused", [&](CloudServerTest&) { ASSERT_TRUE(useLocalServer(refusing.url(""))); },
         LOG_NO_CONNECTION, lost},
        {"time-out", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::None, 503, 3000)); },
         LOG_NO_CONNECTION, lost},
        {"no answer", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::Silent)); },
         LOG_NO_CONNECTION, lost},
        {"dropped mid-body", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::Drop)); },
         LOG_NO_CONNECTION, lost},
        {"body not JSON", [&](CloudServerTest&) { onBoth(fault(cloud_server::Fault::Malformed)); },
         "response data : ", plainBox("Information", "System Error")},
    };
    int day = 0;
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous row before the next is arranged: behaviours stay on the server, and
        // the "refused" row points the client at another address. Arranging first would wipe out
        // the row's own set-up.
        onBoth(cloud_server::EndpointBehaviour{});
        ASSERT_TRUE(useLocalServer(server->baseAddress()));
        c.arrange(*this);
        serverNow = kMarch5At10 + kDay * ++day;  // a new bonus day for every case
        driver.clearLog();
        // New layers for each row, so that one reply, 500 coins and one box can be expected
        // without subtracting earlier rows.
        ReplyLayer* muted = freshLayer();
        ReplyLayer* loud = freshLayer();
        muted->options.timeout = loud->options.timeout = 0.5;
        muted->send(checkDailyBonusRequest(device()));
        loud->send(friendRequestsRequest("1001", "req-" + std::to_string(day), {"2001"}));
        ASSERT_TRUE(waitFor(muted, 1));
        ASSERT_TRUE(waitFor(loud, 1));

        // Both requests log the same line, hence two; an unknown error is logged for the loud one
        // only, hence one.
        EXPECT_EQ(driver.countLogLines(c.logLine), c.loggedWhenMuted ? 2u : 1u);
        EXPECT_EQ(loud->shown,
                  c.shownNotMuted ? std::vector<Shown>{*c.shownNotMuted} : std::vector<Shown>{});
        // Holds for the "200" row too, because a successful friend request has no handler to call.
        EXPECT_TRUE(loud->handled.empty());
        const bool success = !c.shownNotMuted;
        EXPECT_EQ(muted->handled.size(), success ? 1u : 0u);
        EXPECT_EQ(muted->purse.coins, success ? 500 : 0);
        // Muted: a failure shows nothing; a success only the bonus box.
        EXPECT_EQ(muted->shown.size(), success ? 1u : 0u);
    }
}

TEST_F(CloudServerTest, ServiceInstructionsAreShownEvenOnMutedRequests) {
    cloud_server::EndpointBehaviour outdated;
    outdated.fault = cloud_server::Fault::Envelope;
    outdated.envelopeStatus = 1;
    outdated.envelopeMessage = "game_out_date";
    outdated.envelopeData["download"] = "https://store.test/app";
    outdated.dataAsString = true;
    behave(CHECK_DAILY_BONUS, outdated);
    cloud_server::EndpointBehaviour maintenance;
    maintenance.fault = cloud_server::Fault::Envelope;
    maintenance.envelopeStatus = 0;
    // No message is set, so the box has to fall back on the client's default maintenance text.
    maintenance.envelopeData["isMaintain"] = true;
    behave(UPDATE_REMOTE_TOKEN, maintenance);
    cloud_server::EndpointBehaviour failing;
    failing.fault = cloud_server::Fault::Envelope;
    failing.envelopeStatus = 1;
    failing.envelopeMessage = "Try later";
    behave(SEND_FRIEND_REQUESTS, failing);
    // The same failure is put on a loud and a muted path; four replies therefore give only three
    // boxes, and "Try later" appears once.
    behave(GET_FB_FRIEND_SCORES, failing);

    layer->send(checkDailyBonusRequest(device()));
    layer->send(updateRemoteTokenRequest("device-1", "t"));
    layer->send(friendRequestsRequest("1001", "r", {}));
    layer->send(friendScoresRequest("1001", 0, 25));
    ASSERT_TRUE(waitFor(layer, 4));
    const std::vector<Shown> expected = {
        {ReplyMessage::Kind::ForceUpdate, "", "", "https://store.test/app"},
        plainBox("Information", ResponseData::DEFAULT_MAINTAINANCE_MESSAGE),
        backToMenuBox("Try later"),
    };
    EXPECT_EQ(layer->shown, expected);
    EXPECT_TRUE(layer->handled.empty());
    // The maintenance answer carries status 0 but does not count as a success, so the token is not
    // confirmed to the host.
    EXPECT_EQ(saveRemoteTokenCalls(), 0);
}

TEST_F(CloudServerTest, FriendPagingStopsAtTheMaximumWhileTheServiceAnswersFullPages) {
    cloud_server::EndpointBehaviour endless;
    endless.fault = cloud_server::Fault::FullPages;
    behave(GET_FB_FRIEND_SCORES, endless);
    struct Case {
        int maximum;
        int requests;
        int friends;
    };
    // Full pages bring 25 friends each. A maximum of 100 takes four requests, 60 takes three with
    // the last adding 10, and 25 is reached by the first page, so no second request follows.
    for (const Case& c : {Case{100, 4, 100}, Case{60, 3, 60}, Case{25, 1, 25}}) {
        SCOPED_TRACE(c.maximum);
        ReplyLayer* paging = freshLayer();
        paging->maxInstalledFriends = c.maximum;
        paging->send(friendScoresRequest("1001", 0, FRIEND_SCORES_PAGE_SIZE));
        ASSERT_TRUE(waitFor(paging, c.requests));
        // Waits for any request beyond the expected number, so that the equality below can catch
        // one page too many.
        ASSERT_TRUE(settle());
        EXPECT_EQ(paging->replies, c.requests);
        EXPECT_EQ(static_cast<int>(paging->directory.updates.size()), c.friends);
        EXPECT_EQ(paging->directory.updates.back().facebookId,
                  "endless-" + std::to_string(c.friends - 1));
    }
}

TEST_F(CloudServerTest, FriendPagingFollowsFullPagesOfRealFriends) {
    Json::Value world(Json::objectValue);
    Json::Value& players = world["players"];
    Json::Value me(Json::objectValue);
    me["facebookId"] = "1001";
    for (int i = 0; i < 30; ++i) {
        // Pads the number to three digits, so the ids run from "3000" to "3029" and sort the same
        // way as text and as numbers.
        const std::string id = "3" + std::string(i < 10 ? "00" : "0") + std::to_string(i);
        me["friends"].append(id);
        Json::Value friendEntry(Json::objectValue);
        friendEntry["facebookId"] = id;
        friendEntry["level"] = i + 1;
        players.append(friendEntry);
    }
    // Added after the loop because append stores the value as it is at that moment; friends added
    // to me later would not reach the list.
    players.append(me);
    std::string error;
    ASSERT_TRUE(server->service().seedWorld(world, error)) << error;
    layer->send(friendScoresRequest("1001", 0, FRIEND_SCORES_PAGE_SIZE));
    // Only the first page is requested here. It comes back full with 25, so the layer asks for the
    // next, and the 5 friends on that one end the paging.
    ASSERT_TRUE(waitFor(layer, 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(layer->replies, 2);
    ASSERT_EQ(layer->directory.updates.size(), 30u);
    // The last friend has i = 29 and so level 30. No chapter is seeded, and it comes back as 1.
    EXPECT_EQ(layer->directory.updates[29], (cloudtest::FakeDirectory::Update{"3029", 30, 1}));
}

TEST_F(CloudServerTest, AReplyClosesTheLoadingIndicatorOnlyWhenItsRequestOpenedIt) {
    cloud_server::EndpointBehaviour down;
    down.fault = cloud_server::Fault::HttpStatus;
    // Only this path fails. The level scores request below succeeds, so the count of 2 shows that
    // a failure and a success both close the indicator.
    behave(SEND_FRIEND_REQUESTS, down);
    ReplyLayer* waiting = freshLayer();
    waiting->options.openedLoadingIndicator = true;
    waiting->send(friendRequestsRequest("1001", "r1", {"2001"}));
    waiting->send(friendScoresForLevelRequest("1001", 7));
    ASSERT_TRUE(waitFor(waiting, 2));
    EXPECT_EQ(waiting->indicatorClosed, 2);

    // Another screen's indicator (a purchase, say) stays while background replies arrive.
    layer->send(friendRequestsRequest("1001", "r2", {"2001"}));
    layer->send(updateRemoteTokenRequest("device-1", "t"));
    ASSERT_TRUE(waitFor(layer, 2));
    EXPECT_EQ(layer->indicatorClosed, 0);
}

TEST_F(CloudServerTest, CachedFriendScoresSpareTheRequestForHalfAnHour) {
    seedWorld();
    // Sends only when the plan says so. The cache is filled later by the reply's handler, so the
    // reply has to be awaited before the next plan can find anything in it.
    auto open = [this](const std::string& mine) {
        FriendScoresForLevelPlan plan = planFriendScoresForLevel(mine, "1001", 7, layer->cache);
        if (plan.sendRequest) layer->send(friendScoresForLevelRequest("1001", 7));
        return plan;
    };
    FriendScoresForLevelPlan first = open("");
    EXPECT_TRUE(first.sendRequest);
    EXPECT_TRUE(first.announcements.empty());
    ASSERT_TRUE(waitFor(layer, 1));
    EXPECT_EQ(layer->levelScorePayloads.size(), 2u);

    // One second short of the half hour, the stored scores still count. Only the client's clock
    // moves, since the age is judged on the client.
    driver.clock().setWallSeconds(kMarch5At10 + 1799);
    FriendScoresForLevelPlan cached = open("{\"score\": 9000}");
    EXPECT_FALSE(cached.sendRequest);
    EXPECT_EQ(cached.announcements.size(), 3u);  // mine, then the two cached friends

    driver.clock().setWallSeconds(kMarch5At10 + 1800);
    // At exactly 1800 seconds the entry is stale. The age runs from when the scores were stored;
    // using them a second earlier did not renew it.
    EXPECT_TRUE(open("").sendRequest);
    ASSERT_TRUE(waitFor(layer, 2));
    EXPECT_EQ(layer->cache.saves, 2);
}

}  // namespace
