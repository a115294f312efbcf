/*
 * Drives GameBaseLayer on a staged engine: tests broadcast events by id and payload, then check
 * what the layers, their fake collaborators and some global values did. Layers, purse, saga and
 * Facebook fake write to one shared journal, so comparing it whole checks which calls were made
 * and also their order. Time moves only when a test steps or advances the stage's driver, and a
 * requested scene switch waits for that step. Much of the tested state is static or global, such
 * as the current layer, settings, device record and banner height, so tests set a known value
 * before relying on it.
 */
#include "frame/events/game_base_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/texture_cache.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/storage/json_access.h"
#include "frame/ui/push_message_layer.h"
#include "tests/frame/events/base_layer_test_support.h"

namespace {

using basetest::BaseLayerStage;
using basetest::Journal;
using basetest::ProbeLayer;
using Kind = GameBaseLayer::LayerKind;
using Lines = std::vector<std::string>;

// Goes through the same broadcast call for every test event. The payload may be null, which
// several handlers treat differently from text. Delivery happens inside this call unless events
// are being held, so a test can read the journal on the next line.
void send(int id, const char* payload) {
    CommonFunction::SendBroadCastGameEvent(id, payload);
}

// Finds the box by its tag and then checks its type. The result is null when the layer has no
// child with that tag, because a dynamic_cast of null gives null, so callers can use it to test
// for absence as well.
MessageBoxLayer* messageBoxOf(engine::Node* layer) {
    return dynamic_cast<MessageBoxLayer*>(layer->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
}

// Accepts null and returns a marker text, so a missing box shows up as a readable mismatch in the
// test output instead of a crash on a null pointer.
std::string titleOf(MessageBoxLayer* box) {
    return box ? box->getTitleLabel()->getString() : "(no box)";
}

std::string messageOf(MessageBoxLayer* box) {
    return box ? box->getMessageLabel()->getString() : "(no box)";
}

// Takes the middle of the node in its own coordinates and converts it to world space, where taps
// are given. A 100 by 40 button gives the local point (50, 20), which the conversion then moves to
// wherever the parents have placed the button.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// ---- Holding and release ---------------------------------------------------------------

TEST(GameBaseLayerHolding, EventsSentBeforeTheFirstSceneHasEnteredWaitForItInOrder) {
    // The stage must exist before the hold is switched on, since the hold is a global state. From
    // here three events are queued, with a different event id between two of the same id, so
    // grouping the queue by id would break the expected order.
    BaseLayerStage s;
    CommonFunction::SetEventReceiveState(true);  // as at process start
    send(EVENT_RECEIVED_GAME_DATA, "first");
    send(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "3");
    send(EVENT_RECEIVED_GAME_DATA, "second");
    ProbeLayer* a = nullptr;
    s.director()->replaceScene(s.sceneWith("A", &a));
    // replaceScene has only been requested at this point. No layer has entered, so neither the
    // enter lines nor the queued events may be in the journal yet.
    EXPECT_TRUE(s.journal.empty());

    // One step performs the whole switch without a fade. The queue is released after
    // enterFinished, so handlers never run on a layer that is still entering.
    s.driver().step();
    EXPECT_EQ(s.journal,
              (Lines{"A.enter", "A.enterFinished", "A.onReceivedGameData(\"first\")",
                     "A.onReceivedRewardWatchVideo(\"3\")", "A.onReceivedGameData(\"second\")"}));
    EXPECT_FALSE(CommonFunction::isEventReceivePending());
    EXPECT_EQ(CommonFunction::pendingEventCount(), 0u);

    // Clearing the journal separates the queued deliveries from this direct one. If the release
    // had left anything in the queue or registered the layer twice, more than one line would
    // appear.
    s.journal.clear();
    send(EVENT_RECEIVED_GAME_DATA, "later");
    EXPECT_EQ(s.journal, (Lines{"A.onReceivedGameData(\"later\")"}))
        << "delivered at once, exactly once";
}

// With a fade, the new scene enters at the start but enterFinished comes only at the end, and the
// hold lasts for the whole stretch between them.
TEST(GameBaseLayerHolding, AFadeHoldsEventsUntilTheNewSceneHasEnteredAndTheyReachEveryLivingLayer) {
    BaseLayerStage s;
    ProbeLayer* a = s.addLayer("A");
    // Without this reference the old layer could be destroyed together with its scene, and the
    // test could not show that delivery goes to living layers and not just to those on stage. The
    // release at the end of the test balances it.
    a->retain();  // the old layer stays alive after its scene has gone
    ProbeLayer* b = nullptr;
    s.director()->replaceScene(s.sceneWith("B", &b), 0.5f);
    s.driver().step();
    EXPECT_EQ(s.journal, (Lines{"A.enter", "A.enterFinished", "A.exitStarted", "B.enter"}));
    EXPECT_TRUE(CommonFunction::isEventReceivePending());

    s.journal.clear();
    send(EVENT_RECEIVED_GAME_DATA, "during the fade");
    // The fade lasts 0.5 seconds. After 0.4 the event must still be held; the further 0.2 below
    // brings the total to at least 0.6, past the end, and the release follows B.enterFinished.
    s.driver().advance(0.4);
    EXPECT_TRUE(s.journal.empty());

    s.driver().advance(0.2);
    EXPECT_EQ(s.journal, (Lines{"B.enterFinished", "A.onReceivedGameData(\"during the fade\")",
                                "B.onReceivedGameData(\"during the fade\")"}));
    EXPECT_FALSE(CommonFunction::isEventReceivePending());
    a->release();
}

TEST(GameBaseLayerHolding, PushAndPopHoldWhatIsSentDuringTheSwitchUntilTheNewSceneHasEntered) {
    BaseLayerStage s;
    ProbeLayer* a = s.addLayer("A");
    // A has already entered, so this setting has no effect until A enters again when the pushed
    // scene is popped. B gets the same setting before its first entry, so each of the two switches
    // has one event sent in the middle of it.
    a->sendOnEnter = EVENT_RECEIVED_GAME_DATA;
    ProbeLayer* b = nullptr;
    engine::Scene* pushed = s.sceneWith("B", &b);
    b->sendOnEnter = EVENT_RECEIVED_GAME_DATA;
    s.journal.clear();

    s.director()->pushScene(pushed);
    s.driver().step();
    // B's event is sent while the switch is under way, yet it is journaled after B.enterFinished.
    // A receives it too, because a pushed scene leaves the one below it alive.
    EXPECT_EQ(s.journal, (Lines{"A.exitStarted", "B.enter", "B.enterFinished",
                                "A.onReceivedGameData(\"B entered\")",
                                "B.onReceivedGameData(\"B entered\")"}));

    s.journal.clear();
    s.director()->popScene();
    s.driver().step();
    // The popped layer B is still alive when the held event is released, so it receives the event
    // after A although its scene has left the stage.
    EXPECT_EQ(s.journal, (Lines{"B.exitStarted", "A.enter", "A.enterFinished",
                                "A.onReceivedGameData(\"A entered\")",
                                "B.onReceivedGameData(\"A entered\")"}));
    EXPECT_FALSE(CommonFunction::isEventReceivePending());
}

// Only a scene switch may change the hold. A popup enters and leaves as a child of a running
// layer, so its own enter and exit must leave the pending state as they found it, whether that is
// off (the first two parts) or on (the last part).
TEST(GameBaseLayerHolding, PopupsOpeningOrClosingNeverHoldOrReleaseEvents) {
    BaseLayerStage s;
    ProbeLayer* a = s.addLayer("A");
    ProbeLayer* popup = ProbeLayer::create("P", &s.journal);
    a->addChild(popup, GameBaseLayer::Z_ORDER_POPUP);
    EXPECT_FALSE(CommonFunction::isEventReceivePending());
    s.journal.clear();
    send(EVENT_RECEIVED_GAME_DATA, "open");
    EXPECT_EQ(s.journal,
              (Lines{"A.onReceivedGameData(\"open\")", "P.onReceivedGameData(\"open\")"}));

    popup->removeFromParent();
    EXPECT_FALSE(CommonFunction::isEventReceivePending());
    s.journal.clear();
    send(EVENT_RECEIVED_GAME_DATA, "closed");
    // Only A's lines are compared, so the result does not depend on whether the removed popup is
    // still alive and listening at this moment.
    EXPECT_EQ(s.linesOf("A."), (Lines{"A.onReceivedGameData(\"closed\")"}));

    // A popup opened on a scene that is fading out does not release what the fade holds.
    ProbeLayer* b = nullptr;
    // The step starts the fade and with it the hold. The popup Q is then opened on the layer that
    // is leaving; if its entering counted as the end of a switch, the event sent next would be
    // delivered before B was ready.
    s.director()->replaceScene(s.sceneWith("B", &b), 0.5f);
    s.driver().step();
    a->addChild(ProbeLayer::create("Q", &s.journal), GameBaseLayer::Z_ORDER_POPUP);
    EXPECT_TRUE(CommonFunction::isEventReceivePending());
    s.journal.clear();
    send(EVENT_RECEIVED_GAME_DATA, "held");
    EXPECT_TRUE(s.journal.empty());
    // 0.6 seconds is longer than the 0.5 second fade, so B finishes entering and the held event
    // follows. Filtering on B leaves out whatever the old layer and its popup journal.
    s.driver().advance(0.6);
    EXPECT_EQ(s.linesOf("B."), (Lines{"B.enterFinished", "B.onReceivedGameData(\"held\")"}));
}

// ---- The current layer -----------------------------------------------------------------

TEST(GameBaseLayerCurrent, APurchaseIsCreditedOnceWhileSeveralLayersLiveAndAfterThePopupCloses) {
    BaseLayerStage s;
    ProbeLayer* a = s.addLayer("A");
    // This layer is created and kept alive but never put on a scene. Game data would reach it,
    // while a purchase must not: a line starting with O in the journal would mean that the
    // purchase went to a layer other than the current one.
    ProbeLayer* offStage = ProbeLayer::create("O", &s.journal);
    offStage->retain();
    ProbeLayer* shop = ProbeLayer::create("Shop", &s.journal);
    a->addChild(shop, GameBaseLayer::Z_ORDER_POPUP);
    EXPECT_EQ(GlobalConstant::curGameLayer, shop);
    s.journal.clear();

    // Three layers are alive here. The single handler line, the single total and the single save
    // together show that the purchase is handled by the current layer alone, so the player is not
    // credited once per layer.
    send(EVENT_SUCCESS_BUY_IN_APP, "coins_1");
    EXPECT_EQ(s.journal,
              (Lines{"Shop.onSuccessBuyInApp(\"coins_1\")", "purse.total(100)", "purse.save"}));

    shop->removeFromParent();
    EXPECT_EQ(GlobalConstant::curGameLayer, a);
    // The token request sent to the cloud carries the device id, so a record must be installed
    // before the token event. The id reappears as dev-1 in the expected request.
    CommonFunction::updateDeviceInfo("{\"UID\": \"dev-1\"}");
    s.journal.clear();
    send(EVENT_SUCCESS_BUY_IN_APP, "coins_2");
    // A token event with a null payload is dropped: the journal and the request list below hold
    // just one token, the one from the next send.
    send(EVENT_RECEIVED_REMOTE_TOKEN, nullptr);
    send(EVENT_RECEIVED_REMOTE_TOKEN, "push-token");
    send(EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS, "page");
    send(EVENT_FINISH_GET_INSTALLED_FB_FRIENDS, nullptr);
    EXPECT_EQ(s.journal, (Lines{"A.onSuccessBuyInApp(\"coins_2\")", "purse.total(300)",
                                "purse.save", "A.onReceivedRemoteToken(\"push-token\")",
                                "A.onReceivedNextQueryInstalledFBFriends(\"page\")",
                                "facebook.installedPage(\"page\")",
                                "A.onFinishGetInstalledFBFriends", "saga.installedFriends"}));
    // The requests are checked apart from the journal. The token is paired with the device id, and
    // finishing the friends list leads to one request for friend scores.
    EXPECT_EQ(s.sentRequests(),
              (Lines{"/updateRemoteToken(push-token, dev-1)", "/getFbFriendScores(, 25, 0)"}));
    offStage->release();
}

TEST(GameBaseLayerCurrent, AScreenLayerIsCurrentOverTheBaseLayersInsideIt) {
    BaseLayerStage s;
    // The scene is built by hand, because the inner layer has to be a child of the map before the
    // map enters. Both then enter in the same switch.
    engine::Scene* scene = engine::Scene::create();
    ProbeLayer* map = ProbeLayer::create("Map", &s.journal);
    ProbeLayer* path = ProbeLayer::create("Path", &s.journal);
    map->addChild(path);
    scene->addChild(map);
    s.director()->replaceScene(scene);
    s.driver().step();
    EXPECT_EQ(s.journal,
              (Lines{"Map.enter", "Path.enter", "Map.enterFinished", "Path.enterFinished"}))
        << "the path layer enters inside the map's enter, before the map claims the current layer";
    // The path enters while the map's own enter is still running. The map claims the current layer
    // after its children have entered, so the outer layer wins; a claim made before them would
    // leave the path as the current layer.
    EXPECT_EQ(GlobalConstant::curGameLayer, map);

    ProbeLayer* popup = ProbeLayer::create("P", &s.journal);
    map->addChild(popup, GameBaseLayer::Z_ORDER_POPUP);
    EXPECT_EQ(GlobalConstant::curGameLayer, popup);
    popup->removeFromParent();
    EXPECT_EQ(GlobalConstant::curGameLayer, map);
    // Removing a layer that is not the current one must leave the current layer alone. The path
    // had entered earlier, but it does not hold the claim, so its exit changes nothing.
    path->removeFromParent();
    EXPECT_EQ(GlobalConstant::curGameLayer, map);
}

// When the current layer leaves, the claim goes back to an earlier layer, but only to one that is
// still on stage. The cases are a removed sibling, a stage with no layer left, and a chain of
// popups removed together.
TEST(GameBaseLayerCurrent, TheCurrentLayerReturnsOnlyToALayerStillOnStage) {
    BaseLayerStage s;
    ProbeLayer* a = s.addLayer("A");
    ProbeLayer* sibling = s.addLayer("P");
    EXPECT_EQ(GlobalConstant::curGameLayer, sibling);
    // A leaves while P holds the claim, so nothing changes yet. The effect shows when P leaves as
    // well: falling back to A would then make a layer current that is no longer on stage, and the
    // result must be null.
    a->removeFromParent();
    EXPECT_EQ(GlobalConstant::curGameLayer, sibling);
    sibling->removeFromParent();
    EXPECT_EQ(GlobalConstant::curGameLayer, nullptr) << "A has left the stage";

    ProbeLayer* b = s.addLayer("B");
    ProbeLayer* first = ProbeLayer::create("P1", &s.journal);
    b->addChild(first);
    ProbeLayer* second = ProbeLayer::create("P2", &s.journal);
    // P2 is a child of P1, which is a child of B. Removing P1 takes both off stage in one call, so
    // the claim has to skip P1 and end at B whichever of the two exits first.
    first->addChild(second);
    EXPECT_EQ(GlobalConstant::curGameLayer, second);
    first->removeFromParent();  // takes P2 with it
    EXPECT_EQ(GlobalConstant::curGameLayer, b);
    s.journal.clear();
    // The purchase shows that the restored claim is usable and not just a matching pointer: B gets
    // the event, and the purse is credited and saved once.
    send(EVENT_SUCCESS_BUY_IN_APP, "coins");
    EXPECT_EQ(s.linesOf("B."), (Lines{"B.onSuccessBuyInApp(\"coins\")"}));
    EXPECT_EQ(s.linesOf("purse."), (Lines{"purse.total(300)", "purse.save"}));
}

// ---- The event table -------------------------------------------------------------------

struct PayloadCase {
    // The loop passes this to SCOPED_TRACE, so a failure names its row.
    const char* name;
    int id;
    const char* payload;
    Kind kind;
    // The complete journal expected after the event, in order. An empty list means that the event
    // must be dropped without a single call.
    Lines journal;
    // Runs after the event while the layer is still on stage, so it can look at the layer's
    // children. Rows that need only the prepare step pass nullptr here, since aggregate
    // initialisation goes by position.
    std::function<void(BaseLayerStage&, ProbeLayer*)> check = nullptr;
    // Runs before the event although it is declared after check. The journal is cleared once it
    // has run, so what it triggers does not count as the event's result.
    std::function<void(BaseLayerStage&, ProbeLayer*)> prepare = nullptr;
};

// Uses EXPECT for both texts, so a wrong title does not hide a wrong message. A missing box fails
// both comparisons without ending the test, which lets the remaining table rows run.
void expectBox(ProbeLayer* layer, const std::string& title, const std::string& message) {
    MessageBoxLayer* box = messageBoxOf(layer);
    EXPECT_EQ(titleOf(box), title);
    EXPECT_EQ(messageOf(box), message);
}

// Has the signature of PayloadCase::check so that rows can name it directly; the stage is unused
// for that reason.
void expectNoBox(BaseLayerStage&, ProbeLayer* layer) {
    EXPECT_EQ(messageBoxOf(layer), nullptr);
}

// Has the signature of PayloadCase::prepare. The map key and the user's id must agree, since the
// friend events carry just an id as payload. The loop empties the map for each row, so a row
// without this step knows no friend.
void knowFriend(BaseLayerStage& s, ProbeLayer*) {
    s.facebook->friends["f1"] = {"f1", "http://127.0.0.1/f1.png"};
}

// The table sends the failure event with a null payload, so this text comes from the layer and is
// handed to its handler. It must match exactly, including the line break.
const char* const FAILED_GEM = "Have error while consume gem.\nPlease try again later!";

// One row covers one event under one payload and one kind of layer. The ids are plain numbers, so
// renumbering an event breaks its row. Some events are accepted only on certain kinds: lives with
// payload 2 are taken on the map and dropped on an Other layer. Gold balances must be whole
// decimal numbers within 32 bits: 4294967295 is stored, while 4294967296, -5 and 12a leave the
// gold alone, yet the success handler still runs in each of those rows.
TEST(GameBaseLayerEvents, EachEventReachesItsHandlerUnderItsPayloadAndListenerRules) {
    const std::vector<PayloadCase> cases = {
        {"game data passes its text",
         1,
         "envelope",
         Kind::Other,
         {"L.onReceivedGameData(\"envelope\")"}},
        {"game data without text", 1, nullptr, Kind::Other, {"L.onReceivedGameData(null)"}},
        {"promotion list stamps the configuration time even unread",
         4,
         "not json",
         Kind::Other,
         {"L.onReceivedPromotionApps(\"not json\")"},
         [](BaseLayerStage&, ProbeLayer*) {
             // The loop sets this time to 0 before the event, so a match here comes from this
             // event and not from an earlier row.
             EXPECT_EQ(GlobalConstant::lastSuccessGetRemoteConfig,
                       engine::Clocks::wall().nowSeconds());
             // The loop does not clear this shared list. A row that fills it, such as the next
             // one, therefore has to come after this row.
             EXPECT_TRUE(frame::cloud::ShopCatalogue::shared().listAppInfos.empty());
         }},
        {"a promotion list replaces the shared one and this layer's row",
         4,
         "{\"baseUrl\": \"http://127.0.0.1/\", \"listApps\": [{\"appName\": \"Gems\"}]}",
         Kind::Other,
         {"L.onReceivedPromotionApps(\"{\"baseUrl\": \"http://127.0.0.1/\", \"listApps\": "
          "[{\"appName\": \"Gems\"}]}\")"},
         [](BaseLayerStage&, ProbeLayer*) {
             const auto& apps = frame::cloud::ShopCatalogue::shared().listAppInfos;
             // ASSERT guards the index on the next line. Inside a lambda it returns from the
             // lambda only, so the loop still removes the layer and goes on with the next row.
             ASSERT_EQ(apps.size(), 1u);
             EXPECT_EQ(apps[0]->getAppName(), "Gems");
         }},
        {"settings that parse are installed",
         5,
         "{\"maxInstalledFriends\": 7}",
         Kind::Other,
         {"L.onReceivedGameSettings(\"{\"maxInstalledFriends\": 7}\")"},
         [](BaseLayerStage&, ProbeLayer*) {
             // The loop removes the settings before each row, so the 7 must come from this
             // payload. The row with unparsable text relies on the same reset when it expects the
             // settings to be null still.
             EXPECT_EQ(GameBaseLayer::getGameSettings().getMaxInstalledFriends(), 7);
         }},
        {"settings with saga packages fill the saga's package list",
         5,
         "{\"sagaPackages\": [{\"status\": 1, \"amount\": 50, \"packageName\": \"gold_50\"}]}",
         Kind::Other,
         {"L.onReceivedGameSettings(\"{\"sagaPackages\": [{\"status\": 1, \"amount\": 50, "
          "\"packageName\": \"gold_50\"}]}\")"},
         [](BaseLayerStage&, ProbeLayer*) {
             const auto& items = frame::cloud::ShopCatalogue::shared().listBZInAppItems;
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0]->getPackageName(), "gold_50");
         },
         [](BaseLayerStage&, ProbeLayer*) {
             // The package list is shared and not reset by the loop, so the row empties it itself.
             // Without this, entries left from elsewhere would spoil the count of one.
             frame::cloud::ShopCatalogue::shared().listBZInAppItems.clear();
         }},
        {"settings that do not parse change nothing",
         5,
         "{oops",
         Kind::Other,
         {"L.onReceivedGameSettings(\"{oops\")"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_EQ(GameBaseLayer::gameSettings, nullptr); }},
        {"video ready",
         11,
         nullptr,
         Kind::Other,
         {"L.onReadyShowRewardedVideo"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_TRUE(GlobalConstant::isRewardedVideoReady); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isRewardedVideoReady = false; }},
        {"video not ready",
         12,
         nullptr,
         Kind::Other,
         {"L.onNotReadyShowRewardedVideo"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_FALSE(GlobalConstant::isRewardedVideoReady); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isRewardedVideoReady = true; }},
        {"video reward amount", 13, "5", Kind::Other, {"L.onReceivedRewardWatchVideo(\"5\")"}},
        {"game request sent",
         21,
         "{\"requestId\": \"r\"}",
         Kind::Other,
         {"L.onSuccessSendGameRequest(\"{\"requestId\": \"r\"}\")"}},
        {"push token without payload does nothing", 23, nullptr, Kind::Other, {}},
        {"push token goes to the cloud",
         23,
         "tok",
         Kind::Other,
         {"L.onReceivedRemoteToken(\"tok\")"},
         [](BaseLayerStage& s, ProbeLayer*) {
             // The device id comes from the record that this row's prepare step installs. Only the
             // newest request is examined.
             EXPECT_EQ(s.sentRequests().back(), "/updateRemoteToken(tok, dev-1)");
             // The loop does not reset the device record, so the row removes it here. Otherwise
             // later rows would run with a record installed, and the banner ratio rows would write
             // into it.
             GameBaseLayer::setDeviceInfo(nullptr);
         },
         [](BaseLayerStage&, ProbeLayer*) {
             CommonFunction::updateDeviceInfo("{\"UID\": \"dev-1\"}");
         }},
        {"game services login",
         24,
         nullptr,
         Kind::Other,
         {"L.onSuccessAuthenticatePlayer"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_TRUE(GlobalConstant::isAuthenticatePlayer); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isAuthenticatePlayer = false; }},
        {"store prices", 31, "[]", Kind::Other, {"L.onSuccessGetInAppInfo(\"[]\")"}},
        {"store prices failed closes the indicator",
         32,
         nullptr,
         Kind::Other,
         {"L.onFailGetInAppInfo"},
         [](BaseLayerStage&, ProbeLayer* l) {
             // The prepare step opens the indicator, so finding none here means that the event
             // closed it.
             EXPECT_EQ(l->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);
         },
         [](BaseLayerStage&, ProbeLayer* l) { l->showLoadingIndicator(); }},
        {"purchase on the current layer is credited",
         34,
         "pkg",
         Kind::Other,
         {"L.onSuccessBuyInApp(\"pkg\")", "purse.total(400)", "purse.save"}},
        {"purchase failure shows the host's message",
         35,
         "boom",
         Kind::Other,
         {"L.onFailBuyInApp(\"boom\")"},
         [](BaseLayerStage&, ProbeLayer* l) { expectBox(l, "Error", "boom"); }},
        {"my profile goes to the account",
         105,
         "{me}",
         Kind::Other,
         {"L.onReceivedMyFacebookInfo(\"{me}\")", "facebook.setMeInfo(\"{me}\")"}},
        {"my avatar without my profile is dropped", 106, nullptr, Kind::Other, {}},
        {"my avatar with my profile",
         106,
         nullptr,
         Kind::Other,
         {"L.onReceivedMyFacebookAvatar(\"me\")"},
         nullptr,
         [](BaseLayerStage& s, ProbeLayer*) {
             // The loop resets the signed-in user, so the row has to supply one. The row before it
             // sends the same event without a user and expects it to be dropped.
             s.facebook->me = basetest::FakeUser{"me", ""};
         }},
        {"a known friend",
         107,
         "f1",
         Kind::Other,
         {"L.onReceveidFriendInfo(\"f1\")"},
         nullptr,
         knowFriend},
        {"an unknown friend is dropped", 107, "nobody", Kind::Other, {}, nullptr, knowFriend},
        {"a friend event without an id is dropped",
         107,
         nullptr,
         Kind::Other,
         {},
         nullptr,
         knowFriend},
        {"a friend's avatar",
         108,
         "f1",
         Kind::Other,
         {"L.onReceveidFriendAvatar(\"f1\")"},
         nullptr,
         knowFriend},
        {"a friend's level",
         110,
         "f1",
         Kind::Other,
         {"L.onReceveidFriendLevel(\"f1\")"},
         nullptr,
         knowFriend},
        {"an invitable friend",
         128,
         "f1",
         Kind::Other,
         {"L.onReceivedInvitableFriendInfo(\"f1\")"},
         nullptr,
         knowFriend},
        {"cloud login asks for the player record",
         111,
         nullptr,
         Kind::Other,
         {"L.onParseCloudAuthenticated"},
         [](BaseLayerStage& s, ProbeLayer*) {
             // The host's recorded calls are cleared after the layer is added and before the
             // event, so a count of one belongs to this event.
             EXPECT_EQ(s.host->callsTo("synchronizeGameInfo").size(), 1u);
         }},
        {"player record",
         113,
         "{rec}",
         Kind::Other,
         {"saga.gameData(\"{rec}\")", "L.onParseGetGameInfoSuccess"}},
        {"synchronised record", 116, "{rec}", Kind::Other, {"saga.gameData(\"{rec}\")"}},
        {"load-other-player question on the map",
         117,
         "other player?",
         Kind::SagaLevelMap,
         {"L.showAskForLoadOtherPlayerData(\"other player?\")"},
         [](BaseLayerStage&, ProbeLayer* l) {
             expectBox(l, "LOAD OTHER PLAYER", "other player?");
         }},
        {"load-other-player question elsewhere is ignored",
         117,
         "other player?",
         Kind::Other,
         {},
         expectNoBox},
        {"sign-up question in the play scene",
         118,
         "sign up?",
         Kind::SagaPlayScene,
         {"L.showAskForSignUpNewPlayerWithFacebook(\"sign up?\")"},
         [](BaseLayerStage&, ProbeLayer* l) { expectBox(l, "LOAD OTHER PLAYER", "sign up?"); }},
        {"sign-up question in an add-gold popup is ignored",
         118,
         "sign up?",
         Kind::SagaAddGold,
         {},
         expectNoBox},
        {"a friend score record that parses",
         119,
         "{score}",
         Kind::Other,
         {"L.onReceivedFriendScores(\"{score}\")"}},
        {"a friend score record that does not parse", 119, "score", Kind::Other, {}},
        {"inbox message without payload",
         120,
         nullptr,
         Kind::Other,
         {"saga.addMessage(null)", "L.onAddInboxMessage(null)"}},
        {"inbox message",
         120,
         "{m}",
         Kind::Other,
         {"saga.addMessage(\"{m}\")", "L.onAddInboxMessage(\"message\")"}},
        {"lives accepted on the map",
         122,
         "2",
         Kind::SagaLevelMap,
         {"L.onAcceptToReceiveALife(\"2\")"}},
        {"zero lives are dropped", 122, "0", Kind::SagaLevelMap, {}},
        {"non-numeric lives are dropped", 122, "2x", Kind::SagaLevelMap, {}},
        {"lives without payload are dropped", 122, nullptr, Kind::SagaLevelMap, {}},
        {"lives off the map are dropped", 122, "2", Kind::Other, {}},
        {"gold balance after a payment",
         123,
         "1500",
         Kind::Other,
         {"saga.gold(1500)", "L.onConsumeGemSuccessed"}},
        {"the largest balance that fits",
         123,
         "4294967295",
         Kind::Other,
         {"saga.gold(4294967295)", "L.onConsumeGemSuccessed"}},
        {"a balance with a letter leaves the gold",
         123,
         "12a",
         Kind::Other,
         {"L.onConsumeGemSuccessed"}},
        {"a balance past 32 bits leaves the gold",
         123,
         "4294967296",
         Kind::Other,
         {"L.onConsumeGemSuccessed"}},
        {"a negative balance leaves the gold", 123, "-5", Kind::Other, {"L.onConsumeGemSuccessed"}},
        {"an empty balance leaves the gold", 123, "", Kind::Other, {"L.onConsumeGemSuccessed"}},
        {"no balance leaves the gold", 123, nullptr, Kind::Other, {"L.onConsumeGemSuccessed"}},
        {"payment failed",
         124,
         nullptr,
         Kind::Other,
         {std::string("L.onConsumeGemFailed(\"") + FAILED_GEM + "\")"}},
        {"gold balance after a purchase",
         125,
         "99",
         Kind::Other,
         {"saga.gold(99)", "L.onPurchaseSucceed"},
         expectNoBox},
        {"purchase on the add-gold popup congratulates",
         125,
         "99",
         Kind::SagaAddGold,
         {"saga.gold(99)", "L.onPurchaseSucceed"},
         [](BaseLayerStage&, ProbeLayer* l) {
             // The same event on an Other layer, one row up, stores the gold and calls the handler
             // but opens no box. The kind of layer decides only about the box.
             expectBox(l, "CONGRATUATION!", "PURCHASE SUCCEED");
         }},
        {"a purchase balance that is not a number leaves the gold",
         125,
         "lots",
         Kind::Other,
         {"L.onPurchaseSucceed"}},
        {"purchase failed on the add-gold popup",
         126,
         nullptr,
         Kind::SagaAddGold,
         {},
         [](BaseLayerStage&, ProbeLayer* l) { expectBox(l, "Error", "PURCHASE FAILED"); }},
        {"purchase failed elsewhere is ignored", 126, nullptr, Kind::Other, {}, expectNoBox},
        {"energy refilled", 127, nullptr, Kind::Other, {"L.onRefillAnEnergy"}},
        {"a banner from the host",
         129,
         nullptr,
         Kind::Other,
         {"L.onSuccessReceivedAds"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_TRUE(GlobalConstant::isReceivedBanner); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isReceivedBanner = false; }},
        {"the library's banner switch keeps the flag",
         129,
         "1",
         Kind::Other,
         {"L.onSuccessReceivedAds"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_FALSE(GlobalConstant::isReceivedBanner); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isReceivedBanner = false; }},
        {"a banner failure from the host",
         130,
         nullptr,
         Kind::Other,
         {"L.onFailReceivedAds"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_FALSE(GlobalConstant::isReceivedBanner); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isReceivedBanner = true; }},
        {"the library's banner failure keeps the flag",
         130,
         "1",
         Kind::Other,
         {"L.onFailReceivedAds"},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_TRUE(GlobalConstant::isReceivedBanner); },
         [](BaseLayerStage&, ProbeLayer*) { GlobalConstant::isReceivedBanner = true; }},
        {"invitable page",
         132,
         "page",
         Kind::Other,
         {"L.onReceivedNextQueryInvitableFBFriends(\"page\")", "facebook.invitablePage(\"page\")"}},
        {"invitable list finished", 134, nullptr, Kind::Other, {"L.onFinishGetInvitableFBFriends"}},
        {"push notification shows its banner",
         200,
         "{\"body\": \"hello\"}",
         Kind::Other,
         {"L.onReceivedPushNotification(\"{\"body\": \"hello\"}\")"},
         [](BaseLayerStage&, ProbeLayer* l) {
             PushMessageLayer* banner = nullptr;
             // The banner is searched for by type among the layer's children, and the ASSERT below
             // keeps a missing banner from being dereferenced by the checks that follow it.
             for (engine::Node* child : l->getChildren())
                 if (auto* found = dynamic_cast<PushMessageLayer*>(child)) banner = found;
             ASSERT_NE(banner, nullptr);
             EXPECT_EQ(banner->getLocalZOrder(), GameBaseLayer::Z_ORDER_POPUP);
             EXPECT_EQ(banner->getMessageLabel()->getString(), "hello");
         }},
        {"push notification that does not parse shows nothing",
         200,
         "hello",
         Kind::Other,
         {"L.onReceivedPushNotification(\"hello\")"},
         [](BaseLayerStage&, ProbeLayer* l) { EXPECT_EQ(l->getChildrenCount(), 0u); }},
        {"banner ratio 125 is one eighth of the height",
         201,
         "125",
         Kind::Other,
         {},
         [](BaseLayerStage&, ProbeLayer*) {
             // The payload counts thousandths of the screen height: 125 means 0.125, and 0.125 *
             // 568 = 71. The loop sets the height to 9 beforehand, which is what the rows with 0
             // and 12.5 expect to find unchanged.
             EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 71.0f);
         }},
        {"banner ratio 0 changes nothing",
         201,
         "0",
         Kind::Other,
         {},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 9.0f); }},
        {"banner ratio that is not a number changes nothing",
         201,
         "12.5",
         Kind::Other,
         {},
         [](BaseLayerStage&, ProbeLayer*) { EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 9.0f); }},
        {"an unassigned value is ignored", 17, "x", Kind::Other, {}},
    };
    BaseLayerStage s;
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh layer of its own kind under the same name, which is why the
        // expected handler lines all start with L.
        ProbeLayer* layer = s.addLayer("L", c.kind);
        s.facebook->me.reset();
        s.facebook->friends.clear();
        // Must come after the layer is added, because a layer that enters may ask the host for the
        // remote configuration, and that call would otherwise be counted in the row.
        s.host->clear();
        GameBaseLayer::setGameSettings(nullptr);
        GlobalConstant::lastSuccessGetRemoteConfig = 0;
        GlobalConstant::bannerHeight = 9;
        // Runs after the common resets so that a row can override them. The rows about flags use
        // it to set the opposite of the expected value, or the value that must survive, so that
        // the check cannot pass by chance.
        if (c.prepare) c.prepare(s, layer);
        // Drops the lines written when the layer entered and by the prepare step, leaving only
        // what the event causes.
        s.journal.clear();
        send(c.id, c.payload);
        EXPECT_EQ(s.journal, c.journal);
        if (c.check) c.check(s, layer);
        layer->removeFromParent();
        // Gives the engine a tick to finish the removal before the next row adds its layer. An old
        // layer that was still alive would journal broadcast events too and double the lines.
        s.driver().step();
    }
}

