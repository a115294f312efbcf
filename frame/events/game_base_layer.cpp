/*
 * Connects a game layer to the game-event channel: each layer registers a listener, and
 * handleGameEvent turns a record into a call of the matching handler, whose defaults here mostly
 * log or pass the data on. Entering and leaving the scene decides which layer is current and when
 * held events are released. Several layers can be alive and hear the same event, so work that must
 * happen once is guarded by isCurrentGameLayer(). The device record and game settings are static
 * and shared by the layers. Popups are children found by tag, with one message box or loading
 * indicator shown at a time.
 */
#include "frame/events/game_base_layer.h"

#include "frame/events/device_record_wait.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/global_constant.h"
#include "engine/actions/instant_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_custom.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/page_view.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/events/device_info.h"
#include "frame/events/device_record_wait.h"
#include "frame/events/facebook_account_state.h"
#include "frame/events/player_notice.h"
#include "frame/events/push_info.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/game_settings.h"
#include "frame/storage/json_access.h"
#include "frame/storage/json_serializer.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/loading_indicator_layer.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/message_box_layer.h"
#include "frame/ui/push_message_layer.h"

std::unique_ptr<DeviceInfo> GameBaseLayer::deviceInfo;
std::unique_ptr<GameSettings> GameBaseLayer::gameSettings;
// A push token that arrived before any device record; nullopt when there is none.
std::optional<std::string> GameBaseLayer::_keptRemoteToken;
// A banner ratio that arrived before any device record; 0 means none.
float GameBaseLayer::_keptBannerRatio = 0;
// Set when the loading indicator timed out during a purchase, cleared when a failure is reported.
// It is static, so it outlives the layer that started the purchase.
bool GameBaseLayer::_isPurchaseOverdue = false;

namespace {

constexpr const char* CLOSE_KEY = "GameBaseLayer::close";
constexpr const char* NETWORK_ERROR_TITLE = "Network Error";
constexpr const char* NETWORK_ERROR_MESSAGE =
    "Lost Connection, please check your network and try again later.";
constexpr const char* FORCE_UPDATE_DEFAULT = "You need update latest version to continue.";

// Layers that have entered and not yet exited, in order of entry; the last one that is still
// here becomes current again when the current one leaves.
std::vector<GameBaseLayer*>& enteredLayers() {
    static std::vector<GameBaseLayer*> layers;
    return layers;
}

// False for a null payload too, so callers may pass an event's text unchecked. Read `value` only
// after true.
bool checkedUInt(const char* text, unsigned int& value) {
    return text && GameUtils::tryConvertStringToUInt(text, value);
}

float visibleHeight() {
    return engine::Director::getInstance()->getVisibleSize().height;
}

}  // namespace

// ---- Set-up, lifecycle and the current layer -------------------------------------------

GameBaseLayer* GameBaseLayer::create() {
    return engine::createAutoreleased<GameBaseLayer>();
}

// The listener's callback captures this layer, so it has to be removed from the dispatcher before
// the layer is gone. The release() calls balance the references the layer holds.
// existingInstance() may return null, in which case there is no dispatcher to leave.
GameBaseLayer::~GameBaseLayer() {
    engine::log("GameBaseLayer::~GameBaseLayer");
    releaseCurrent();
    if (_gameEventListener) {
        if (engine::Director* director = engine::Director::existingInstance())
            director->getEventDispatcher()->removeEventListener(_gameEventListener);
        _gameEventListener->release();
    }
    if (_promoPageView) _promoPageView->release();
}

bool GameBaseLayer::init() {
    if (!engine::Layer::init()) return false;
    // createGlobalCustomListener() does nothing when a listener is already set, so the member must
    // be null first.
    _gameEventListener = nullptr;
    createGlobalCustomListener();
    return true;
}

void GameBaseLayer::createGlobalCustomListener() {
    engine::log("GameBaseLayer::createGlobalCustomListener");
    // A second registration would run the handlers twice for each event.
    if (_gameEventListener) return;
    _gameEventListener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* event) {
                if (const auto* record = static_cast<const GameEventRecord*>(event->getUserData()))
                    handleGameEvent(*record);
            });
    // The layer keeps its own reference, so the pointer is still valid when the destructor uses
    // it.
    _gameEventListener->retain();
}

void GameBaseLayer::onEnter() {
    // Children enter first, so a base layer inside this one (a map's path layer) is current
    // only until this one claims it.
    engine::Layer::onEnter();
    engine::log("GameBaseLayer::onEnter");
    claimCurrent();
}

void GameBaseLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::log("GameBaseLayer::onEnterTransitionDidFinish");
    // A layer outside the running scene must not release events that are still held for a scene
    // change.
    if (!isOnRunningScene()) return;
    // Held events are delivered inside this call, so their handlers have finished before the
    // notices are shown. A notice box then replaces any box such a handler opened on this layer.
    CommonFunction::SetEventReceiveState(false);
    // The notices are joined into one text because a second box would close the first: "a" and "b"
    // become "a", a blank line, then "b".
    std::string notices;
    for (const std::string& notice : frame::takePlayerNotices())
        notices += (notices.empty() ? "" : "\n\n") + notice;
    if (!notices.empty()) showPopUpMessage("Information", notices.c_str());
    // The time of the last success is not changed here, so each finished entry asks again once the
    // interval has passed, until that time is moved forward.
    const std::int64_t now = engine::Clocks::wall().nowSeconds();
    if (now - GlobalConstant::lastSuccessGetRemoteConfig >=
        GlobalConstant::SCHEDULE_RELOAD_REMOTE_CONFIG)
        NativeHelper::requestRemoteConfig();
}

void GameBaseLayer::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    engine::log("GameBaseLayer::onExitTransitionDidStart");
    // A popup closing on the scene on screen leaves the holding state alone.
    if (isOnRunningScene()) return;
    // From here events wait in the queue until a layer on the running scene finishes its entering
    // transition.
    CommonFunction::SetEventReceiveState(true);
}

void GameBaseLayer::onExit() {
    engine::Layer::onExit();
    engine::log("GameBaseLayer::onExit");
    releaseCurrent();
}

// Erasing first keeps at most one entry per layer and moves a repeated claim to the end: with [A,
// B], a claim by A gives [B, A].
void GameBaseLayer::claimCurrent() {
    std::vector<GameBaseLayer*>& layers = enteredLayers();
    std::erase(layers, this);
    layers.push_back(this);
    GlobalConstant::curGameLayer = this;
}

// With [A, B] and B current, B leaving makes A current again; A leaving instead only drops its
// entry and B stays current. Both onExit() and the destructor call this, and a second call changes
// nothing. The entry must go before the layer is freed, since the list holds plain pointers.
void GameBaseLayer::releaseCurrent() {
    std::vector<GameBaseLayer*>& layers = enteredLayers();
    std::erase(layers, this);
    if (GlobalConstant::curGameLayer == this)
        GlobalConstant::curGameLayer = layers.empty() ? nullptr : layers.back();
}

bool GameBaseLayer::isCurrentGameLayer() const {
    return GlobalConstant::curGameLayer == this;
}

// Climbs to the topmost parent and compares it with the running scene. A layer that is detached,
// or belongs to an incoming or outgoing scene, gives false.
bool GameBaseLayer::isOnRunningScene() const {
    const engine::Node* root = this;
    while (root->getParent()) root = root->getParent();
    engine::Director* director = engine::Director::getInstance();
    return root == director->getRunningScene();
}

// ---- Event delivery ------------------------------------------------------------------

