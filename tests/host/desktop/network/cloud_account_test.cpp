// The desktop host's saga cloud account against the local cloud server on loopback: entering,
// gold and its faults, records as they came, play data kept until merged, the old account's
// gold, the inbox, and a host killed with a merge pending.
#include "host/desktop/cloud_account.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "frame/events/game_base_layer.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/json_access.h"
#include "host/desktop/pending_merges.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/bz_user.h"
#include "saga/progress/game_data.h"
#include "saga/progress/saga_installation.h"
#include "tests/engine/network/network_test_support.h"
#include "tests/frame/cloud/cloud_test_support.h"
#include "tests/host/desktop/desktop_host_test_support.h"
#include "tests/host/desktop/network/account_stage.h"
#include "tests/host/desktop/process_runner.h"
#include "tools/cloud-server/test_server.h"

namespace {

using accounttest::AccountStage;
using accounttest::cloud;
using accounttest::quickSettings;
using cloud_server::EndpointBehaviour;
using cloud_server::Fault;
using hosttest::event;
using hosttest::Events;

namespace fs = std::filesystem;

// The level is one past the two finished levels the scores and stars describe. The gold of 999
// matches no balance used in these tests, so a merge that took it over would show up in the
// record.
const char* const PLAY_DATA =
    R"({"level": 3, "chapter": 1, "gameInfo": {"gold": 999, "scores": [1200, 800], "stars": [3, 1]}})";

// The tests that leave the count at -1 expect the fault to last through the account's own repeat
// of a request, while a count of 1 spoils the first request and lets the repeat through. The
// status of 1 makes a fault envelope a failure; tests that want a successful envelope with odd
// data set it back to 0. The body is cut off before the value of "data", so it is not valid JSON.
EndpointBehaviour withFault(Fault fault, int count = -1) {
    EndpointBehaviour behaviour;
    behaviour.fault = fault;
    behaviour.faultCount = count;
    behaviour.envelopeStatus = 1;
    behaviour.body = R"({"status": 0, "data": )";
    return behaviour;
}

// The part before the faults needs a working server, and the order matters: the silent login comes
// first, then the stop, after which nothing in this test can reach the server again.
TEST(CloudAccount, EnteringLogsInAndBringsThePlayersRecord) {
    AccountStage s;
    s.enter();
    ASSERT_FALSE(s.account().userId().empty());
    cloud()->synchronizeGameInfo();
    const Events events = s.settle();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, EVENT_PARSE_GET_GAME_INFO_SUCCESS);
    Json::Value record;
    ASSERT_TRUE(events[0].second && frame::json::parse(*events[0].second, record));
    EXPECT_EQ(frame::json::getString(record, "userId"), s.account().userId());
    EXPECT_EQ(frame::json::getInt(record, "level", 0), 1);

    // The conditional sync reports its success with an event of its own, unlike the plain sync
    // above, which hands the record over as a payload.
    cloud()->synchronizeGameInfoIfNeed();
    const Events synced = s.settle();
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0].first, EVENT_PARSE_SYNCHRONIZED_GAME_INFO);

    // A silent endpoint leaves the request open until the host's own limit of 0.4 seconds from
    // quickSettings, well inside the 5 seconds that settle allows.
    s.setBehaviour("/logInDevice", withFault(Fault::Silent));
    cloud()->loginToParseCloud();
    EXPECT_EQ(s.settle(), (Events{event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)})) << "timed out";

    s.server->stop();
    cloud()->loginToParseCloud();
    EXPECT_EQ(s.settle(), (Events{event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}));
    // A plain sync that cannot reach the server is answered with the login failure event, so the
    // game gets an answer. The conditional sync further down fails without any event.
    cloud()->synchronizeGameInfo();
    EXPECT_EQ(s.settle(), (Events{event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}));
    cloud()->synchronizeGameInfoIfNeed();
    EXPECT_EQ(s.settle(), Events{}) << "a sync that fails answers nothing";
}