// An arriving picture is matched by its address with the signed-in user and the friends, and the
// match is announced as a further event. Each layer that hears of the picture makes that
// announcement itself, and each announcement reaches all living layers.
TEST(GameBaseLayerEvents, AnArrivedPictureIsAnnouncedForMyAvatarAndAFriendsOnEveryLivingLayer) {
    BaseLayerStage s;
    s.addLayer("A");
    s.addLayer("B");
    s.facebook->me = basetest::FakeUser{"me", "http://127.0.0.1/me.png"};
    s.facebook->friends["f1"] = {"f1", "http://127.0.0.1/f1.png"};
    engine::PixelBuffer pixels;
    // A 2 by 2 picture at four bytes per pixel needs 2 * 2 * 4 = 16 bytes, which is the size
    // assigned on the next line.
    pixels.width = pixels.height = 2;
    pixels.rgba.assign(16, 255);
    s.journal.clear();

    CommonFunction::PushImageData(engine::Image::createWithPixels(pixels),
                                  "http://127.0.0.1/f1.png");
    EXPECT_NE(s.director()->getTextureCache()->getTextureForKey("http://127.0.0.1/f1.png"),
              nullptr);
    // The announcement is broadcast from inside the layer's own load handler, so it nests: A's
    // load line is followed by the friend line for A and B before B's load line appears. Two
    // layers make two announcements to two listeners, four friend lines in all.
    EXPECT_EQ(s.journal, (Lines{
                             "A.onSuccessLoadImage(\"http://127.0.0.1/f1.png\")",
                             "A.onReceveidFriendAvatar(\"f1\")",
                             "B.onReceveidFriendAvatar(\"f1\")",
                             "B.onSuccessLoadImage(\"http://127.0.0.1/f1.png\")",
                             "A.onReceveidFriendAvatar(\"f1\")",
                             "B.onReceveidFriendAvatar(\"f1\")",
                         }));

    s.journal.clear();
    CommonFunction::PushImageData(engine::Image::createWithPixels(pixels),
                                  "http://127.0.0.1/me.png");
    // Counts per layer and not the order: two living layers announce once each, and each layer
    // hears both.
    EXPECT_EQ(s.linesOf("A.onReceivedMyFacebookAvatar").size(), 2u)
        << "one announcement per living layer";
    EXPECT_EQ(s.linesOf("B.onReceivedMyFacebookAvatar").size(), 2u);

    s.journal.clear();
    // A null picture stands for a failed download. Each layer gets the failure line, and no avatar
    // is announced because there is nothing to show.
    CommonFunction::PushImageData(nullptr, "http://127.0.0.1/broken.png");
    EXPECT_EQ(s.journal, (Lines{"A.onFailLoadImage(\"http://127.0.0.1/broken.png\")",
                                "B.onFailLoadImage(\"http://127.0.0.1/broken.png\")"}));
}