void GameBaseLayer::handleGameEvent(const GameEventRecord& record) {
    const char* p = record.text();
    engine::log("GameBaseLayer::_gameEventListener %i", static_cast<int>(record.id));
    FacebookAccountState* facebook = FacebookAccountState::get();
    SagaProgress* saga = SagaProgress::get();
    unsigned int number = 0;
    switch (record.id) {
        case EVENT_RECEIVED_GAME_DATA:
            onReceivedGameData(p);
            break;
        case EVENT_RECEIVED_PROMOTION_APPS:
            onReceivedPromotionApps(p);
            break;
        case EVENT_RECEIVED_GAME_SETTINGS:
            onReceivedGameSettings(p);
            break;
        case EVENT_SUCCESS_LOAD_IMAGE:
            onSuccessLoadImage(p);
            break;
        case EVENT_FAIL_LOAD_IMAGE:
            onFailLoadImage(p);
            break;
        case EVENT_READY_SHOW_INTERSTITIAL:
            onReadyShowInterstitial();
            break;
        case EVENT_NOT_READY_SHOW_INTERSTITIAL:
            onNotReadyShowInterstitial();
            break;
        case EVENT_CLOSE_INTERSTITIAL:
            onCloseInterstitial();
            break;
        case EVENT_READY_SHOW_REWARDED_VIDEO:
            onReadyShowRewardedVideo();
            break;
        case EVENT_NOT_READY_SHOW_REWARDED_VIDEO:
            onNotReadyShowRewardedVideo();
            break;
        case EVENT_RECEIVED_REWARD_WATCH_VIDEO:
            onReceivedRewardWatchVideo(p);
            break;
        case EVENT_CLOSE_REWARD_WATCH_VIDEO:
            onCloseRewardWatchVideo();
            break;
        case EVENT_FAIL_TO_SHOW_WATCH_VIDEO:
            onFailToShowWatchVideo();
            break;
        case EVENT_SUCCESS_SEND_GAME_REQUEST:
            onSuccessSendGameRequest(p);
            break;
        case EVENT_FAIL_SEND_GAME_REQUEST:
            onFailSendGameRequest();
            break;
        case EVENT_RECEIVED_REMOTE_TOKEN:
            // Only the current layer stores and announces the token; a null token is dropped.
            if (!p || !isCurrentGameLayer()) break;
            // Kept for the record when none has arrived yet.
            if (deviceInfo) {
                deviceInfo->updateRemotePushToken(p);
            } else {
                _keptRemoteToken = p;
            }
            onReceivedRemoteToken(p);
            break;
        case EVENT_SUCCESS_AUTHENTICATE_PLAYER:
            GlobalConstant::isAuthenticatePlayer = true;
            onSuccessAuthenticatePlayer();
            break;
        case EVENT_RECEIVED_SHOPPING_INFO:
            onReceivedShoppingInfo(p);
            break;
        case EVENT_SUCCESS_GET_IN_APP_INFO:
            onSuccessGetInAppInfo(p);
            break;
        case EVENT_FAIL_GET_IN_APP_INFO:
            onFailGetInAppInfo();
            break;
        case EVENT_SUCCESS_BUY_IN_APP:
            // Limited to the current layer so that one purchase is not handled once per living
            // layer.
            if (isCurrentGameLayer()) onSuccessBuyInApp(p);
            break;
        case EVENT_FAIL_BUY_IN_APP:
            onFailBuyInApp(p);
            break;
        case EVENT_FAIL_SAVE_GAME_DATA:
            if (isCurrentGameLayer()) onFailSaveGameData(p);
            break;
        case EVENT_FACEBOOK_AUTHENTICATED:
            onFacebookAuthenticated();
            break;
        case EVENT_FACEBOOK_LOG_OUT:
            onFacebookLogOut();
            break;
        case EVENT_FACEBOOK_USER_CANCEL:
            onFacebookUserCancel();
            break;
        case EVENT_FACEBOOK_FAIL_TO_LOG_IN:
            onFacebookFailToLogIn();
            break;
        case EVENT_RECEIVED_MY_FACEBOOK_INFO:
            onReceivedMyFacebookInfo(p);
            break;
        case EVENT_RECEIVED_MY_FACEBOOK_AVATAR:
            // The event carries no profile, so it is read from the account; without one the event
            // is dropped.
            if (FacebookUserInfo* me = facebook->getMeInfo()) onReceivedMyFacebookAvatar(me);
            break;
        case EVENT_RECEIVED_FRIEND_INFO:
            // The payload is the friend's id. The handler gets the account's own object and is
            // skipped for an unknown friend, so `info` is never null there.
            if (FacebookUserInfo* info = facebook->getFriendInfo(p)) onReceveidFriendInfo(info);
            break;
        case EVENT_RECEIVED_FRIEND_AVATAR:
            if (FacebookUserInfo* info = facebook->getFriendInfo(p)) onReceveidFriendAvatar(info);
            break;
        case EVENT_RECEIVED_FRIEND_LEVEL:
            if (FacebookUserInfo* info = facebook->getFriendInfo(p)) onReceveidFriendLevel(info);
            break;
        case EVENT_PARSE_CLOUD_AUTHENTICATED:
            onParseCloudAuthenticated();
            // Once per living layer: the cloud account answers each with the same record.
            Buzzaria::ParseManager::getInstance()->synchronizeGameInfo();
            break;
        case EVENT_PARSE_CLOUD_FAIL_TO_LOGIN:
            onParseCloudFailToLogin();
            break;
        case EVENT_PARSE_GET_GAME_INFO_SUCCESS:
            // The saga takes the data first, so an override of the handler already sees the new
            // progress.
            saga->synchronizeGameData(p);
            onParseGetGameInfoSuccess();
            break;
        case EVENT_PARSE_SYNCHRONIZED_GAME_INFO:
            saga->synchronizeGameData(p);
            onParseSynchronizedGameInfo();
            break;
        case EVENT_ASK_LOAD_OTHER_PLAYER_DATA:
        case EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK:
            // Only the saga map and play scene ask these questions; other kinds of layer ignore
            // both events.
            if (_layerKind != LayerKind::SagaLevelMap && _layerKind != LayerKind::SagaPlayScene)
                break;
            if (record.id == EVENT_ASK_LOAD_OTHER_PLAYER_DATA) {
                // A std::string must not be built from a null pointer, so a missing payload
                // becomes an empty message.
                showAskForLoadOtherPlayerData(p ? p : "");
            } else {
                showAskForSignUpNewPlayerWithFacebook(p ? p : "");
            }
            break;
        case EVENT_RECEIVED_FRIEND_SCORES:
            // The handler is called only for a record that parses, and `info` may not be kept
            // after it returns.
            facebook->withFriendScoreRecord(
                p, [this](FacebookUserInfo* info) { onReceivedFriendScores(info); });
            break;
        case EVENT_ADD_INBOX_MESSAGE:
            onAddInboxMessage(saga->addMessageInfo(p));
            break;
        case EVENT_RELOAD_INBOX_MESSAGE:
            onReloadInboxMessage();
            break;
        case EVENT_ACCEPT_TO_RECEIVE_A_LIFE:
            // The count must be a number of at least 1, so "0" is ignored. The clamp keeps a large
            // unsigned value from turning negative as an int: 4000000000 is passed on as
            // 2147483647.
            if (_layerKind == LayerKind::SagaLevelMap && checkedUInt(p, number) && number >= 1)
                onAcceptToReceiveALife(static_cast<int>(std::min<unsigned int>(number, INT_MAX)));
            break;
        case EVENT_CONSUME_GEM_SUCCESSED:
            // A balance that is not a number that fits leaves the gold as it is.
            if (checkedUInt(p, number)) saga->synchronizeGoldInfo(number);
            onConsumeGemSuccessed();
            break;
        case EVENT_CONSUME_GEM_FAILED:
            // The text is a temporary that ends with this statement, so an override must copy the
            // message if it wants to keep it.
            onConsumeGemFailed(LocalizedString::localizedString(
                                   "STR_CONSUME_GAME_FAILED",
                                   "Have error while consume gem.\nPlease try again later!")
                                   .c_str());
            break;
        case EVENT_PURCHASE_SUCCEED:
            // The payload is the new gold balance. It is stored before the handler runs; when it
            // is not a number, the purchase is still announced but the gold stays as it is.
            if (checkedUInt(p, number)) saga->synchronizeGoldInfo(number);
            onPurchaseSucceed();
            // Other layers hear of the purchase through onPurchaseSucceed() only, so the box does
            // not appear on several layers.
            if (_layerKind == LayerKind::SagaAddGold) showPurchaseSucceeded();
            break;
        case EVENT_PURCHASE_FAILED:
            if (_layerKind == LayerKind::SagaAddGold) {
                showPopUpMessage(
                    LocalizedString::localizedString("STR_ERROR", "Error").c_str(),
                    LocalizedString::localizedString("STR_ERR_PURCHASE", "PURCHASE FAILED")
                        .c_str());
            }
            break;
        case EVENT_REFILL_AN_ENERGY:
            onRefillAnEnergy();
            break;
        case EVENT_RECEIVED_INVITABLE_FRIEND_INFO:
            if (FacebookUserInfo* info = facebook->getFriendInfo(p))
                onReceivedInvitableFriendInfo(info);
            break;
        case EVENT_SUCCESS_RECEIVED_ADS:
            // The library's own "1" reports its banner switch, not a banner from the host.
            if (!p) GlobalConstant::isReceivedBanner = true;
            onSuccessReceivedAds();
            break;
        case EVENT_FAIL_RECEIVED_ADS:
            // Follows the same rule as the success case: only an event without a payload speaks
            // for the host's banner.
            if (!p) GlobalConstant::isReceivedBanner = false;
            onFailReceivedAds();
            break;
        case EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS:
            // Limited to the current layer so that the account is handed each page once.
            if (isCurrentGameLayer()) onReceivedNextQueryInvitableFBFriends(p);
            break;
        case EVENT_FINISH_GET_INVITABLE_FB_FRIENDS:
            if (isCurrentGameLayer()) onFinishGetInvitableFBFriends();
            break;
        case EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS:
            if (isCurrentGameLayer()) onReceivedNextQueryInstalledFBFriends(p);
            break;
        case EVENT_FINISH_GET_INSTALLED_FB_FRIENDS:
            if (isCurrentGameLayer()) onFinishGetInstalledFBFriends();
            break;
        case EVENT_RECEIVED_PUSH_NOTIFICATION:
            onReceivedPushNotification(p);
            break;
        case EVENT_UPDATE_BANNER_RATIO: {
            // Run by every living layer; each run sets the same values.
            if (!checkedUInt(p, number)) break;
            // The payload is the ratio in thousandths: "125" gives 0.125, and with a visible
            // height of 960 the banner height becomes 120.
            const float ratio = static_cast<float>(number) / 1000.0f;
            // "0" is ignored, so a ratio already known stays.
            if (ratio <= 0) break;
            if (deviceInfo) {
                deviceInfo->updateBannerRatio(ratio);
            } else {
                _keptBannerRatio = ratio;
            }
            GlobalConstant::bannerHeight = visibleHeight() * ratio;
            break;
        }
        default:
            break;
    }
}

