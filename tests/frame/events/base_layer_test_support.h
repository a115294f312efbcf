#pragma once
// A stage for base-layer tests: the popups' pictures in a temporary folder, a recording host,
// an HTTP transport that records the cloud requests sent and answers none of them, recording
// stand-ins for what later code installs behind the base layer (Facebook account, saga
// progress, the classic purse), a few store packages, and probe layers that
// write every handler call they receive into one journal.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/network/fake_transport.h"
#include "engine/network/http_client.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/events/device_info.h"
#include "frame/events/facebook_account_state.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/recording_host_bridge.h"
#include "frame/storage/game_settings.h"
#include "frame/storage/json_access.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/loading_indicator_layer.h"
#include "frame/ui/message_box_layer.h"
#include "tests/frame/ui/ui_test_support.h"

namespace basetest {

using Journal = std::vector<std::string>;

// Keeps a null pointer distinguishable from an empty string: null gives the bare word null, while
// an empty string gives a pair of quotes. It also keeps std::string from being built from a null
// pointer.
inline std::string show(const char* text) {
    return text ? std::string("\"") + text + "\"" : std::string("null");
}

// Stands in for a Facebook user record, whose type the base layer only passes along: the
// fakes below hand out pointers to these, and the probes read them back.
struct FakeUser {
    std::string id;
    std::string avatarLink;
};
// The result is only a disguised FakeUser pointer. It may be passed around and turned back with
// asUser, but reading it as a real FacebookUserInfo would be undefined behaviour.
inline FacebookUserInfo* asInfo(FakeUser* user) {
    return reinterpret_cast<FacebookUserInfo*>(user);
}
// Valid only for pointers that came from asInfo.
inline FakeUser* asUser(FacebookUserInfo* info) {
    return reinterpret_cast<FakeUser*>(info);
}

// Journals each change and each save separately, so a test can see that the total was set before
// it was saved.
class RecordingPurse : public frame::cloud::ClassicCoinPurse {
public:
    explicit RecordingPurse(Journal& journal) : _journal(journal) {}
    int getTotalCoin() const override { return coins; }
    void setTotalCoin(int value) override {
        coins = value;
        _journal.push_back("purse.total(" + std::to_string(value) + ")");
    }
    void saveTotalCoin() override { _journal.push_back("purse.save"); }

    // Tests can set a starting balance here directly, which leaves no line in the journal.
    int coins = 0;

private:
    // Held by reference, so the journal must outlive the purse.
    Journal& _journal;
};

// Answers lookups from the two public members me and friends, which the test fills in, and
// journals the calls that would change state. Lookups leave no line.
class FakeFacebook : public FacebookAccountState {
public:
    explicit FakeFacebook(Journal& journal) : _journal(journal) {}
    void setMeInfo(const char* json) override {
        _journal.push_back("facebook.setMeInfo(" + show(json) + ")");
    }
    // Points into the optional itself, so the record is lost once me is reset. Without a user the
    // answer is null.
    FacebookUserInfo* getMeInfo() override { return me ? asInfo(&*me) : nullptr; }
    std::string getMyFacebookId() override { return me ? me->id : ""; }
    bool isMyAvatarLink(const char* url) override { return me && url && me->avatarLink == url; }
    FacebookUserInfo* getFriendInfo(const char* id) override {
        // A null id goes straight to the not-found result, because looking it up would build a
        // std::string from a null pointer. Pointers to map elements stay valid while other friends
        // are added or removed.
        auto found = id ? friends.find(id) : friends.end();
        return found == friends.end() ? nullptr : asInfo(&found->second);
    }
    std::string getFriendIdByAvatarLink(const char* url) override {
        // Walks the friends in the order of their ids, so if two share an avatar link the smaller
        // id is returned. A null link matches nobody, and no match gives an empty string.
        for (auto& [id, user] : friends)
            if (url && user.avatarLink == url) return id;
        return {};
    }
    FacebookUserInfo* updateCurrentLevelOfFriend(const char* id, int level, int chapter) override {
        _journal.push_back("facebook.friendLevel(" + show(id) + ", " + std::to_string(level) +
                           ", " + std::to_string(chapter) + ")");
        // Only the arguments are recorded; the friend's record is not touched, and the caller gets
        // the answer for no friend.
        return nullptr;
    }
    void onReceivedNextQueryInstalledFBFriends(const char* page) override {
        _journal.push_back("facebook.installedPage(" + show(page) + ")");
    }
    void onReceivedNextQueryInvitableFBFriends(const char* page) override {
        _journal.push_back("facebook.invitablePage(" + show(page) + ")");
    }
    // Records whose text starts with '{' parse.
    void withFriendScoreRecord(const char* json,
                               const std::function<void(FacebookUserInfo*)>& use) override {
        // Text that is null, empty or starts with anything but a brace counts as unreadable, and
        // the callback is then not called at all.
        if (!json || json[0] != '{') return;
        // The whole JSON text becomes the id, so a probe that notes the id shows which record it
        // was given. The record lives on the stack and must not be kept after the callback
        // returns.
        FakeUser record{json, ""};
        use(asInfo(&record));
    }