// ---- Popups ----------------------------------------------------------------------------

TEST(GameBaseLayerPopups, AMessageBoxReplacesTheIndicatorAndAnEarlierBox) {
    BaseLayerStage s;
    ProbeLayer* layer = s.addLayer("A");
    layer->showLoadingIndicator();
    // ASSERT is needed here because the next check dereferences the same lookup.
    ASSERT_NE(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);
    EXPECT_EQ(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR)->getLocalZOrder(),
              GameBaseLayer::Z_ORDER_POPUP);

    // The first box takes the place of the indicator and the second takes the place of the first,
    // so one layer shows one of them at a time.
    layer->showPopUpMessage("First", "one");
    layer->showPopUpMessage("Second", "two");
    EXPECT_EQ(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);
    std::size_t boxes = 0;
    // Counts the children by hand, since a lookup by tag returns a single match and would not
    // reveal a second box. Each comparison adds 0 or 1.
    for (engine::Node* child : layer->getChildren())
        boxes += child->getTag() == GameBaseLayer::TAG_MESSAGE_BOX;
    EXPECT_EQ(boxes, 1u);
    expectBox(layer, "Second", "two");
    EXPECT_EQ(messageBoxOf(layer)->getLocalZOrder(), GameBaseLayer::Z_ORDER_POPUP);
}