// ---- Popups ----------------------------------------------------------------------------

void GameBaseLayer::closeLayer(bool) {
    // The removal goes through the scheduler instead of happening here, so the layer is not
    // destroyed while the method that asked for it, such as a button's callback, is still running.
    // The bool has no effect.
    scheduleOnce([this](float dt) { close(dt); }, 0, CLOSE_KEY);
}

void GameBaseLayer::close(float) {
    // May free this layer, so nothing may touch its members afterwards.
    removeFromParentAndCleanup(true);
}

// Whatever popup this layer shows is closed first, the loading indicator included. The new box
// becomes a child of this layer even when `parent` names another node, which is only handed to the
// box. When the box cannot be created, the old popup is gone all the same.
void GameBaseLayer::showPopUpMessage(const char* title, const char* message, engine::Node* parent,
                                     engine::FiniteTimeAction* okAction, const char* okText,
                                     engine::FiniteTimeAction* cancelAction,
                                     const char* cancelText) {
    closeShowingPopUp();
    MessageBoxLayer* box =
        MessageBoxLayer::create(title, message, parent, okAction, okText, cancelAction, cancelText);
    if (!box) return;  // the box logged the missing picture
    addChild(box, Z_ORDER_POPUP, TAG_MESSAGE_BOX);
}

