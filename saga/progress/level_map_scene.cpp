/*
 * Shows the scrolling level map under a movable top bar and two corner buttons, and routes
 * touches, popups, banner changes and Facebook events between them. init builds everything the
 * later methods use without null checks, so any missing part makes it fail. A touch goes through
 * hitButton to find its button, and runButton acts only if the finger lifts over that same button.
 * Callbacks from Facebook, the shop, the inbox and the ads change GameData or the layout and then
 * refresh the affected buttons. Popups are children found again by tag, which is how other methods
 * know what is open.
 */
#include "saga/progress/level_map_scene.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/global_constant.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/facebook_user_info.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/map/map_path_layer.h"
#include "saga/play/level_info_layer.h"
#include "saga/progress/add_gold_layer.h"
#include "saga/progress/add_life_layer.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_support_game_info.h"
#include "saga/progress/game_data.h"
#include "saga/progress/gem_sprite.h"
#include "saga/progress/live_sprite.h"
#include "saga/social/facebook_sprite.h"
#include "saga/social/inbox_sprite.h"
#include "saga/social/scroll_view_ex.h"

namespace Buzzaria {

// Shared by every map scene, so leaving and reopening the map does not restart the refresh
// interval. Zero means that no map has been entered yet.
std::int64_t LevelMapScene::_lastFacebookRefresh = 0;

namespace {

constexpr const char* ANALYTICS_ACTION = "LevelMap_Scene";

bool isFacebookAuthenticated() {
    return FacebookAccountState::get()->isAuthenticated();
}

// The request id and the non-empty recipient ids of a game-request answer; false for a text
// that does not parse or whose members are of other types.
bool readGameRequest(const char* text, std::string& requestId,
                     std::vector<std::string>& recipients) {
    if (!text) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    const std::string body(text);
    // The object check must precede the member lookups, which JsonCpp does not allow on arrays,
    // strings or numbers. A missing member then reads as null and fails the type tests below.
    if (!reader->parse(body.data(), body.data() + body.size(), &root, nullptr) ||
        !root.isObject())
        return false;
    const Json::Value& id = root["requestId"];
    const Json::Value& list = root["listRecipients"];
    if (!id.isString() || !list.isArray()) return false;
    // ["12", "", "34"] yields 12 and 34. ["12", 5] returns false with 12 already in the list, so
    // the caller must not use recipients after a false.
    for (const Json::Value& recipient : list) {
        if (!recipient.isString()) return false;
        if (!recipient.asString().empty()) recipients.push_back(recipient.asString());
    }
    requestId = id.asString();
    return true;
}

}  // namespace

engine::Scene* LevelMapScene::createScene(bool levelUp, int, int) {
    LevelMapScene* layer = create(levelUp);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

LevelMapScene* LevelMapScene::create(bool levelUp) {
    return engine::createAutoreleased<LevelMapScene>(levelUp);
}

bool LevelMapScene::init(bool levelUp) {
    if (!BZGameBaseLayer::init()) return false;
    setLayerKind(LayerKind::SagaLevelMap);
    _levelUp = levelUp;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float r = CommonConstant::IMAGE_SCALE_RATIO;

    _mapPathLayer = MapPathLayer::create(this, levelUp);
    if (!_mapPathLayer) return false;
    _mapPathLayer->setPosition(engine::Vec2::ZERO);
    _scrollView = ScrollViewEx::create(visible);
    if (!_scrollView) return false;
    _scrollView->setContainer(_mapPathLayer);
    // The path size is in unscaled units: a path of 320 x 2000 at a ratio of 2 scrolls over 640 x
    // 4000.
    _scrollView->setContentSize(_mapPathLayer->getMapPathSize() * r);
    _scrollView->setPosition(engine::Vec2::ZERO);
    _scrollView->setAnchorPoint({0, 0});
    _scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    _scrollView->setMapPathLayer(_mapPathLayer);
    // Below zero, so the buttons and popups are drawn over the map.
    addChild(_scrollView, -1);

    if (!createPurchaseButtonGui()) return false;
    _facebookButton = FacebookSprite::create();
    _inboxButton = InboxSprite::create();
    if (!_facebookButton || !_inboxButton) return false;
    const engine::Size facebook = _facebookButton->getButtonSize();
    // The one visible place that the Facebook and inbox buttons share in turn; the other button
    // waits at the same x with y negated. With the origin at zero, a ratio of 1 and a button of 80
    // x 60, the corner is (50, 40) and the hidden place (50, -40), whose button ends 10 below the
    // screen.
    _corner = origin + engine::Vec2(facebook.width / 2 + 10 * r, facebook.height / 2 + 10 * r);
    _facebookButton->setPosition(_corner);
    _inboxButton->setPosition({_corner.x, -_corner.y});
    addChild(_facebookButton);
    addChild(_inboxButton);
    _inboxButton->updateMessageCount();
    // The buttons start in the signed-out arrangement; a player already signed in gets them
    // swapped. This needs _corner, set above.
    if (isFacebookAuthenticated()) swapCornerButtons(true, BUTTON_SWAP_SECONDS);

    // Reads the sizes of the top bar's buttons, so it must follow createPurchaseButtonGui.
    updateGuiLayout();
    if (!createTouchListener()) return false;
    focusOnLevel(GameData::getInstance()->getCurrentLevel());
    return true;
}

bool LevelMapScene::createPurchaseButtonGui() {
    // A layer of its own lets the banner code shift these four buttons together without touching
    // their layout.
    _topBar = engine::Layer::create();
    addChild(_topBar);
    _liveButton = LiveSprite::create();
    _gemButton = GemSprite::create();
    _settingButton = AnimationSprite::createWithSpriteFrameName(SETTING_FRAME,
                                                                ANIMATION_SPRITE_TYPE_BUTTON);
    _inviteButton =
        AnimationSprite::createWithSpriteFrameName(INVITE_FRAME, ANIMATION_SPRITE_TYPE_BUTTON);
    if (!_liveButton || !_gemButton || !_settingButton || !_inviteButton) return false;
    // As tall as the lives bar.
    const float barHeight = _liveButton->getButtonSize().height * _liveButton->getScale();
    for (AnimationSprite* button : {_settingButton, _inviteButton}) {
        // With a lives bar 50 high, a picture 100 high gets a scale of 0.5.
        const float scale = barHeight / button->getContentSize().height;
        button->setBaseScale(scale);
        button->setScale(scale);
    }
    // Inviting needs a signed-in player; swapCornerButtons keeps this up to date after logins and
    // logouts.
    _inviteButton->setVisible(isFacebookAuthenticated());
    _topBar->addChild(_liveButton);
    _topBar->addChild(_gemButton);
    _topBar->addChild(_settingButton);
    _topBar->addChild(_inviteButton);
    return true;
}

// Places the top bar's buttons in the bar's own coordinates, so a shift made for a banner survives
// a new layout. Sizes are taken after scaling, since the positions are button centres.
void LevelMapScene::updateGuiLayout() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float r = CommonConstant::IMAGE_SCALE_RATIO;
    const float top = origin.y + visible.height, right = origin.x + visible.width;
    const engine::Size lives = _liveButton->getButtonSize() * _liveButton->getScale();
    const engine::Size gold = _gemButton->getButtonSize() * _gemButton->getScale();
    const engine::Size setting = _settingButton->getBoundingBox().size;
    const float y = top - 20 * r - lives.height / 2;
    _liveButton->setPosition(origin.x + 10 * r + lives.width / 2, y);
    // With the origin at zero, a ratio of 1, lives 100 wide and gold 80 wide, the centres are at
    // 60 and 160: lives end at 110 and gold begins at 120.
    _gemButton->setPosition(origin.x + 10 * r + lives.width + gold.width / 2 + 10 * r, y);
    _settingButton->setPosition(right - 5 * r - setting.width / 2, y);
    // One button width to the left of the settings on an iPad, one button height below them
    // elsewhere.
    if (BZCommonFunction::isIpad()) {
        _inviteButton->setPosition(_settingButton->getPositionX() - setting.width, y);
    } else {
        _inviteButton->setPosition(_settingButton->getPositionX(), y - setting.height);
    }
    // An open level popup is laid out again as well; with none open the cast gives null and
    // nothing happens.
    if (auto* info = dynamic_cast<LevelInfoLayer*>(getChildByTag(TAG_LEVEL_INFO)))
        info->updateGuiLayout();
}

bool LevelMapScene::createTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return false;
    // Swallowing applies only to touches that onTouchBegan claims by returning true; the others go
    // on to the nodes behind, such as the scrolling map.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

// Returns the button under a point in world coordinates, or null. The first match wins, so the
// order of the tests decides where touch areas overlap.
engine::Node* LevelMapScene::hitButton(const engine::Vec2& point) const {
    // The top bar may have been moved for a banner, so its buttons are tested in its own space;
    // the corner buttons are direct children of the scene and are tested in that one.
    const engine::Vec2 inBar = _topBar->convertToNodeSpace(point);
    if (GameUtils::isTouchOnMe(inBar, _liveButton, true, 2, 1)) return _liveButton;
    if (GameUtils::isTouchOnMe(inBar, _gemButton, true, 2, 1)) return _gemButton;
    if (GameUtils::isTouchOnMe(inBar, _settingButton, false, 1, 1)) return _settingButton;
    // The visibility test keeps a hidden invite button from catching touches.
    if (_inviteButton->isVisible() && GameUtils::isTouchOnMe(inBar, _inviteButton, false, 1, 1))
        return _inviteButton;
    const engine::Vec2 inScene = convertToNodeSpace(point);
    if (GameUtils::isTouchOnMe(inScene, _facebookButton, false, 1, 1)) return _facebookButton;
    if (GameUtils::isTouchOnMe(inScene, _inboxButton, false, 1, 1)) return _inboxButton;
    return nullptr;
}

// May be called with nothing pressed: the cast of a null pointer is null, and the pointer stays
// null.
void LevelMapScene::releasePressed() {
    if (auto* pressed = dynamic_cast<AnimationSprite*>(_pressedButton))
        pressed->playScaleUpAnimation();
    _pressedButton = nullptr;
}

bool LevelMapScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Lets go of a button still held from an earlier touch, so no more than one is shown pressed.
    releasePressed();
    engine::Node* button = hitButton(touch->getLocation());
    if (!button) return false;
    // With full lives there is nothing to add, so the button neither animates nor claims the
    // touch.
    if (button == _liveButton && GameData::getInstance()->isFullEnergy()) return false;
    _pressedButton = button;
    if (auto* pressed = dynamic_cast<AnimationSprite*>(button)) pressed->playScaleDownAnimation();
    return true;
}

void LevelMapScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Sliding off gives up the press for good: sliding back does not press the button again, and
    // lifting the finger then does nothing.
    if (_pressedButton && hitButton(touch->getLocation()) != _pressedButton) releasePressed();
}

void LevelMapScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* pressed = _pressedButton;
    if (!pressed) return;
    const bool onIt = hitButton(touch->getLocation()) == pressed;
    // Releasing clears _pressedButton, hence the copy and the hit test above. It comes before the
    // action so that no press is left over when a popup opens.
    releasePressed();
    if (onIt) runButton(pressed);
}

void LevelMapScene::onTouchCancelled(engine::Touch*, engine::Event*) {
    releasePressed();
}

// Tells the buttons apart by pointer, so a new button needs a branch here as well as a test in
// hitButton.
void LevelMapScene::runButton(engine::Node* button) {
    if (button == _liveButton) {
        buttonLiveClicked();
    } else if (button == _gemButton) {
        buttonGoldClicked();
    } else if (button == _settingButton) {
        buttonSettingClicked();
    } else if (button == _inviteButton) {
        buttonInvitableFriendsClicked();
    } else if (button == _facebookButton) {
        buttonFacebookClicked();
    } else if (button == _inboxButton) {
        buttonInboxClicked();
    }
}

void LevelMapScene::addPopup(engine::Node* popup, int zOrder, int tag) {
    // Lets callers pass the result of a create call directly; a popup that could not be made is
    // simply not shown.
    if (!popup) return;
    popup->setPosition(engine::Vec2::ZERO);
    popup->setAnchorPoint({0, 0});
    addChild(popup, zOrder, tag);
}