// The saga game data installed as at start, with a living base layer that acts on the events.
class SagaInstalled {
public:
    // The database file is named before the install, so that the progress data lives in this
    // object's temporary folder. The retain holds a reference to the layer for as long as this
    // object lives; the destructor gives it back.
    SagaInstalled() {
        Buzzaria::BZSQLiteManager::useDatabaseFile(folder.at("game.dat"));
        Buzzaria::installSagaProgress();
        layer = GameBaseLayer::create();
        layer->retain();
    }
    // Undoes the constructor in reverse: the layer that acts on events goes before the game data
    // it acts on. The folder is a member, so it is removed after this body has run and still
    // exists during the uninstall.
    ~SagaInstalled() {
        layer->release();
        Buzzaria::uninstallSagaProgress();
    }
    Buzzaria::GameData* data() { return Buzzaria::GameData::getInstance(); }

    platform_test::TempDir folder;
    GameBaseLayer* layer = nullptr;
};

TEST(CloudAccount, EnteringPutsThePlayerIntoTheGameDataAndAMalformedRecordChangesNothing) {
    AccountStage s;
    SagaInstalled saga;
    // AccountStage::enter() cannot be used here, since it expects the authenticated event alone.
    // With a living layer the login leads straight on to a request for the record, which makes two
    // events.
    cloud()->loginToParseCloud();
    const Events events = s.settle();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], event(EVENT_PARSE_CLOUD_AUTHENTICATED));
    EXPECT_EQ(events[1].first, EVENT_PARSE_GET_GAME_INFO_SUCCESS)
        << "the layer asked for the record";
    ASSERT_NE(saga.data()->getUser(), nullptr);
    EXPECT_EQ(saga.data()->getUser()->getUserId(), s.account().userId());

    // A new account starts without gold, so a purchase of 12 gives a balance of 12. The number
    // gets into the game data through the layer, which handles the purchase event.
    cloud()->purchaseSuccess(12);
    s.settle();
    EXPECT_EQ(saga.data()->getTotalGems(), 12) << "the balance the cloud reports";

    // A level result of the game's own reaches the account in the game's play-data form.
    saga.data()->updatePlayScore(1, 1500, 2);
    s.settle();
    ASSERT_TRUE(s.record());
    // One result for level 1 gives one score, one star count and level 2, the next level to play.
    EXPECT_EQ(s.record()->scores, (std::vector<int>{1500}));
    EXPECT_EQ(s.record()->stars, (std::vector<int>{2}));
    EXPECT_EQ(s.record()->level, 2);
    // A fresh PendingMerges over the same folder shows what is on disk: the pass was dropped from
    // there once the server had taken it.
    EXPECT_TRUE(desktop::PendingMerges(s.stage.dir.path() + "/").empty());

    // The second entry is cut off in the middle of a different user id, so a reader that took over
    // half-parsed data would be caught by the user id check in the loop.
    const struct {
        const char* name;
        Json::Value data;
        bool asString;
    } malformed[] = {
        {"an array", Json::Value(Json::arrayValue), false},
        {"text that does not parse", Json::Value("{\"userId\": \"other"), false},
        {"nothing", Json::Value(), false},
    };
    for (const auto& m : malformed) {
        SCOPED_TRACE(m.name);
        EndpointBehaviour bad = withFault(Fault::Envelope);
        // The envelope reports success here, so the request itself goes well and the data alone is
        // wrong. That is why the sync still answers with its normal event while the user and the
        // 12 gems stay as they were.
        bad.envelopeStatus = 0;
        bad.envelopeData = m.data;
        s.setBehaviour("/getPlayer", bad);
        cloud()->synchronizeGameInfoIfNeed();
        const Events synced = s.settle();
        ASSERT_EQ(synced.size(), 1u);
        EXPECT_EQ(synced[0].first, EVENT_PARSE_SYNCHRONIZED_GAME_INFO);
        ASSERT_NE(saga.data()->getUser(), nullptr);
        EXPECT_EQ(saga.data()->getUser()->getUserId(), s.account().userId());
        EXPECT_EQ(saga.data()->getTotalGems(), 12);
    }
}