    // Empty means nobody is logged in: the info is then null, the id empty, and no link is
    // recognised as the user's own.
    std::optional<FakeUser> me;
    std::map<std::string, FakeUser> friends;

private:
    Journal& _journal;
};

// Journals every request made to the saga side and does none of the work, apart from creating an
// empty scene when a loading scene is asked for.
class RecordingSaga : public SagaProgress {
public:
    explicit RecordingSaga(Journal& journal) : _journal(journal) {}
    void synchronizeGameData(const char* json) override {
        _journal.push_back("saga.gameData(" + show(json) + ")");
    }
    void synchronizeGoldInfo(unsigned int gold) override {
        _journal.push_back("saga.gold(" + std::to_string(gold) + ")");
    }
    Buzzaria::MessageInfo* addMessageInfo(const char* json) override {
        _journal.push_back("saga.addMessage(" + show(json) + ")");
        // Hands out the address of a dummy int, enough for a caller that only checks for null or
        // passes the pointer on. Nothing may read it as a MessageInfo. A null text gives a null
        // message, so that path can be tested as well.
        return json ? reinterpret_cast<Buzzaria::MessageInfo*>(&_message) : nullptr;
    }
    void checkForUpdateInstalledFriends() override { _journal.push_back("saga.installedFriends"); }
    void setIsKeepFacebookLogin(bool keep) override {
        _journal.push_back(std::string("saga.keepLogin(") + (keep ? "true" : "false") + ")");
    }
    engine::Scene* createLoadingScene(bool logOutFirst, bool newAccount) override {
        // The flags are written as 1 or 0, logOutFirst before newAccount, so logging out without a
        // new account reads saga.loadingScene(1, 0).
        _journal.push_back(std::string("saga.loadingScene(") + (logOutFirst ? "1" : "0") + ", " +
                           (newAccount ? "1" : "0") + ")");
        loadingScene = engine::Scene::create();
        return loadingScene;
    }

    // The scene most recently created above, null until then, so a test can compare it with the
    // one the director shows.
    engine::Scene* loadingScene = nullptr;

private:
    Journal& _journal;
    int _message = 0;
};

// Writes "<name>.<handler>(<argument>)" for the handlers the tests look at, then runs the
// base layer's own handling.
class ProbeLayer : public GameBaseLayer {
public:
    static ProbeLayer* create(const std::string& name, Journal* journal,
                              LayerKind kind = LayerKind::Other) {
        // Name, journal and kind are set before init runs, so that a handler reached during init
        // could already write its line. The journal is not owned and must outlive the layer.
        return engine::createWith<ProbeLayer>([&](ProbeLayer* layer) {
            layer->name = name;
            layer->_journal = journal;
            layer->setLayerKind(kind);
            return layer->init();
        });
    }