void LevelMapScene::sendAnalytics(const char* label) const {
    // The temporary strings behind these c_str() pointers live until the whole call has returned,
    // not longer.
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel(ANALYTICS_ACTION, 0).c_str(), label, 1);
}

void LevelMapScene::buttonLiveClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    showAddEnergyDialog();
}

void LevelMapScene::showAddEnergyDialog() {
    AddLifeLayer* popup = AddLifeLayer::create(true);
    if (!popup) return;
    // CallFuncN passes on the node that runs the action, here the popup itself, which the handler
    // needs in order to close it.
    popup->setButtonFacebookCallBack(engine::CallFuncN::create(
        [this](engine::Node* node) { buttonAskFriendsForEnergyClicked(node); }));
    popup->setButtonBuyNowCallBack(
        engine::CallFuncN::create([this](engine::Node* node) { buttonBuyEnergyClicked(node); }));
    addPopup(popup, Z_ORDER_ADD_LIFE, TAG_ADD_LIFE);
}

void LevelMapScene::buttonGoldClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    addPopup(AddGoldLayer::create(true), Z_ORDER_ADD_GOLD, TAG_ADD_GOLD);
    sendAnalytics("Btn_AddGold");
}

void LevelMapScene::buttonSettingClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    engine::log("LevelMapScene: the settings popup is not there yet");
}

