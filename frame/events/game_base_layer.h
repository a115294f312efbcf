#pragma once
// The base of every scene layer and full-screen popup of both games: a subscription to the
// game-event channel that turns each event into one virtual handler call, the popup plumbing
// (message box, loading indicator, toasts), the current-layer bookkeeping, and the process-wide
// device record and remote settings.
//
// Current layer: a layer becomes current when it enters (after its children, so a scene layer
// wins over base layers inside it); when the current layer exits or is destroyed, the most
// recently entered layer that is still on stage becomes current again.
//
// Holding: a layer whose scene is leaving the screen starts holding events when its exit
// transition starts; a layer of the scene on screen releases them when its entering transition
// ends. Popups and other base layers added to a scene already on screen therefore never change
// the holding state.
//
// Cloud requests go out only from the layer's own request operations, each reply coming back to
// the target given (the base layer always passes itself and onHttpRequestCompleted); the request
// keeps the target alive until its reply has been handled. The cloud part of the class lives in
// game_base_layer_cloud.cpp.
//
// Promotion row: createPromotionAppGUI shows the shared promotion apps (ShopCatalogue), in an
// order shuffled once per list for this layer, as a horizontally paged row of ButtonAppInfo;
// a tap opens the app's store link. A new list drops the row (game_base_layer_promotion.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"
#include "frame/cloud/app_info.h"
#include "frame/cloud/cloud_reply.h"
#include "frame/events/device_info.h"
#include "frame/storage/game_settings.h"
#include "frame/ui/button_app_info.h"

namespace engine {
class EventListenerCustom;
class FiniteTimeAction;
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace engine::ui {
class PageView;
}

namespace Buzzaria {
class MessageInfo;
}

class FacebookUserInfo;
struct GameEventRecord;

class GameBaseLayer : public engine::Layer, public frame::cloud::CloudReplyHandler {
public:
    static constexpr int TAG_LOADING_INDICATOR = 2000;
    static constexpr int TAG_MESSAGE_BOX = 2001;
    static constexpr int Z_ORDER_POPUP = 100;
    static constexpr int Z_ORDER_TOAST = 6;
    static constexpr float TOAST_SECONDS = 2;
    static constexpr float AGREE_FADE_SECONDS = 0.2f;

    // The member that receives a cloud request's reply.
    using HttpReplyHandler = void (GameBaseLayer::*)(engine::HttpClient*, engine::HttpResponse*);

    // What the saga-only events need to know about a layer; saga screens set it in their init.
    enum class LayerKind { Other, SagaLevelMap, SagaPlayScene, SagaAddGold };