    void onEnter() override {
        // Noted before the base class runs, so this line comes ahead of whatever the base handling
        // causes.
        note("enter");
        GameBaseLayer::onEnter();
        // Sent only after the base onEnter has finished. A layer called a sends the text "a
        // entered". The temporary string lives until the call returns, so a receiver that needs
        // the text later must copy it.
        if (sendOnEnter)
            CommonFunction::SendBroadCastGameEvent(sendOnEnter, (name + " entered").c_str());
    }
    void onEnterTransitionDidFinish() override {
        note("enterFinished");
        GameBaseLayer::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStarted");
        GameBaseLayer::onExitTransitionDidStart();
    }

    // Notes the call and stops there; the base handler does not run. The same goes for every
    // override below whose body is just a note, while the others pass the call on to GameBaseLayer
    // after noting it.
    void onReceivedGameData(const char* p) override { note("onReceivedGameData", p); }
    void onReceivedGameSettings(const char* p) override {
        note("onReceivedGameSettings", p);
        GameBaseLayer::onReceivedGameSettings(p);
    }
    void onReceivedPromotionApps(const char* p) override {
        note("onReceivedPromotionApps", p);
        GameBaseLayer::onReceivedPromotionApps(p);
    }
    void onSuccessLoadImage(const char* p) override {
        note("onSuccessLoadImage", p);
        GameBaseLayer::onSuccessLoadImage(p);
    }
    void onFailLoadImage(const char* p) override {
        note("onFailLoadImage", p);
        GameBaseLayer::onFailLoadImage(p);
    }
    void onReceivedRewardWatchVideo(const char* p) override {
        note("onReceivedRewardWatchVideo", p);
    }
    void onReadyShowRewardedVideo() override {
        note("onReadyShowRewardedVideo");
        GameBaseLayer::onReadyShowRewardedVideo();
    }
    void onNotReadyShowRewardedVideo() override {
        note("onNotReadyShowRewardedVideo");
        GameBaseLayer::onNotReadyShowRewardedVideo();
    }
    void onReceivedRemoteToken(const char* p) override {
        note("onReceivedRemoteToken", p);
        GameBaseLayer::onReceivedRemoteToken(p);
    }
    void onSuccessAuthenticatePlayer() override { note("onSuccessAuthenticatePlayer"); }
    void onSuccessGetInAppInfo(const char* p) override {
        note("onSuccessGetInAppInfo", p);
        GameBaseLayer::onSuccessGetInAppInfo(p);
    }
    void onFailGetInAppInfo() override {
        note("onFailGetInAppInfo");
        GameBaseLayer::onFailGetInAppInfo();
    }
    void onSuccessBuyInApp(const char* p) override {
        note("onSuccessBuyInApp", p);
        GameBaseLayer::onSuccessBuyInApp(p);
    }
    void onFailBuyInApp(const char* p) override {
        note("onFailBuyInApp", p);
        GameBaseLayer::onFailBuyInApp(p);
    }
    void onReceivedMyFacebookInfo(const char* p) override {
        note("onReceivedMyFacebookInfo", p);
        GameBaseLayer::onReceivedMyFacebookInfo(p);
    }
    void onReceivedMyFacebookAvatar(FacebookUserInfo* me) override {
        // The id identifies the user in the journal. The pointer is read without a check, so this
        // handler and the friend handlers below need a real record made by asInfo.
        note("onReceivedMyFacebookAvatar", asUser(me)->id.c_str());
    }
    void onReceveidFriendInfo(FacebookUserInfo* f) override {
        note("onReceveidFriendInfo", asUser(f)->id.c_str());
    }
    void onReceveidFriendAvatar(FacebookUserInfo* f) override {
        note("onReceveidFriendAvatar", asUser(f)->id.c_str());
    }
    void onReceveidFriendLevel(FacebookUserInfo* f) override {
        note("onReceveidFriendLevel", asUser(f)->id.c_str());
    }
    void onReceivedInvitableFriendInfo(FacebookUserInfo* f) override {
        note("onReceivedInvitableFriendInfo", asUser(f)->id.c_str());
    }
    void onReceivedFriendScores(FacebookUserInfo* f) override {
        note("onReceivedFriendScores", asUser(f)->id.c_str());
    }
    void onParseCloudAuthenticated() override { note("onParseCloudAuthenticated"); }
    void onParseGetGameInfoSuccess() override { note("onParseGetGameInfoSuccess"); }
    void showAskForLoadOtherPlayerData(std::string m) override {
        // Noted before the base layer reacts, so the question appears in the journal ahead of
        // anything the base handling adds.
        note("showAskForLoadOtherPlayerData", m.c_str());
        GameBaseLayer::showAskForLoadOtherPlayerData(m);
    }
    void showAskForSignUpNewPlayerWithFacebook(std::string m) override {
        note("showAskForSignUpNewPlayerWithFacebook", m.c_str());
        GameBaseLayer::showAskForSignUpNewPlayerWithFacebook(m);
    }
    void onAddInboxMessage(Buzzaria::MessageInfo* message) override {
        note("onAddInboxMessage", message ? "message" : nullptr);
    }
    void onAcceptToReceiveALife(int lives) override {
        // The number passes through show as text and therefore appears in quotes: two lives read
        // onAcceptToReceiveALife("2").
        note("onAcceptToReceiveALife", std::to_string(lives).c_str());
    }
    void onConsumeGemSuccessed() override { note("onConsumeGemSuccessed"); }
    void onConsumeGemFailed(const char* p) override { note("onConsumeGemFailed", p); }
    void onPurchaseSucceed() override { note("onPurchaseSucceed"); }
    void onRefillAnEnergy() override { note("onRefillAnEnergy"); }
    void onSuccessReceivedAds() override { note("onSuccessReceivedAds"); }
    void onFailReceivedAds() override { note("onFailReceivedAds"); }
    void onReceivedNextQueryInstalledFBFriends(const char* p) override {
        note("onReceivedNextQueryInstalledFBFriends", p);
        GameBaseLayer::onReceivedNextQueryInstalledFBFriends(p);
    }
    void onFinishGetInstalledFBFriends() override {
        note("onFinishGetInstalledFBFriends");
        GameBaseLayer::onFinishGetInstalledFBFriends();
    }
    void onReceivedNextQueryInvitableFBFriends(const char* p) override {
        note("onReceivedNextQueryInvitableFBFriends", p);
        GameBaseLayer::onReceivedNextQueryInvitableFBFriends(p);
    }
    void onFinishGetInvitableFBFriends() override { note("onFinishGetInvitableFBFriends"); }
    void onReceivedPushNotification(const char* p) override {
        note("onReceivedPushNotification", p);
        GameBaseLayer::onReceivedPushNotification(p);
    }
    void onSuccessSendGameRequest(const char* p) override { note("onSuccessSendGameRequest", p); }