TEST(GameBaseLayerPopups, TheLoadingIndicatorTimesOutIntoTheNetworkErrorBox) {
    BaseLayerStage s;
    ProbeLayer* layer = s.addLayer("A");
    layer->showLoadingIndicator();
    // Checks both sides of the limit: half a second before it the indicator is still there and no
    // box is open. The one second added below ends half a second past it, when the indicator must
    // be gone and the error box open.
    s.driver().advance(LoadingIndicatorLayer::DEFAULT_TIMEOUT - 0.5);
    EXPECT_NE(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);
    EXPECT_EQ(messageBoxOf(layer), nullptr);

    s.driver().advance(1);
    EXPECT_EQ(layer->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR), nullptr);
    expectBox(layer, "Network Error",
              "Lost Connection, please check your network and try again later.");
}

TEST(GameBaseLayerPopups, AToastSitsAtZOrderSixForTwoSeconds) {
    BaseLayerStage s;
    ProbeLayer* layer = s.addLayer("A");
    layer->showToasMessage("saved");
    // ASSERT protects the access to the first child. The layer had no children before, so that
    // child is the toast.
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* toast = dynamic_cast<engine::Label*>(layer->getChildren().at(0));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getString(), "saved");
    EXPECT_EQ(toast->getLocalZOrder(), GameBaseLayer::Z_ORDER_TOAST);
    // The toast is centred: (160, 284) is the middle of a stage 320 wide and 568 high.
    EXPECT_EQ(toast->getPosition(), engine::Vec2(160, 284));
    // The toast is still present 0.1 seconds before its time is up, and the next 0.2 seconds carry
    // it 0.1 past the end.
    s.driver().advance(GameBaseLayer::TOAST_SECONDS - 0.1);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    s.driver().advance(0.2);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST(GameBaseLayerPopups, CloseLayerRemovesTheLayerOnTheNextTick) {
    BaseLayerStage s;
    ProbeLayer* layer = s.addLayer("A");
    layer->closeLayer(true);
    // Closing is deferred: the layer keeps its parent until the next step, so code that calls
    // closeLayer can finish while its layer is still on the scene.
    EXPECT_EQ(layer->getParent(), s.stage.scene);
    s.driver().step();
    EXPECT_EQ(s.stage.scene->getChildrenCount(), 0u);
}