void LevelMapScene::buttonFacebookClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    // Marks the login as the player's own wish, so a failure is shown in a box. Set before the
    // call, in case the answer comes within it.
    _isFacebookLoginAsked = true;
    FacebookManager::getInstance()->loginToFacebook();
    sendAnalytics("Btn_FacebookLogin");
}

void LevelMapScene::buttonInboxClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    engine::log("LevelMapScene: the inbox popup is not there yet");
    sendAnalytics("Btn_Inbox");
}

void LevelMapScene::buttonInvitableFriendsClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    engine::log("LevelMapScene: the invite popup is not there yet");
    sendAnalytics("Btn_Invite");
}

void LevelMapScene::buttonBuyEnergyClicked(engine::Node*) {
    GameData::getInstance()->refillFullEnergy();
    _liveButton->updateLifeInfo();
    // The gold label holds plain text, so it has to be read again from GameData.
    _gemButton->refreshData();
}

void LevelMapScene::buttonAskFriendsForEnergyClicked(engine::Node* popup) {
    // Removed on the next tick: the popup is running this action.
    if (auto* layer = dynamic_cast<GameBaseLayer*>(popup)) layer->closeLayer(false);
    engine::log("LevelMapScene: the ask-for-lives popup is not there yet");
}

void LevelMapScene::focusOnLevel(int level) {
    engine::log("focus on the current level");
    _mapPathLayer->focusOnLevel(level);
}

engine::ScrollView* LevelMapScene::getMapScrollView() {
    return _scrollView;
}

void LevelMapScene::showSelectedLevel(int level) {
    // The one left hidden under the add-life popup after a play without lives goes too.
    if (engine::Node* earlier = getChildByTag(TAG_LEVEL_INFO)) earlier->removeFromParent();
    addPopup(LevelInfoLayer::create(level), Z_ORDER_LEVEL_INFO, TAG_LEVEL_INFO);
}