    static GameBaseLayer* create();
    ~GameBaseLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Removes this layer on the next scheduler tick; the argument is not used.
    virtual void closeLayer(bool animated);
    // Removes this layer from its parent with clean-up.
    virtual void close(float dt);
    // Closes the shown popups, then adds a message box (tag 2001, z 100). `parent` is the node
    // the box reports back to; null texts show the box's default button titles.
    virtual void showPopUpMessage(const char* title, const char* message,
                                  engine::Node* parent = nullptr,
                                  engine::FiniteTimeAction* okAction = nullptr,
                                  const char* okText = nullptr,
                                  engine::FiniteTimeAction* cancelAction = nullptr,
                                  const char* cancelText = nullptr);
    // Removes the loading indicator and the message box, when shown.
    virtual void closeShowingPopUp();
    // The shared promotion list (ShopCatalogue, filtered by the device's language and country);
    // a list that replaced it makes this layer drop its shuffled copy and its promotion row.
    virtual void onReceivedPromotionApps(const char* text);
    // Installs the settings when the text parses.
    virtual void onReceivedGameSettings(const char* text);
    virtual void onSuccessAuthenticatePlayer();
    // Sends the token to the cloud service.
    virtual void onReceivedRemoteToken(const char* text);
    // "/updateRemoteToken"; sent only with a token and a device record with a device id.
    virtual void requestUpdateToken(GameBaseLayer* target, HttpReplyHandler callback,
                                    const char* token);
    // Tells the host that the cloud service holds the token.
    void onSuccessUpdateRemoteToken() override;
    // Shows the notification's banner when the text parses.
    virtual void onReceivedPushNotification(const char* text);
    virtual void onReceivedGameData(const char* text);
    // Tells the first promotion button showing that image link, then announces my avatar or a
    // friend's.
    virtual void onSuccessLoadImage(const char* text);
    // Tells the first promotion button showing that image link.
    virtual void onFailLoadImage(const char* text);
    virtual void onReadyShowInterstitial();
    virtual void onNotReadyShowInterstitial();
    virtual void onCloseInterstitial();
    // Set GlobalConstant::isRewardedVideoReady.
    virtual void onReadyShowRewardedVideo();
    virtual void onNotReadyShowRewardedVideo();
    virtual void onReceivedRewardWatchVideo(const char* text);
    virtual void onCloseRewardWatchVideo();
    virtual void onFailToShowWatchVideo();
    // No event reaches these two.
    virtual void onSuccessShareFbAppLink();
    virtual void onFailShareFbAppLink();
    virtual void onSuccessSendGameRequest(const char* text);
    virtual void onFailSendGameRequest();
    // The store packages are the shared ShopCatalogue's.
    virtual int getTotalAvailableItem();
    virtual std::string getJsonListAvailablePackages();
    virtual void onReceivedShoppingInfo(const char* text);
    // The store's prices; "Error" / "Information" for an answer that is not a list. A list
    // that comes after the indicator's time-out closes the network-error box.
    virtual void onSuccessGetInAppInfo(const char* text);
    // Closes the loading indicator.
    virtual void onFailGetInAppInfo();
    // Credits the package bought (classic coins to the installed purse, saga gold through the
    // cloud account), then closes the loading indicator. An answer that comes after its
    // purchase's wait timed out shows "PURCHASE SUCCEED" (in place of the network error).
    virtual void onSuccessBuyInApp(const char* text);
    // Shows "Error" with the host's message.
    virtual void onFailBuyInApp(const char* text);
    // Shows the loading indicator and asks the store to sell `package`.
    void buyInAppPackage(const char* package);
    // Subscribes this layer to the game-event channel (fixed priority 1); runs once, from init.
    virtual void createGlobalCustomListener();
    // Checks the reply, shows the standard boxes and calls the handler of its request.
    virtual void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // "/checkDailyBonus"; sent only with a device record with a device id.
    virtual void requestCheckDailyBonus(GameBaseLayer* target, HttpReplyHandler callback);
    // Credits the reward to the installed classic purse, plays the bonus sound and shows the
    // "Daily Bonus" box; with no purse installed, one log line and nothing else.
    void onSuccessGetDailyBonus(std::string data) override;
    virtual void onFacebookAuthenticated();
    virtual void onFacebookFailToLogIn();
    virtual void onFacebookUserCancel();
    virtual void onFacebookLogOut();
    virtual void onReceivedMyFacebookInfo(const char* text);
    virtual void onReceivedMyFacebookAvatar(FacebookUserInfo* me);
    virtual void onParseCloudAuthenticated();
    virtual void onParseCloudFailToLogin();
    virtual void onParseGetGameInfoSuccess();
    virtual void onParseSynchronizedGameInfo();
    virtual void showAskForLoadOtherPlayerData(std::string message);
    virtual void showAskForSignUpNewPlayerWithFacebook(std::string message);
    virtual void onReceivedNextQueryInstalledFBFriends(const char* text);
    // Updates the installed friends, then asks for their levels from the first page.
    virtual void onFinishGetInstalledFBFriends();
    virtual void requestGetFBFriendScores(GameBaseLayer* target, HttpReplyHandler callback,
                                          const char* facebookId, int start, int limit);
    // Friends' levels to the Facebook account; a full page asks for the next one, up to the
    // settings' maximum of installed friends.
    void onSuccessGetFacebookFriendScores(const char* text) override;
    virtual void onReceivedNextQueryInvitableFBFriends(const char* text);
    virtual void onFinishGetInvitableFBFriends();
    virtual void onReceivedInvitableFriendInfo(FacebookUserInfo* info);
    virtual void onReceveidFriendInfo(FacebookUserInfo* info);
    virtual void onReceveidFriendAvatar(FacebookUserInfo* info);
    virtual void onReceveidFriendLevel(FacebookUserInfo* info);
    // Announces my score and the cached friends' scores on the level, then asks the service
    // unless the cached record is still fresh.
    virtual void requestGetFriendScoresForLevel(GameBaseLayer* target, HttpReplyHandler callback,
                                                const char* facebookId, int level);
    // Caches the friends' scores and announces them.
    void onReceivedFriendScoresForLevel(const char* text) override;
    virtual void onReceivedFriendScores(FacebookUserInfo* info);
    virtual void requestSendGameRequestInfo(GameBaseLayer* target, HttpReplyHandler callback,
                                            const char* facebookId, const char* requestId,
                                            const std::vector<std::string>& recipients);
    // `message` is null for an event without a readable message.
    virtual void onAddInboxMessage(Buzzaria::MessageInfo* message);
    virtual void onReloadInboxMessage();
    virtual void onAcceptToReceiveALife(int lives);
    virtual void onConsumeGemSuccessed();
    virtual void onConsumeGemFailed(const char* text);
    virtual void onPurchaseSucceed();
    virtual void onRefillAnEnergy();
    virtual void onSuccessReceivedAds();
    virtual void onFailReceivedAds();