    // For handlers without an argument; the line ends after the name, as in a.enter, with no
    // parentheses.
    void note(const std::string& what) { _journal->push_back(name + "." + what); }
    // For handlers with one argument, as in a.onFailBuyInApp("pkg"). A null argument reads
    // a.onFailBuyInApp(null), so a missing text never looks like a call without parameters.
    void note(const std::string& what, const char* argument) {
        _journal->push_back(name + "." + what + "(" + show(argument) + ")");
    }

    std::string name;
    int sendOnEnter = 0;  // an event id this layer sends from its onEnter, 0 for none

private:
    // Null until create sets it, and note does not check, so a probe has to be made through
    // create.
    Journal* _journal = nullptr;
};

// The store packages of the stage, each worth its position times 100 coins.
inline const std::vector<std::string>& stagePackages() {
    // "coins" is also the beginning of the first two names, so a lookup that compared only
    // prefixes would pick the wrong package.
    static const std::vector<std::string> names = {"coins_1", "coins_2", "coins", "pkg"};
    return names;
}

// The stage: pictures for the popups, the recording host and stand-ins installed, nothing held,
// no device record, default settings; the process-wide state put back afterwards.
class BaseLayerStage {
public:
    BaseLayerStage() {
        // Drops any client left by an earlier test, so that the getInstance call below starts with
        // a new one that has no old requests in it.
        engine::HttpClient::destroyInstance();
        auto recorder = std::make_unique<engine::FakeTransport>();
        // Taken before ownership moves to the client; the pointer is good only until the client is
        // destroyed.
        transport = recorder.get();
        engine::HttpClient::getInstance()->setTransport(std::move(recorder));
        // The popups load their pictures from files, so plain coloured ones are written first.
        // Their sizes are fixed here, which gives tests known button and panel dimensions.
        stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
        stage.savePicture(MessageBoxLayer::PANEL_IMAGE, 400, 300,
                          engine::Color4B{240, 240, 240, 255});
        stage.savePicture(MessageBoxLayer::OK_IMAGE, 120, 60, engine::Color4B{0, 200, 0, 255});
        stage.savePicture(MessageBoxLayer::CANCEL_IMAGE, 100, 50, engine::Color4B{200, 0, 0, 255});
        stage.savePicture(LoadingIndicatorLayer::ICON, 40, 40, engine::Color4B{255, 255, 255, 255});
        auto bridge = std::make_unique<RecordingHostBridge>();
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        auto facebookState = std::make_unique<FakeFacebook>(journal);
        facebook = facebookState.get();
        FacebookAccountState::install(std::move(facebookState));
        auto sagaProgress = std::make_unique<RecordingSaga>(journal);
        saga = sagaProgress.get();
        SagaProgress::install(std::move(sagaProgress));
        // Only the address is registered and the purse stays a member of this stage, so the
        // destructor has to withdraw it.
        frame::cloud::setClassicCoinPurse(&purse);
        auto& packages = frame::cloud::ShopCatalogue::shared().listInAppItems;
        // The shared catalogue lives as long as the process, so packages from an earlier test must
        // go before the stage adds its own.
        packages.clear();
        for (std::size_t i = 0; i < stagePackages().size(); ++i) {
            // i + 1 turns the index into the position: coins_1 is worth 100, coins_2 200, coins
            // 300 and pkg 400.
            packages.push_back(std::make_shared<InAppItem>(
                InAppItem::STATUS_AVAILABLE, 100 * (i + 1), stagePackages()[i], "", "", "", false));
        }
        CommonFunction::setMainThread();
        // Whatever an earlier test left held goes to nobody.
        CommonFunction::SetEventReceiveState(false);
        GameBaseLayer::setDeviceInfo(nullptr);
        GameBaseLayer::setGameSettings(nullptr);
        GlobalConstant::curGameLayer = nullptr;
        // Starts out as if the remote config had arrived just now; the destructor sets it back to
        // 0.
        GlobalConstant::lastSuccessGetRemoteConfig = engine::Clocks::wall().nowSeconds();
        // Only remembered here, not changed, so a test may set the two flags freely. The
        // destructor restores them by index and relies on this order: banner first, then
        // authentication.
        _flags = {GlobalConstant::isReceivedBanner, GlobalConstant::isAuthenticatePlayer};
    }
    ~BaseLayerStage() {
        // Requests still on their way let go of their layers while the director lives.
        engine::HttpClient::destroyInstance();
        CommonFunction::SetEventReceiveState(false);
        GameBaseLayer::setDeviceInfo(nullptr);
        GameBaseLayer::setGameSettings(nullptr);
        HostBridge::install(nullptr);
        FacebookAccountState::install(nullptr);
        SagaProgress::install(nullptr);
        // The purse is a member and dies right after this body, so its address may not stay
        // registered.
        frame::cloud::setClassicCoinPurse(nullptr);
        frame::cloud::ShopCatalogue::shared().listInAppItems.clear();
        frame::cloud::ShopCatalogue::shared().listAppInfos.clear();
        GlobalConstant::isReceivedBanner = _flags[0];
        GlobalConstant::isAuthenticatePlayer = _flags[1];
        GlobalConstant::lastSuccessGetRemoteConfig = 0;
    }
    // A copy would carry a purse still writing to the first stage's journal, and its destructor
    // would tear down the shared state a second time.
    BaseLayerStage(const BaseLayerStage&) = delete;
    BaseLayerStage& operator=(const BaseLayerStage&) = delete;