void GameBaseLayer::showPurchaseSucceeded() {
    showPopUpMessage(
        LocalizedString::localizedString("STR_CONGRATUATION", "CONGRATUATION!").c_str(),
        LocalizedString::localizedString("STR_MSG_PURCHASE_SUCCESS", "PURCHASE SUCCEED").c_str());
}

void GameBaseLayer::closeShowingPopUp() {
    // The pointer is not owning and would dangle once the box is removed below.
    _timeOutBox = nullptr;
    removeChildByTag(TAG_LOADING_INDICATOR, true);
    removeChildByTag(TAG_MESSAGE_BOX, true);
}

// Replaces any popup with the indicator and clears the buying mark. Code that starts a purchase
// therefore has to set _isBuying after this call, or a time-out will not count as an overdue
// purchase.
void GameBaseLayer::showLoadingIndicator() {
    closeShowingPopUp();
    _isBuying = false;
    // The indicator is this layer's child, so its time-out never outlives the layer.
    LoadingIndicatorLayer* indicator = LoadingIndicatorLayer::create(
        LoadingIndicatorLayer::DEFAULT_TIMEOUT, [this] { onLoadingIndicatorTimeOut(); });
    if (!indicator) return;
    addChild(indicator, Z_ORDER_POPUP, TAG_LOADING_INDICATOR);
}

void GameBaseLayer::closeLoadingIndicator() {
    removeChildByTag(TAG_LOADING_INDICATOR, true);
}

// A time-out while buying moves the mark from this layer to the shared _isPurchaseOverdue;
// exchange() clears _isBuying in the same step. A time-out of any other wait leaves the shared
// mark alone.
void GameBaseLayer::onLoadingIndicatorTimeOut() {
    if (std::exchange(_isBuying, false)) _isPurchaseOverdue = true;
    showPopUpMessage(NETWORK_ERROR_TITLE, NETWORK_ERROR_MESSAGE);
    // Must come after showPopUpMessage(), which resets _timeOutBox on its way through
    // closeShowingPopUp(). It stays null when no box could be created.
    _timeOutBox = getChildByTag(TAG_MESSAGE_BOX);
}

// Closes the box only if it is the one the time-out opened. Another message box carries the same
// tag, so the pointer comparison is what protects it.
void GameBaseLayer::closeTimeOutMessage() {
    engine::Node* box = getChildByTag(TAG_MESSAGE_BOX);
    if (box && box == _timeOutBox) removeChild(box, true);
    _timeOutBox = nullptr;
}

// Places the toast at the centre of the visible area. The origin is added because that area need
// not start at (0, 0): with origin (0, 40) and size 640 x 960 the position is (320, 520).
void GameBaseLayer::showToasMessage(const char* text) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    showToasMessage(
        text, director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
}

// The toast is handed an action that removes it from its parent, so the layer keeps no pointer to
// it.
void GameBaseLayer::showToasMessage(const char* text, const engine::Vec2& position) {
    GameUtils::showToasMessage(this, engine::CallFuncN::create([this](engine::Node* toast) {
                                   removeNodeFromParent(toast);
                               }),
                               text, position);
}

