#pragma once
// A stage for base-layer tests: the popups' pictures in a temporary folder, a recording host,
// recording stand-ins for what later code installs behind the base layer (cloud requests,
// Facebook account, saga progress, shop), and probe layers that write every handler call they
// receive into one journal.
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
#include "frame/events/cloud_requests.h"
#include "frame/events/common_function.h"
#include "frame/events/device_info.h"
#include "frame/events/facebook_account_state.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/saga_progress.h"
#include "frame/events/shop_and_promotions.h"
#include "frame/platform/recording_host_bridge.h"
#include "frame/storage/game_settings.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/loading_indicator_layer.h"
#include "frame/ui/message_box_layer.h"
#include "tests/frame/ui/ui_test_support.h"

namespace basetest {

using Journal = std::vector<std::string>;

inline std::string show(const char* text) {
    return text ? std::string("\"") + text + "\"" : std::string("null");
}

// Stands in for a Facebook user record, whose type the base layer only passes along: the
// fakes below hand out pointers to these, and the probes read them back.
struct FakeUser {
    std::string id;
    std::string avatarLink;
};
inline FacebookUserInfo* asInfo(FakeUser* user) {
    return reinterpret_cast<FacebookUserInfo*>(user);
}
inline FakeUser* asUser(FacebookUserInfo* info) {
    return reinterpret_cast<FakeUser*>(info);
}

class RecordingCloud : public CloudRequests {
public:
    explicit RecordingCloud(Journal& journal) : _journal(journal) {}
    void requestUpdateToken(GameBaseLayer*, GameBaseLayer::HttpReplyHandler callback,
                            const char* token) override {
        _journal.push_back("cloud.updateToken(" + show(token) + ")");
        EXPECT_EQ(callback, &GameBaseLayer::onHttpRequestCompleted);
    }
    void requestGetFBFriendScores(GameBaseLayer*, GameBaseLayer::HttpReplyHandler, const char* id,
                                  int start, int limit) override {
        _journal.push_back("cloud.friendScores(" + show(id) + ", " + std::to_string(start) + ", " +
                           std::to_string(limit) + ")");
    }

private:
    Journal& _journal;
};

class FakeFacebook : public FacebookAccountState {
public:
    explicit FakeFacebook(Journal& journal) : _journal(journal) {}
    void setMeInfo(const char* json) override {
        _journal.push_back("facebook.setMeInfo(" + show(json) + ")");
    }
    FacebookUserInfo* getMeInfo() override { return me ? asInfo(&*me) : nullptr; }
    std::string getMyFacebookId() override { return me ? me->id : ""; }
    bool isMyAvatarLink(const char* url) override { return me && url && me->avatarLink == url; }
    FacebookUserInfo* getFriendInfo(const char* id) override {
        auto found = id ? friends.find(id) : friends.end();
        return found == friends.end() ? nullptr : asInfo(&found->second);
    }
    std::string getFriendIdByAvatarLink(const char* url) override {
        for (auto& [id, user] : friends)
            if (url && user.avatarLink == url) return id;
        return {};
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
        if (!json || json[0] != '{') return;
        FakeUser record{json, ""};
        use(asInfo(&record));
    }

    std::optional<FakeUser> me;
    std::map<std::string, FakeUser> friends;

private:
    Journal& _journal;
};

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
        return json ? reinterpret_cast<Buzzaria::MessageInfo*>(&_message) : nullptr;
    }
    void checkForUpdateInstalledFriends() override { _journal.push_back("saga.installedFriends"); }
    void setIsKeepFacebookLogin(bool keep) override {
        _journal.push_back(std::string("saga.keepLogin(") + (keep ? "true" : "false") + ")");
    }
    engine::Scene* createLoadingScene(bool logOutFirst, bool newAccount) override {
        _journal.push_back(std::string("saga.loadingScene(") + (logOutFirst ? "1" : "0") + ", " +
                           (newAccount ? "1" : "0") + ")");
        loadingScene = engine::Scene::create();
        return loadingScene;
    }

    engine::Scene* loadingScene = nullptr;

private:
    Journal& _journal;
    int _message = 0;
};