    // A probe layer placed on the running scene.
    ProbeLayer* addLayer(const std::string& name,
                         GameBaseLayer::LayerKind kind = GameBaseLayer::LayerKind::Other) {
        ProbeLayer* layer = ProbeLayer::create(name, &journal, kind);
        stage.scene->addChild(layer);
        return layer;
    }
    // A new scene holding one probe layer.
    engine::Scene* sceneWith(const std::string& name, ProbeLayer** layer = nullptr) {
        // The scene is only built, not run; the test hands it to the director itself. The out
        // parameter gives access to the probe inside and may be left null.
        engine::Scene* scene = engine::Scene::create();
        ProbeLayer* probe = ProbeLayer::create(name, &journal);
        scene->addChild(probe);
        if (layer) *layer = probe;
        return scene;
    }
    // The journal lines that start with `prefix`, in order.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> lines;
        // rfind with start 0 matches only at the very beginning of a line. Include the dot to pick
        // out one layer: "a." finds a.enter but not ab.enter, while "a" finds both. An empty
        // prefix returns the whole journal.
        for (const std::string& line : journal)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
    // The cloud requests performed so far, oldest first, as "<path>(<values>)": the body's
    // values in member order, the checksum left out. Waits until every request sent has been.
    std::vector<std::string> sentRequests() const {
        // Requests may still be under way, so reading the transport without waiting could miss the
        // latest ones. A wait that runs out fails the test but still returns what has arrived.
        EXPECT_TRUE(engine::HttpClient::getInstance()->waitForReplies(5));
        Json::StreamWriterBuilder compact;
        // An empty indentation makes JsonCpp write nested values on a single line, so they fit
        // into one request string.
        compact["indentation"] = "";
        std::vector<std::string> sent;
        for (const engine::FakeTransport::Received& request : transport->received()) {
            Json::Value body;
            std::string values;
            const char* separator = "";
            // A body that is not a JSON object contributes no values, and the request then reads
            // as its tag followed by empty parentheses.
            if (frame::json::parse(request.body, body) && body.isObject()) {
                // JsonCpp returns member names sorted, so the values follow the alphabetical order
                // of their names, not the order in which they were sent.
                for (const std::string& name : body.getMemberNames()) {
                    // Skipped before the separator is added, so leaving it out does not produce a
                    // stray comma.
                    if (name == "checksum") continue;
                    values += separator;
                    separator = ", ";
                    // Strings appear without quotes, everything else as compact JSON. With the tag
                    // save, a body of {"name": "ann", "level": 3, "checksum": "x"} becomes save(3,
                    // ann).
                    values += body[name].isString() ? body[name].asString()
                                                    : Json::writeString(compact, body[name]);
                }
            }
            sent.push_back(request.tag + "(" + values + ")");
        }
        return sent;
    }

    engine::testing::HeadlessDriver& driver() { return stage.driver; }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Declaration order matters below: the journal has to come before the purse, which binds a
    // reference to it while it is being constructed.
    uitest::UiStage stage;
    Journal journal;
    // Owned by HostBridge once installed, as facebook and saga are by their own slots; these
    // pointers are for inspection only.
    RecordingHostBridge* host = nullptr;
    engine::FakeTransport* transport = nullptr;  // owned by the HTTP client
    RecordingPurse purse{journal};
    FakeFacebook* facebook = nullptr;
    RecordingSaga* saga = nullptr;

private:
    // Earlier values of isReceivedBanner and isAuthenticatePlayer, in that order.
    std::array<bool, 2> _flags{};
};

}  // namespace basetest