void GameBaseLayer::removeNodeFromParent(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

// Shows a message whose OK button calls onOKSystemErrorAndBackToMenu(). The default of that method
// does nothing, so a layer that should leave for the menu has to override it.
void GameBaseLayer::showSystemErrorAndBackToMenu(const char* message) {
    showPopUpMessage("Information", message, this,
                     engine::CallFunc::create([this] { onOKSystemErrorAndBackToMenu(); }));
}

void GameBaseLayer::onOKSystemErrorAndBackToMenu() {}

void GameBaseLayer::showForceUpdateMessage(const char* message, const char* link) {
    // Copied because the button is pressed long after this call, when the caller's text may be
    // gone. A null link is stored as empty.
    _forceUpdateLink = link ? link : "";
    showPopUpMessage("Update New Version",
                     GameUtils::isNullOrEmptyString(message) ? FORCE_UPDATE_DEFAULT : message, this,
                     engine::CallFunc::create([this] { forceUpdateVersion(); }), "Download");
}

void GameBaseLayer::forceUpdateVersion() {
    NativeHelper::openURL(_forceUpdateLink.c_str());
}

// Both account questions use the same title and buttons and differ in the message and in the
// member function run on agreement. The callbacks capture this layer, which is also the box's
// parent.
void GameBaseLayer::showAskBox(const std::string& message, void (GameBaseLayer::*agree)()) {
    // Named strings, so that the c_str() pointers below stay valid for the whole call.
    const std::string title =
        LocalizedString::localizedString("STR_LOAD_OTHER_PLAYER", "LOAD OTHER PLAYER");
    const std::string agreeText = LocalizedString::localizedString("STR_AGREE", "AGREE");
    const std::string noText = LocalizedString::localizedString("STR_NO", "NO");
    showPopUpMessage(
        title.c_str(), message.c_str(), this,
        engine::CallFunc::create([this, agree] { (this->*agree)(); }), agreeText.c_str(),
        engine::CallFunc::create([this] { notAgreeLoadNewPlayerData(); }), noText.c_str());
}

void GameBaseLayer::showAskForLoadOtherPlayerData(std::string message) {
    showAskBox(message, &GameBaseLayer::agreeLoadNewPlayerData);
}

void GameBaseLayer::showAskForSignUpNewPlayerWithFacebook(std::string message) {
    showAskBox(message, &GameBaseLayer::agreeSignUpNewPlayerWithFacebook);
}

// Fades to a loading scene made by the saga. If the saga returns none, the current scene stays,
// but the Facebook login is still marked to be kept.
void GameBaseLayer::agreeLoadNewPlayerData() {
    engine::log("GameBaseLayer::agreeLoadNewPlayerData");
    if (engine::Scene* scene = SagaProgress::get()->createLoadingScene(true, false))
        engine::Director::getInstance()->replaceScene(scene, AGREE_FADE_SECONDS);
    SagaProgress::get()->setIsKeepFacebookLogin(true);
}

// Differs from loading the other player in the second flag given to the loading scene and in the
// sign-up request for the current Facebook user. The request is sent even when no loading scene
// was made.
void GameBaseLayer::agreeSignUpNewPlayerWithFacebook() {
    engine::log("GameBaseLayer::agreeSignUpNewPlayerWithFacebook");
    if (engine::Scene* scene = SagaProgress::get()->createLoadingScene(true, true))
        engine::Director::getInstance()->replaceScene(scene, AGREE_FADE_SECONDS);
    FacebookManager::getInstance()->signUpNewAccountForCurrentFacebookUser();
    SagaProgress::get()->setIsKeepFacebookLogin(true);
}

// Declining changes no data; the player goes on with the present progress.
void GameBaseLayer::notAgreeLoadNewPlayerData() {
    engine::log("GameBaseLayer::notAgreeLoadNewPlayerData");
}

// ---- Shared records --------------------------------------------------------------------

void GameBaseLayer::setDeviceInfo(std::unique_ptr<DeviceInfo> info) {
    deviceInfo = std::move(info);
    if (!deviceInfo) {
        _keptRemoteToken.reset();
        _keptBannerRatio = 0;
        return;
    }
    // A ratio the record brings itself wins; the kept one only fills a gap.
    if (_keptBannerRatio > 0 && deviceInfo->getBannerRatio() <= 0)
        deviceInfo->updateBannerRatio(_keptBannerRatio);
    // The kept token is cleared without being merged here, so whoever builds `info` must have put
    // it in before this call.
    _keptRemoteToken.reset();
    _keptBannerRatio = 0;
    // An unknown ratio leaves the banner height as it was. A ratio of 0.1 with a visible height of
    // 960 gives 96.
    if (deviceInfo->getBannerRatio() > 0) {
        GlobalConstant::bannerHeight = visibleHeight() * deviceInfo->getBannerRatio();
        engine::log("GlobalConstant::bannerHeight = %f", GlobalConstant::bannerHeight);
    }
    // Comes last because the tasks waiting for a device id may run now and read the installed
    // record.
    frame::onDeviceRecordInstalled();
}

// Destroys the previous settings, so a reference from getGameSettings() must not be kept across
// this call.
void GameBaseLayer::setGameSettings(std::unique_ptr<GameSettings> settings) {
    gameSettings = std::move(settings);
}

// Creates default settings on first use, so callers get a valid object even before the host has
// sent any.
GameSettings& GameBaseLayer::getGameSettings() {
    if (!gameSettings) gameSettings = std::make_unique<GameSettings>();
    return *gameSettings;
}

// ---- Handlers: defaults ----------------------------------------------------------------

void GameBaseLayer::onReceivedGameSettings(const char* text) {
    if (!text) return;
    // Parsed into a fresh object, so text that fails to parse leaves the present settings
    // untouched. The shop catalogue is given the text in either case.
    auto settings = std::make_unique<GameSettings>();
    if (CJsonSerializer::Deserialize(settings.get(), text)) setGameSettings(std::move(settings));
    frame::cloud::ShopCatalogue::shared().onReceivedGameSettings(text);
}

void GameBaseLayer::onSuccessAuthenticatePlayer() {}

void GameBaseLayer::onReceivedPushNotification(const char* text) {
    engine::log("GameBaseLayer::onReceivedPushNotification");
    Json::Value root;
    // A missing payload or text that is not JSON is dropped without a banner.
    if (!text || !frame::json::parse(text, root)) return;
    // Lives only until this method returns, so the banner must not keep the pointer it is given.
    PushInfo info;
    info.Deserialize(root);
    if (PushMessageLayer* banner = PushMessageLayer::create(&info)) addChild(banner, Z_ORDER_POPUP);
}

void GameBaseLayer::onReceivedGameData(const char*) {}

// `text` is the key of the loaded picture. One picture may serve several users, so the promotion
// button, my avatar and a friend's avatar are checked independently. The avatar events are sent
// from inside this handler and, when nothing is held, are delivered before it returns.
void GameBaseLayer::onSuccessLoadImage(const char* text) {
    if (!text) return;
    if (ButtonAppInfo* button = promotionButtonFor(text)) button->onSuccessLoadImage();
    FacebookAccountState* facebook = FacebookAccountState::get();
    if (facebook->isMyAvatarLink(text))
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_MY_FACEBOOK_AVATAR, nullptr);
    const std::string friendId = facebook->getFriendIdByAvatarLink(text);
    if (!friendId.empty())
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_FRIEND_AVATAR, friendId.c_str());
}