void LevelMapScene::onEnterTransitionDidFinish() {
    // The banner is set up once per scene; later changes come through the ad callbacks.
    if (_isFirstEnter) {
        _isFirstEnter = false;
        checkForShowAdsBanner();
    }
    NativeHelper::updateTrackingScreenViewName("BZ_LevelMapScene");
    // Started on every entry, because onExitTransitionDidStart stops the music each time the scene
    // is left.
    if (GlobalConstant::isMusicOn)
        engine::AudioEngine::getInstance()->playBackgroundMusic(MUSIC_FILE, true);
    refreshFacebookIfDue();
    BZGameBaseLayer::onEnterTransitionDidFinish();
}

void LevelMapScene::onExitTransitionDidStart() {
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    BZGameBaseLayer::onExitTransitionDidStart();
}

// Decides on each entry whether to contact Facebook. Signed in, it waits for the interval and
// skips maps opened after a level-up; signed out, only the stored keep-login flag counts, with no
// interval.
void LevelMapScene::refreshFacebookIfDue() {
    const std::int64_t now = engine::Clocks::wall().nowSeconds();
    // The first map entered starts the interval, so a signed-in player sees no refresh at that
    // point.
    if (_lastFacebookRefresh == 0) _lastFacebookRefresh = now;
    bool due = false;
    if (isFacebookAuthenticated()) {
        // The absolute difference copes with a wall clock that was set back: a last refresh far in
        // the future also counts as due, instead of blocking refreshes until that time comes.
        due = !_levelUp && std::llabs(_lastFacebookRefresh - now) >= FACEBOOK_REFRESH_SECONDS;
    } else {
        due = CommonConstant::keepMeLoginFacebook;
    }
    if (!due) return;
    FacebookManager::getInstance()->tryToLoginFacebookAndGetMeInfo();
    // Moved on only when a refresh was really started, so skipped entries do not put off the next
    // one.
    _lastFacebookRefresh = now;
}

void LevelMapScene::checkForShowAdsBanner() {
    // No device info counts as a ratio of 0, which leaves the bar at the top.
    const float ratio = deviceInfo ? deviceInfo->getBannerRatio() : 0;
    if (ratio > MAX_BANNER_RATIO) {
        engine::log("LevelMapScene: banner ratio %.2f above %.2f; the top bar stays",
                    static_cast<double>(ratio), static_cast<double>(MAX_BANNER_RATIO));
    } else {
        const float height = engine::Director::getInstance()->getWinSize().height;
        // Moves the bar down by the banner's share of the window: a ratio of 0.1 in a window 1000
        // high gives y = -100. Negative ratios are treated as 0.
        _topBar->setPosition(0, -height * std::max(ratio, 0.0f));
    }
    NativeHelper::setShowAdsBanner(GlobalConstant::isShowAdsBanner);
}

// Brings the inbox into the corner and sends the Facebook button below the screen when signed in,
// and the reverse when not. The targets are absolute, so repeating the same state moves nothing.
void LevelMapScene::swapCornerButtons(bool authenticated, float seconds) {
    const engine::Vec2 below(_corner.x, -_corner.y);
    // A move still running from an earlier swap would pull against the new one.
    _facebookButton->stopAllActions();
    _inboxButton->stopAllActions();
    _facebookButton->runAction(engine::MoveTo::create(seconds, authenticated ? below : _corner));
    _inboxButton->runAction(engine::MoveTo::create(seconds, authenticated ? _corner : below));
    _inviteButton->setVisible(authenticated);
}

void LevelMapScene::onFacebookAuthenticated() {
    BZGameBaseLayer::onFacebookAuthenticated();
    // The request is answered; a later failure of an automatic refresh must not be taken for the
    // player's.
    _isFacebookLoginAsked = false;
    swapCornerButtons(true, BUTTON_SWAP_SECONDS);
}