TEST(GameBaseLayerPopups, TheForceUpdateBoxOpensItsLink) {
    BaseLayerStage s;
    ProbeLayer* layer = s.addLayer("A");
    layer->showForceUpdateMessage("", "https://store.test/app");
    MessageBoxLayer* box = messageBoxOf(layer);
    // expectBox copes with a missing box, so it can stand before the ASSERT. The button checks
    // after that dereference the pointer and need the guard.
    expectBox(layer, "Update New Version", "You need update latest version to continue.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOkButton()->getTitleText(), "Download");
    // The tap is sent only after the entrance time has passed, so that the button is in its final
    // place when its centre is worked out.
    s.driver().advance(MessageBoxLayer::ENTRANCE_SECONDS);
    s.driver().tap(centreOf(box->getOkButton()));
    s.driver().step();
    const auto calls = s.host->callsTo("openURL");
    // ASSERT guards the index below. One tap has to open the link exactly once, with the address
    // as the only argument.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<RecordingHostBridge::Value>{
                                 std::optional<std::string>("https://store.test/app")}));
}

TEST(GameBaseLayerPopups, AgreeingToTheCloudQuestionsSwitchesToTheSagaLoadingScene) {
    struct AgreeCase {
        int id;
        Lines journal;
        std::size_t signUps;
    };
    // The two questions lead to the same scene and both keep the login. They differ in the second
    // argument of the loading scene and in the sign-up call to the host, which only the second
    // question may make.
    const AgreeCase cases[] = {
        {EVENT_ASK_LOAD_OTHER_PLAYER_DATA, {"saga.loadingScene(1, 0)", "saga.keepLogin(true)"}, 0},
        {EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK,
         {"saga.loadingScene(1, 1)", "saga.keepLogin(true)"},
         1},
    };
    for (const AgreeCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A new stage for each case, because a case ends with another scene running and with
        // changed counts of host calls.
        BaseLayerStage s;
        // The layer has to be of a kind that accepts the question; on a layer of kind Other the
        // load question is ignored and there would be no box to tap.
        ProbeLayer* map = s.addLayer("Map", Kind::SagaLevelMap);
        send(c.id, "question");
        MessageBoxLayer* box = messageBoxOf(map);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getOkButton()->getTitleText(), "AGREE");
        ASSERT_NE(box->getCancelButton(), nullptr);
        EXPECT_EQ(box->getCancelButton()->getTitleText(), "NO");
        s.driver().advance(MessageBoxLayer::ENTRANCE_SECONDS);
        // Clears what the question itself wrote, so the saga lines compared below come from the
        // tap on AGREE.
        s.journal.clear();
        s.driver().tap(centreOf(box->getOkButton()));
        s.driver().step();
        EXPECT_EQ(s.linesOf("saga."), c.journal);
        EXPECT_EQ(s.host->callsTo("signUpNewAccountForCurrentFacebookUser").size(), c.signUps);
        // The loading scene and the login call are journaled right after the tap, but the scene
        // becomes the running one only when the fade is over. The extra 0.05 seconds carries the
        // clock past its end.
        s.driver().advance(GameBaseLayer::AGREE_FADE_SECONDS + 0.05);
        EXPECT_EQ(s.director()->getRunningScene(), s.saga->loadingScene);
    }
}