void GameBaseLayer::onFailLoadImage(const char* text) {
    if (ButtonAppInfo* button = promotionButtonFor(text)) button->onFailLoadImage();
}

void GameBaseLayer::onReadyShowInterstitial() {}
void GameBaseLayer::onNotReadyShowInterstitial() {}
void GameBaseLayer::onCloseInterstitial() {}

// The flag is global, so a layer created later can still tell whether a video is ready.
void GameBaseLayer::onReadyShowRewardedVideo() {
    GlobalConstant::isRewardedVideoReady = true;
}

void GameBaseLayer::onNotReadyShowRewardedVideo() {
    GlobalConstant::isRewardedVideoReady = false;
}

void GameBaseLayer::onReceivedRewardWatchVideo(const char*) {}
void GameBaseLayer::onCloseRewardWatchVideo() {}
void GameBaseLayer::onFailToShowWatchVideo() {}

void GameBaseLayer::onSuccessShareFbAppLink() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BONUS);
}

void GameBaseLayer::onFailShareFbAppLink() {}
void GameBaseLayer::onSuccessSendGameRequest(const char*) {}
void GameBaseLayer::onFailSendGameRequest() {}

// Only takes the indicator down; an override that wants to tell the player has to show its own
// message.
void GameBaseLayer::onFailGetInAppInfo() {
    closeLoadingIndicator();
}

// A reported failure settles the purchase, even one already marked overdue, so both marks are
// cleared. The box takes the place of the loading indicator, which showPopUpMessage() closes.
void GameBaseLayer::onFailBuyInApp(const char* text) {
    _isBuying = false;
    _isPurchaseOverdue = false;
    showPopUpMessage("Error", text);
}

void GameBaseLayer::onFailSaveGameData(const char* text) {
    // A null pointer must not reach %s, so it is logged as empty text.
    engine::log("GameBaseLayer::onFailSaveGameData %s", text ? text : "");
    showToasMessage(LocalizedString::localizedString(
                        "MSG_SAVE_FAILED",
                        "The game could not be saved (is the disk full?). It is saved as soon "
                        "as it can be.")
                        .c_str());
}