// The four calls are made without waiting in between, and their answers come back in the order of
// the calls. From 20, taking 9 leaves 11; taking 12 is more than that and fails; a purchase of -1
// is refused. The balance stays at 11.
TEST(CloudAccount, GoldIsPaidAndBoughtThroughTheServer) {
    AccountStage s;
    s.enter();
    cloud()->purchaseSuccess(20);
    cloud()->consumeGem(9);
    cloud()->consumeGem(12);
    cloud()->purchaseSuccess(-1);
    EXPECT_EQ(s.settle(),
              (Events{event(EVENT_PURCHASE_SUCCEED, "20"), event(EVENT_CONSUME_GEM_SUCCESSED, "11"),
                      event(EVENT_CONSUME_GEM_FAILED), event(EVENT_PURCHASE_FAILED)}));
    EXPECT_EQ(s.gold(), 11);
    // Adding to 11 stops at INT_MAX instead of overflowing, and the 5 bought after that leave the
    // balance there. The purchase still counts as a success and reports the capped balance.
    s.giveGold(INT_MAX);
    cloud()->purchaseSuccess(5);
    EXPECT_EQ(s.settle(), (Events{event(EVENT_PURCHASE_SUCCEED, std::to_string(INT_MAX))}));
}

TEST(CloudAccount, EachFaultOnEachGoldEndpointFailsAndChangesTheBalanceAtMostOnce) {
    struct Endpoint {
        const char* path;
        std::function<void()> call;
        int failure;
        int change;
    };
    const Endpoint endpoints[] = {
        {"/consumeGold", [] { cloud()->consumeGem(10); }, EVENT_CONSUME_GEM_FAILED, -10},
        {"/addGold", [] { cloud()->purchaseSuccess(10); }, EVENT_PURCHASE_FAILED, 10},
    };
    const struct {
        Fault fault;
        bool applied;  // the server changed the balance before the failure
    } faults[] = {{Fault::HttpStatus, false}, {Fault::Envelope, false}, {Fault::Malformed, false},
                  {Fault::Silent, false},     {Fault::Drop, false},     {Fault::DropReply, true}};
    // Twelve combinations, each with a new stage and server, so neither a fault nor a balance
    // carries over from one to the next. The fault is set after the login and the gift of 50,
    // which therefore go through undisturbed.
    for (const Endpoint& endpoint : endpoints) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(endpoint.path) + " " + cloud_server::faultName(f.fault));
            AccountStage s;
            s.enter();
            s.giveGold(50);
            s.setBehaviour(endpoint.path, withFault(f.fault));
            endpoint.call();
            EXPECT_EQ(s.settle(), (Events{event(endpoint.failure)}));
            // With the reply dropped, the server has already made the change: 50 becomes 40 for a
            // consume and 60 for a purchase. The fault also hits the repeated request, so a
            // balance of 30 or 70 would mean that the repeat was counted as a new one.
            EXPECT_EQ(s.gold(), f.applied ? 50 + endpoint.change : 50);
        }
    }
}

TEST(CloudAccount, AReplyLostAfterTheChargeIsAskedAgainAndChargedOnce) {
    AccountStage s;
    s.enter();
    s.giveGold(30);
    // The count of 1 drops the first reply and lets the repeat be answered. The charge of 9 was
    // made the first time, so the answer must be 30 - 9 = 21; a second charge would leave 12.
    s.setBehaviour("/consumeGold", withFault(Fault::DropReply, 1));
    cloud()->consumeGem(9);
    EXPECT_EQ(s.settle(), (Events{event(EVENT_CONSUME_GEM_SUCCESSED, "21")}));
    EXPECT_EQ(s.gold(), 21);
    EXPECT_TRUE(s.stage.driver.hasLogLine("DesktopHost: cloud account /consumeGold: asked again"));
}