// ---- Remote configuration and the device record ----------------------------------------

TEST(GameBaseLayerConfig, ALayerAsksForTheRemoteConfigurationOnlyWhenItIsDue) {
    BaseLayerStage s;
    // With 0 as the time of the last success, the configuration is long overdue, so the first
    // layer has to ask for it.
    GlobalConstant::lastSuccessGetRemoteConfig = 0;
    s.addLayer("A");
    EXPECT_EQ(s.host->callsTo("requestRemoteConfig").size(), 1u);

    // This event stamps the time of the last success. Counted from it, layer B arrives 60 seconds
    // before the interval ends and must not ask; another 120 seconds puts layer C 60 seconds past
    // the end, so it asks. The counts are totals, hence 1, 1 and 2.
    send(EVENT_RECEIVED_PROMOTION_APPS, "{}");
    s.driver().clock().advanceSeconds(GlobalConstant::SCHEDULE_RELOAD_REMOTE_CONFIG - 60);
    s.addLayer("B");
    EXPECT_EQ(s.host->callsTo("requestRemoteConfig").size(), 1u);
    s.driver().clock().advanceSeconds(120);
    s.addLayer("C");
    EXPECT_EQ(s.host->callsTo("requestRemoteConfig").size(), 2u);
}

// Reads the token back through the record's own JSON. A parse failure is reported with EXPECT
// because ASSERT cannot be used in a function that returns a value. A missing token comes back as
// an empty string and so fails the caller's comparison.
std::string tokenOf(const DeviceInfo& info) {
    Json::Value root;
    EXPECT_TRUE(frame::json::parse(info.getJSONRemoteTokenInfo(), root));
    return root["token"].asString();
}