void GameBaseLayer::onFacebookAuthenticated() {
    engine::log("GameBaseLayer::onFacebookAuthenticated");
}
void GameBaseLayer::onFacebookFailToLogIn() {
    engine::log("GameBaseLayer::onFacebookFailToLogIn");
}
void GameBaseLayer::onFacebookUserCancel() {
    engine::log("GameBaseLayer::onFacebookUserCancel");
}
void GameBaseLayer::onFacebookLogOut() {
    engine::log("GameBaseLayer::onFacebookLogOut");
}

// The account parses and keeps the profile; an override that does not call this default must pass
// the text on itself, or the profile is lost.
void GameBaseLayer::onReceivedMyFacebookInfo(const char* text) {
    FacebookAccountState::get()->setMeInfo(text);
}

void GameBaseLayer::onReceivedMyFacebookAvatar(FacebookUserInfo*) {
    engine::log("GameBaseLayer::onReceivedMyFacebookAvatar");
}

// The request to synchronize the game info follows in handleGameEvent(), so an override does not
// have to send it and cannot prevent it.
void GameBaseLayer::onParseCloudAuthenticated() {
    engine::log("GameBaseLayer::onParseCloudAuthenticated");
}
void GameBaseLayer::onParseCloudFailToLogin() {
    engine::log("GameBaseLayer::onParseCloudFailToLogin");
}
void GameBaseLayer::onParseGetGameInfoSuccess() {
    engine::log("GameBaseLayer::onParseGetGameInfoSuccess");
}
void GameBaseLayer::onParseSynchronizedGameInfo() {
    engine::log("GameBaseLayer::onParseSynchronizedGameInfo");
}

// Passes the page to the account. An override that skips this default keeps the page from reaching
// the friends list.
void GameBaseLayer::onReceivedNextQueryInstalledFBFriends(const char* text) {
    FacebookAccountState::get()->onReceivedNextQueryInstalledFBFriends(text);
}

void GameBaseLayer::onReceivedNextQueryInvitableFBFriends(const char* text) {
    FacebookAccountState::get()->onReceivedNextQueryInvitableFBFriends(text);
}

void GameBaseLayer::onFinishGetInvitableFBFriends() {
    engine::log("GameBaseLayer::onFinishGetInvitableFBFriends");
}

void GameBaseLayer::onReceivedInvitableFriendInfo(FacebookUserInfo*) {
    engine::log("GameBaseLayer::onReceivedInvitableFriendInfo");
}

// Friend ids are the only detail these lines carry.
void GameBaseLayer::onReceveidFriendInfo(FacebookUserInfo*) {
    engine::log("GameBaseLayer::receveidFriendInfo");
}

void GameBaseLayer::onReceveidFriendAvatar(FacebookUserInfo*) {
    engine::log("GameBaseLayer::receveidFriendAvatar");
}

void GameBaseLayer::onReceveidFriendLevel(FacebookUserInfo*) {
    engine::log("GameBaseLayer::receveidFriendLevel");
}

void GameBaseLayer::onReceivedFriendScores(FacebookUserInfo*) {
    engine::log("GameBaseLayer::onReceivedFriendScores");
}

void GameBaseLayer::onAddInboxMessage(Buzzaria::MessageInfo*) {
    engine::log("GameBaseLayer::onAddInboxMessage");
}
void GameBaseLayer::onReloadInboxMessage() {
    engine::log("GameBaseLayer::onReloadInboxMessage");
}
// The count is at least 1 by the time it gets here, and only saga map layers are called.
void GameBaseLayer::onAcceptToReceiveALife(int) {
    engine::log("GameBaseLayer::onAcceptToReceiveALife");
}
// The gold balance has already been updated from the event, so an override only has to refresh
// what it shows.
void GameBaseLayer::onConsumeGemSuccessed() {
    engine::log("GameBaseLayer::onConsumeGemSuccessed");
}
void GameBaseLayer::onConsumeGemFailed(const char*) {
    engine::log("GameBaseLayer::onConsumeGemFailed");
}
void GameBaseLayer::onPurchaseSucceed() {
    engine::log("GameBaseLayer::onPurchaseSucceed");
}
void GameBaseLayer::onRefillAnEnergy() {
    engine::log("GameBaseLayer::onRefillAnEnergy");
}
// For an event without a payload, GlobalConstant::isReceivedBanner is already set when this runs;
// the same holds for the failure handler below.
void GameBaseLayer::onSuccessReceivedAds() {
    engine::log("GameBaseLayer::onSuccessReceivedAds");
}
void GameBaseLayer::onFailReceivedAds() {
    engine::log("GameBaseLayer::onFailReceivedAds");
}