class RecordingShop : public ShopAndPromotions {
public:
    explicit RecordingShop(Journal& journal) : _journal(journal) {}
    void onReceivedPromotionApps(GameBaseLayer*, const char* json) override {
        _journal.push_back("shop.promotions(" + show(json) + ")");
    }
    void onPromotionImageLoaded(GameBaseLayer* layer, const char* url) override;
    void onPromotionImageFailed(GameBaseLayer* layer, const char* url) override;
    void onSuccessBuyInApp(GameBaseLayer* layer, const char* name) override;

private:
    Journal& _journal;
};

// Writes "<name>.<handler>(<argument>)" for the handlers the tests look at, then runs the
// base layer's own handling.
class ProbeLayer : public GameBaseLayer {
public:
    static ProbeLayer* create(const std::string& name, Journal* journal,
                              LayerKind kind = LayerKind::Other) {
        return engine::createWith<ProbeLayer>([&](ProbeLayer* layer) {
            layer->name = name;
            layer->_journal = journal;
            layer->setLayerKind(kind);
            return layer->init();
        });
    }

    void onEnter() override {
        note("enter");
        GameBaseLayer::onEnter();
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
    void onSuccessGetInAppInfo(const char* p) override { note("onSuccessGetInAppInfo", p); }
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

    void note(const std::string& what) { _journal->push_back(name + "." + what); }
    void note(const std::string& what, const char* argument) {
        _journal->push_back(name + "." + what + "(" + show(argument) + ")");
    }

    std::string name;
    int sendOnEnter = 0;  // an event id this layer sends from its onEnter, 0 for none

private:
    Journal* _journal = nullptr;
};

inline void RecordingShop::onPromotionImageLoaded(GameBaseLayer* layer, const char* url) {
    _journal.push_back("shop.imageLoaded(" + static_cast<ProbeLayer*>(layer)->name + ", " +
                       show(url) + ")");
}
inline void RecordingShop::onPromotionImageFailed(GameBaseLayer* layer, const char* url) {
    _journal.push_back("shop.imageFailed(" + static_cast<ProbeLayer*>(layer)->name + ", " +
                       show(url) + ")");
}
inline void RecordingShop::onSuccessBuyInApp(GameBaseLayer* layer, const char* name) {
    _journal.push_back("shop.credit(" + static_cast<ProbeLayer*>(layer)->name + ", " + show(name) +
                       ")");
}

// The stage: pictures for the popups, the recording host and stand-ins installed, nothing held,
// no device record, default settings; the process-wide state put back afterwards.
class BaseLayerStage {
public:
    BaseLayerStage() {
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
        CloudRequests::install(std::make_unique<RecordingCloud>(journal));
        ShopAndPromotions::install(std::make_unique<RecordingShop>(journal));
        CommonFunction::setMainThread();
        // Whatever an earlier test left held goes to nobody.
        CommonFunction::SetEventReceiveState(false);
        GameBaseLayer::setDeviceInfo(nullptr);
        GameBaseLayer::setGameSettings(nullptr);
        GlobalConstant::curGameLayer = nullptr;
        GlobalConstant::lastSuccessGetRemoteConfig = engine::Clocks::wall().nowSeconds();
        _flags = {GlobalConstant::isReceivedBanner, GlobalConstant::isAuthenticatePlayer};
    }
    ~BaseLayerStage() {
        CommonFunction::SetEventReceiveState(false);
        GameBaseLayer::setDeviceInfo(nullptr);
        GameBaseLayer::setGameSettings(nullptr);
        HostBridge::install(nullptr);
        FacebookAccountState::install(nullptr);
        SagaProgress::install(nullptr);
        CloudRequests::install(nullptr);
        ShopAndPromotions::install(nullptr);
        GlobalConstant::isReceivedBanner = _flags[0];
        GlobalConstant::isAuthenticatePlayer = _flags[1];
        GlobalConstant::lastSuccessGetRemoteConfig = 0;
    }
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
        engine::Scene* scene = engine::Scene::create();
        ProbeLayer* probe = ProbeLayer::create(name, &journal);
        scene->addChild(probe);
        if (layer) *layer = probe;
        return scene;
    }
    // The journal lines that start with `prefix`, in order.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : journal)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
    engine::testing::HeadlessDriver& driver() { return stage.driver; }
    static engine::Director* director() { return engine::Director::getInstance(); }

    uitest::UiStage stage;
    Journal journal;
    RecordingHostBridge* host = nullptr;
    FakeFacebook* facebook = nullptr;
    RecordingSaga* saga = nullptr;

private:
    std::array<bool, 2> _flags{};
};

}  // namespace basetest