TEST(GameBaseLayerDevice, TheHostsRecordIsInstalledAndSetsTheBannerHeight) {
    BaseLayerStage s;
    GlobalConstant::bannerHeight = 9;
    CommonFunction::updateDeviceInfo(
        "{\"UID\": \"device-1\", \"bannerRatio\": 0.125, \"token\": \"t-1\"}");
    ASSERT_NE(GameBaseLayer::deviceInfo, nullptr);
    EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), "device-1");
    // 0.125 of the 568 high screen is 71. The value 9 set at the start shows that the record
    // changed the height.
    EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 71.0f);
    EXPECT_TRUE(s.driver().hasLogLine("GlobalConstant::bannerHeight = 71.0"));
    EXPECT_EQ(s.driver().countLogLines("t-1"), 0u) << "the token is never logged";

    // Not a record: the old one stays.
    for (const char* bad : {"{broken", "[1, 2]", "\"text\"", static_cast<const char*>(nullptr)}) {
        // The list holds broken JSON, an array, a plain string and a null pointer. Two of these
        // parse correctly, so a successful parse is not enough: the root must also be an object.
        CommonFunction::updateDeviceInfo(bad);
        ASSERT_NE(GameBaseLayer::deviceInfo, nullptr);
        EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), "device-1");
    }

    // A later record changes only what it carries: a token-only update keeps the device id,
    // and another device id is logged and not taken, since the saves are bound to the first.
    CommonFunction::updateDeviceInfo("{\"token\": \"t-2\"}");
    EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), "device-1");
    EXPECT_EQ(tokenOf(*GameBaseLayer::deviceInfo), "t-2");
    // Covers two refusals in one record: the different device id is not taken, and a null token
    // counts as not carried, so t-2 stays.
    CommonFunction::updateDeviceInfo("{\"UID\": \"device-2\", \"token\": null}");
    EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), "device-1");
    EXPECT_TRUE(
        s.driver().hasLogLine("CommonFunction::updateDeviceInfo: the record names another"));
    EXPECT_FLOAT_EQ(GameBaseLayer::deviceInfo->getBannerRatio(), 0.125f);
    EXPECT_EQ(tokenOf(*GameBaseLayer::deviceInfo), "t-2");
    EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 71.0f)
        << "a record without a ratio leaves the height";
}