    // Closes the shown popups, then adds a loading indicator (tag 2000, z 100). When it times
    // out it closes itself and onLoadingIndicatorTimeOut runs.
    void showLoadingIndicator();
    void closeLoadingIndicator() override;
    // The wait behind the indicator is over: shows the standard network-error box. A layer
    // that waits for an answer behind the indicator ends that wait here too.
    virtual void onLoadingIndicatorTimeOut();
    // The answer came after all: closes the network-error box of the time-out while it is up.
    void closeTimeOutMessage();
    // A toast at the centre of the visible screen, or at `position`; it goes after 2 seconds.
    void showToasMessage(const char* text);
    void showToasMessage(const char* text, const engine::Vec2& position);
    void removeNodeFromParent(engine::Node* node);
    // showPopUpMessage(title, text) with no actions.
    void showCloudMessage(const char* title, const char* text) override;
    // "Information" / `message`; OK runs onOKSystemErrorAndBackToMenu.
    void showSystemErrorAndBackToMenu(const char* message) override;
    void onOKSystemErrorAndBackToMenu();
    // "Update New Version" / `message` (a default text when empty); "Download" opens `link`.
    void showForceUpdateMessage(const char* message, const char* link) override;
    void forceUpdateVersion();
    void agreeLoadNewPlayerData();
    void agreeSignUpNewPlayerWithFacebook();
    void notAgreeLoadNewPlayerData();

    // Builds this layer's promotion row (replacing any earlier one) with its top edge at
    // height `y`: nothing on a screen squarer than the settings' ratio, or when the placeholder
    // icon PROMOTION_ICON_IMAGE cannot be loaded (one log line).
    void createPromotionAppGUI(float y);
    // The touch handler of every promotion button: on ENDED, opens the app's store link and
    // logs "promoAppClick".
    void touchPromoAppButtonEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The row's page view (a child of this layer), null while there is no row.
    engine::ui::PageView* getPromotionPageView() const { return _promoPageView; }
    // The row's buttons in creation order (page by page).
    const engine::RefVector<ButtonAppInfo>& getPromotionButtons() const { return _promoButtons; }
    // This layer's order of the shared promotion apps; empty until a row is built.
    const std::vector<std::shared_ptr<AppInfo>>& getShuffledPromotionApps() const {
        return _promoApps;
    }

    LayerKind getLayerKind() const { return _layerKind; }
    void setLayerKind(LayerKind kind) { _layerKind = kind; }
    bool isCurrentGameLayer() const;

    // The device record and the remote settings, shared by all layers. deviceInfo is null until
    // the host's record arrives; gameSettings is null until the host's settings arrive (read
    // them through getGameSettings()).
    static std::unique_ptr<DeviceInfo> deviceInfo;
    static std::unique_ptr<GameSettings> gameSettings;
    // Installs the record; a ratio above 0 sets GlobalConstant::bannerHeight to the visible
    // height times the ratio. A banner ratio that arrived while no record was installed is
    // given to a record without one. (A token kept the same way is given to the host's next
    // record while it is read, see CommonFunction::updateDeviceInfo.) Null forgets the record
    // and whatever was kept for the next one.
    static void setDeviceInfo(std::unique_ptr<DeviceInfo> info);
    static void setGameSettings(std::unique_ptr<GameSettings> settings);
    // The installed settings, or the defaults (installed on first use).
    static GameSettings& getGameSettings();

private:
    friend class CommonFunction;

    void handleGameEvent(const GameEventRecord& record);
    void claimCurrent();
    void releaseCurrent();
    // This layer's scene is the director's running scene.
    bool isOnRunningScene() const;
    void showAskBox(const std::string& message, void (GameBaseLayer::*agree)());
    // "CONGRATUATION!" / "PURCHASE SUCCEED".
    void showPurchaseSucceeded();
    // Removes the page view (with clean-up) and forgets the buttons.
    void dropPromotionRow();
    // The first promotion button whose image link is `url`, or null.
    ButtonAppInfo* promotionButtonFor(const char* url) const;

    engine::EventListenerCustom* _gameEventListener = nullptr;  // retained
    // The network-error box of the indicator's time-out; only compared, never dereferenced.
    const engine::Node* _timeOutBox = nullptr;
    // This layer's loading indicator waits for a purchase's answer.
    bool _isBuying = false;
    // A purchase's wait timed out: its answer, on whichever layer is current then, says so.
    static bool _isPurchaseOverdue;
    std::string _forceUpdateLink;
    LayerKind _layerKind = LayerKind::Other;

    std::vector<std::shared_ptr<AppInfo>> _promoApps;  // shuffled copy of the shared list
    engine::ui::PageView* _promoPageView = nullptr;    // retained
    engine::RefVector<ButtonAppInfo> _promoButtons;

    // A token or banner ratio that arrived while deviceInfo was null.
    static std::optional<std::string> _keptRemoteToken;
    static float _keptBannerRatio;
};