// The account checks the envelope but not the form of the record inside it: an array or a level
// that is text reaches the game unchanged. Failures of the request or the envelope all become the
// same event, whatever their cause.
TEST(CloudAccount, ARecordGoesToTheGameAsItCameAndAReplyThatIsNoEnvelopeFails) {
    const struct {
        const char* name;
        EndpointBehaviour behaviour;
        Events expected;
    } cases[] = {
        {"a record of another form",
         [] {
             EndpointBehaviour b = withFault(Fault::Envelope);
             b.envelopeStatus = 0;
             b.envelopeMessage = "";
             b.envelopeData = Json::Value(Json::arrayValue);
             b.envelopeData.append(1);
             return b;
         }(),
         {event(EVENT_PARSE_GET_GAME_INFO_SUCCESS, "[1]")}},
        {"data sent as text",
         [] {
             EndpointBehaviour b = withFault(Fault::Envelope);
             b.envelopeStatus = 0;
             b.envelopeData["level"] = "x";
             // The record travels as a string inside the envelope, yet the game receives the same
             // compact JSON text as for a record sent as an object.
             b.dataAsString = true;
             return b;
         }(),
         {event(EVENT_PARSE_GET_GAME_INFO_SUCCESS, R"({"level":"x"})")}},
        {"no envelope", withFault(Fault::Malformed), {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"a failure envelope",
         withFault(Fault::Envelope),
         {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"an HTTP error", withFault(Fault::HttpStatus), {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
        {"a time-out", withFault(Fault::Silent), {event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountStage s;
        s.enter();
        s.setBehaviour("/getPlayer", c.behaviour);
        cloud()->synchronizeGameInfo();
        EXPECT_EQ(s.settle(), c.expected);
    }
}

TEST(CloudAccount, PlayDataIsKeptUntilMergedAndSentBeforeAnyRecord) {
    AccountStage s;
    // Without a login there is nowhere to send the pass, so it is stored and brings no event. The
    // login in enter() does not send it either; the next sync does, which is why the fault can
    // still be set after entering.
    cloud()->mergeToGetHighestScoreForUser(PLAY_DATA);  // before any login
    EXPECT_EQ(s.settle(), Events{});
    s.enter();
    s.setBehaviour("/mergePlayData", withFault(Fault::HttpStatus));
    cloud()->synchronizeGameInfo();
    EXPECT_EQ(s.settle(), (Events{event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}))
        << "no record without the pass";
    EXPECT_TRUE(s.record()->scores.empty());
    // Read from disk by a second object, the pass is still there word for word after the failed
    // merge, ready for the next try.
    desktop::PendingMerges kept(s.stage.dir.path() + "/");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.first(), PLAY_DATA);

    // A default behaviour takes the fault away. The following sync first sends the stored pass and
    // then fetches the record, so the record already holds both scores.
    s.setBehaviour("/mergePlayData", EndpointBehaviour{});
    cloud()->synchronizeGameInfo();
    const Events events = s.settle();
    ASSERT_EQ(events.size(), 1u);
    Json::Value record;
    ASSERT_TRUE(frame::json::parse(events[0].second.value_or(""), record));
    EXPECT_EQ(record["gameInfo"]["scores"].size(), 2u) << "the pass is in the record";
    EXPECT_EQ(record["gameInfo"]["gold"].asInt(), 0) << "the play data's gold is not taken";
    EXPECT_TRUE(desktop::PendingMerges(s.stage.dir.path() + "/").empty());

    // Play data the server will never take does not hold up every later record.
    cloud()->mergeToGetHighestScoreForUser("{\"level\": 2}");
    // This play data has no gameInfo, and the server refuses it. Unlike the HTTP failure above,
    // which keeps the pass for later, the refusal drops it; the one event is the answer to the
    // sync.
    cloud()->synchronizeGameInfo();
    EXPECT_EQ(s.settle().size(), 1u);
    EXPECT_TRUE(desktop::PendingMerges(s.stage.dir.path() + "/").empty());
}

TEST(CloudAccount, TheOldAccountsGoldMovesInOnce) {
    AccountStage s;
    s.stage.dir.write("cloud-account.json", R"({"gold": 40})");
    s.enter();
    EXPECT_EQ(s.gold(), 40);
    cloud()->consumeGem(5);
    s.settle();
    // After the move-in of 40 and the spending of 5, two later runs over the same folder log in
    // again. Had the old gold been added once more, the balance would be 75 instead of 35.
    for (int run = 0; run < 2; ++run) {
        s.restart();
        s.enter();
        EXPECT_EQ(s.gold(), 35) << "moved in once";
    }
    // The move-in's reply lost: the next login asks again with the same id.
    AccountStage lost;
    lost.stage.dir.write("cloud-account.json", R"({"gold": 7})");
    // The count of 2 covers the first request and the account's own repeat, so the login itself
    // fails although the server has added the gold. The third request, from the next login, is
    // answered, and the balance is 7, not 14.
    lost.setBehaviour("/addGold", withFault(Fault::DropReply, 2));
    cloud()->loginToParseCloud();
    EXPECT_EQ(lost.settle(), (Events{event(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN)}));
    lost.enter();
    EXPECT_EQ(lost.gold(), 7);
}

TEST(CloudAccount, AnAccountFileThatDoesNotParseIsSetAsideAndLogged) {
    for (const char* file :
         {desktop::CloudAccount::ACCOUNT_FILE, desktop::PendingMerges::FILE_NAME}) {
        SCOPED_TRACE(file);
        AccountStage s;
        // The wall clock is fixed before the restart because the name of the set-aside file ends
        // in these seconds. The restart makes a new host read the broken file, and entering must
        // still work with it out of the way.
        s.stage.driver.clock().setWallSeconds(1700000000);
        s.stage.dir.write(file, "{\"half");
        s.restart();
        s.enter();
        EXPECT_EQ(
            platform_test::readFile(s.stage.dir.at(std::string(file) + ".damaged-1700000000")),
            "{\"half");
        EXPECT_TRUE(s.stage.driver.hasLogLine(std::string("DesktopHost: cannot read ") + file +
                                              " (it does not parse); it is kept as " + file +
                                              ".damaged-1700000000"));
    }
}

TEST(CloudAccount, TheInboxIsListedOnceAndLivesGoBackToTheirSenders) {
    AccountStage s;
    s.enter();
    // The lambda returns nothing because the ASSERT macros need a void function. A failed
    // assertion therefore leaves the lambda, not the test.
    auto admin = [&](const std::string& body) {
        httplib::Client client("127.0.0.1", s.server->port());
        auto result = client.Post("/admin/account", body, "application/json");
        ASSERT_TRUE(result);
        ASSERT_NE(result->body.find("\"status\":0"), std::string::npos) << result->body;
    };
    // Messages are addressed to Facebook ids, so the player is given the id 1001 before a message
    // for 1001 is stored. The request then finds it in this player's inbox.
    admin(R"({"userId": ")" + s.account().userId() +
          R"(", "facebookId": "1001", "facebookName": "Me"})");
    s.server->service().withStorage([](cloud_server::Storage& storage) {
        int added = 0;
        return storage.accounts().addMessages({{"req-1", "2001", "Al", "1001", 1}}, 0, added);
    });
    cloud()->getOnlineInbox();
    EXPECT_EQ(s.settle(),
              (Events{event(EVENT_ADD_INBOX_MESSAGE,
                            R"({"messageType":1,"receiverId":"1001","requestId":"req-1",)"
                            R"("senderId":"2001","senderName":"Al"})")}));
    cloud()->getOnlineInbox();
    EXPECT_EQ(s.settle(), Events{}) << "acknowledged messages are not listed again";

    // The two lists use different separators: commas between the receivers of lives, plus signs
    // between friends. None of the three calls brings an event, so their effect is read from the
    // server's storage below.
    cloud()->sendLifeBack("2001,2002");
    cloud()->updateNewInstalledFriends("1001", "2001+2002");
    cloud()->updatePushInfoForUser(R"({"token":"secret-token"})");
    EXPECT_EQ(s.settle(), Events{});
    const auto gifts = s.server->service().withStorage([](cloud_server::Storage& storage) {
        std::vector<cloud_server::InboxMessage> out;
        storage.accounts().inbox("2002", out);
        return out;
    });
    ASSERT_EQ(gifts.size(), 1u);
    // The life sent back arrives as message type 2 with this player's Facebook id as sender,
    // whereas the message received above had type 1.
    EXPECT_EQ(gifts[0].messageType, 2);
    EXPECT_EQ(gifts[0].senderId, "1001");
    EXPECT_EQ(s.record()->friends, (std::vector<std::string>{"2001", "2002"}));
    EXPECT_EQ(s.stage.driver.countLogLines("secret-token"), 0u) << "the push record is not logged";
}

// ---- A host killed with a merge pending ----------------------------------------------

constexpr const char* CHILD_FOLDER = "CORUNDEX_ACCOUNT_CHILD_FOLDER";
// The two variables carry the folder and the server's address into the child process. The child
// stops at its first assertion when either is unset, as when it is started on its own.
constexpr const char* CHILD_SERVER = "CORUNDEX_ACCOUNT_CHILD_SERVER";

// Run by the test below in a process of its own: logs in, hands over a pass whose merge never
// returns, says so and waits to be killed.
TEST(CloudAccountChild, DISABLED_HandsOverAPassAndWaits) {
    const char* folder = std::getenv(CHILD_FOLDER);
    const char* server = std::getenv(CHILD_SERVER);
    ASSERT_TRUE(folder && server);
    cloudtest::InstalledSettings settings;
    engine::testing::HeadlessDriver driver;
    CommonFunction::setMainThread();
    auto host = std::make_unique<desktop::DesktopHost>(folder, quickSettings());
    // The install takes over the host, so a plain pointer is kept for the address and the login
    // check. The host is built here directly, over a folder that the parent owns and that outlives
    // this process.
    desktop::DesktopHost* running = host.get();
    running->setCloudAccountAddress(server);
    HostBridge::install(std::move(host));
    cloud()->loginToParseCloud();
    ASSERT_TRUE(network_test::stepUntil(
        driver, [&] { return !running->cloudAccount().userId().empty(); }, 10));
    // The parent kills this process once it sees the word printed next, so the pass must be on
    // disk by the time this call returns.
    cloud()->mergeToGetHighestScoreForUser(PLAY_DATA);
    std::printf("kept\n");
    // Output that goes to a file is buffered in blocks; without the flush the word would stay in
    // memory and the parent would wait in vain.
    std::fflush(stdout);
    // Keeps the host running with the merge unanswered. The 60 seconds bound the child's life
    // should the parent fail to kill it.
    network_test::stepUntil(
        driver, [] { return false; }, 60);
}

TEST(CloudAccount, AHostKilledWithAMergePendingSendsThePassAfterItsRestart) {
    AccountStage s;
    // The merge is silenced before the child starts, so the server does not store the pass while
    // the child is alive. The child has a folder of its own, apart from that of the stage's host.
    s.setBehaviour("/mergePlayData", withFault(Fault::Silent));
    const fs::path out = fs::path(s.stage.dir.path()) / "child.out";
    const std::string folder = s.stage.dir.path() + "/child/";
    fs::create_directories(folder);
    {
        // Starts this same test program again with a filter for the one disabled test. The
        // enclosing block sets the moment of the kill: it happens when the child object goes out
        // of scope.
        hosttest::Process child(
            "/proc/self/exe",
            {"--gtest_also_run_disabled_tests",
             "--gtest_filter=CloudAccountChild.DISABLED_HandsOverAPassAndWaits"},
            {std::string(CHILD_FOLDER) + "=" + folder,
             std::string(CHILD_SERVER) + "=" + s.server->baseAddress()},
            out, fs::path(s.stage.dir.path()) / "child.err");
        // Waits for the child's word for at most 20 seconds, looking every 10 milliseconds. If it
        // does not come, the child's error output is shown with the failure.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (hosttest::readAll(out).find("kept\n") == std::string::npos &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(hosttest::readAll(out).find("kept\n"), std::string::npos)
            << hosttest::readAll(fs::path(s.stage.dir.path()) / "child.err");
    }  // killed with SIGKILL
    s.setBehaviour("/mergePlayData", EndpointBehaviour{});

    auto host = std::make_unique<desktop::DesktopHost>(folder, quickSettings());
    // The stage's pointer must be set while the local pointer still holds the host, as the install
    // takes it away. From then on connect() and account() work on the host over the child's
    // folder.
    s.stage.host = host.get();
    HostBridge::install(std::move(host));
    s.connect();
    s.enter();
    cloud()->synchronizeGameInfo();
    s.settle();
    ASSERT_TRUE(s.record());
    // This process has not handed over any pass itself, so these scores can only come from what
    // the killed child left on disk.
    EXPECT_EQ(s.record()->scores, (std::vector<int>{1200, 800}));
    EXPECT_EQ(s.record()->stars, (std::vector<int>{3, 1}));
}

}  // namespace