TEST(GameBaseLayerDevice, ATokenAndABannerRatioBeforeTheRecordAreKeptForIt) {
    BaseLayerStage s;
    s.addLayer("A");
    GlobalConstant::bannerHeight = 9;
    // No record exists yet, so the token and the ratio have to be kept until one arrives.
    send(EVENT_RECEIVED_REMOTE_TOKEN, "early-token");
    send(EVENT_UPDATE_BANNER_RATIO, "250");
    EXPECT_EQ(GameBaseLayer::deviceInfo, nullptr);
    // 250 thousandths of 568 is 142. The height is global and not part of the record, so it can
    // change at once while the ratio waits.
    EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 142.0f)
        << "the height does not wait for the record";

    CommonFunction::updateDeviceInfo("{\"UID\": \"device-1\"}");
    ASSERT_NE(GameBaseLayer::deviceInfo, nullptr);
    // The record carries only a device id, so its token and ratio must be the kept ones.
    EXPECT_EQ(tokenOf(*GameBaseLayer::deviceInfo), "early-token");
    EXPECT_FLOAT_EQ(GameBaseLayer::deviceInfo->getBannerRatio(), 0.25f);

    // What was kept is used once: the host's own token and ratio win over it.
    GameBaseLayer::setDeviceInfo(nullptr);
    // With the record removed, both values are kept a second time. The record that follows brings
    // its own token and ratio, and those must take precedence over the kept ones.
    send(EVENT_RECEIVED_REMOTE_TOKEN, "early-token");
    send(EVENT_UPDATE_BANNER_RATIO, "250");
    CommonFunction::updateDeviceInfo(
        "{\"UID\": \"device-1\", \"token\": \"host-token\", \"bannerRatio\": 0.1}");
    EXPECT_EQ(tokenOf(*GameBaseLayer::deviceInfo), "host-token");
    EXPECT_FLOAT_EQ(GameBaseLayer::deviceInfo->getBannerRatio(), 0.1f);
    // 0.1 * 568 = 56.8, so the height follows the host's ratio and no longer the 142 set by the
    // earlier event.
    EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 56.8f);

    // With a record, the token and the ratio go straight into it.
    send(EVENT_RECEIVED_REMOTE_TOKEN, "new-token");
    send(EVENT_UPDATE_BANNER_RATIO, "125");
    EXPECT_EQ(tokenOf(*GameBaseLayer::deviceInfo), "new-token");
    EXPECT_FLOAT_EQ(GameBaseLayer::deviceInfo->getBannerRatio(), 0.125f);
    // The three tokens sent in this test all end in the same suffix, so one search of the log
    // covers them all.
    EXPECT_EQ(s.driver().countLogLines("-token"), 0u) << "tokens are never logged";
}

}  // namespace