void LevelMapScene::onFacebookLogOut() {
    BZGameBaseLayer::onFacebookLogOut();
    swapCornerButtons(false, BUTTON_SWAP_SECONDS);
    _facebookButton->setIsEnabled(true);
}

void LevelMapScene::onFacebookFailToLogIn() {
    // Automatic refreshes from refreshFacebookIfDue never set the flag, so their failure is only
    // logged and does not interrupt the player.
    if (!_isFacebookLoginAsked) {
        engine::log("LevelMapScene: the Facebook refresh failed; the map stays offline");
        return;
    }
    _isFacebookLoginAsked = false;
    engine::log("LevelMapScene::onFacebookFailToLogIn");
    showPopUpMessage(LocalizedString::localizedString("STR_ERROR", "Error").c_str(),
                     LocalizedString::localizedString(
                         "STR_ERR_FACEBOOK_CONNECT",
                         "Have a problem when connec to Facebook.\nPlease try again later.")
                         .c_str());
}

void LevelMapScene::onFacebookUserCancel() {
    // Cancelling also ends the player's request, so the next automatic failure stays silent.
    _isFacebookLoginAsked = false;
    BZGameBaseLayer::onFacebookUserCancel();
}

void LevelMapScene::onAddInboxMessage(MessageInfo*) {
    _inboxButton->updateMessageCount();
}

void LevelMapScene::onReloadInboxMessage() {
    _inboxButton->updateMessageCount();
}

void LevelMapScene::onAcceptToReceiveALife(int lives) {
    GameData* data = GameData::getInstance();
    // Taken once before the loop. With 3 free places and 5 lives accepted, 3 are added; computed
    // anew on each pass, the shrinking room would meet the rising i too early. With no room the
    // loop does not run.
    const int room = BZSupportGameInfo::MAX_LIVES - data->getEnergy();
    for (int i = 0; i < std::min(lives, room); ++i) data->addAnEnergyFromInbox();
    _liveButton->updateLifeInfo();
}

void LevelMapScene::onPurchaseSucceed() {
    BZGameBaseLayer::onPurchaseSucceed();
    // The purchase may have changed the gold, and the label does not follow GameData by itself.
    _gemButton->refreshData();
}

// Reports a sent game request to the server, naming the sender, the request and its recipients.
// Unreadable text is logged; a missing id, an empty list or an unknown sender ends it quietly.
void LevelMapScene::onSuccessSendGameRequest(const char* text) {
    std::string requestId;
    std::vector<std::string> recipients;
    if (!readGameRequest(text, requestId, recipients)) {
        engine::log("LevelMapScene: a game-request answer that cannot be read is ignored");
        return;
    }
    FacebookUserInfo* me = FacebookAccountState::get()->getMeInfo();
    if (requestId.empty() || recipients.empty() || !me) return;
    requestSendGameRequestInfo(this, &GameBaseLayer::onHttpRequestCompleted,
                               me->getFacebookId().c_str(), requestId.c_str(), recipients);
}

void LevelMapScene::onSuccessReceivedAds() {
    // On an iPhone 4 an open level or gold popup takes precedence: the banner is hidden and the
    // top bar returns to its place. Otherwise the bar makes room as on the first entry.
    if (BZCommonFunction::isIphone4() &&
        (getChildByTag(TAG_LEVEL_INFO) || getChildByTag(TAG_ADD_GOLD))) {
        NativeHelper::setShowAdsBanner(false);
        _topBar->setPosition(engine::Vec2::ZERO);
        return;
    }
    checkForShowAdsBanner();
}

void LevelMapScene::onFailReceivedAds() {
    // Undoes the shift made by checkForShowAdsBanner, so no gap remains where the banner would
    // have been.
    _topBar->setPosition(engine::Vec2::ZERO);
    NativeHelper::setShowAdsBanner(false);
}

}  // namespace Buzzaria
