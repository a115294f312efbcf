/*
 * Builds the popup for missing lives and turns its button taps into requests. The init method lays
 * out shade, dialog, heart and buttons, then hands the buttons to a ButtonPress, which reports a
 * release to onReleased. Buying sets _isConsumeWaiting and asks the cloud account to take the
 * gold; the success or failure callback clears the flag again. The video button starts _video,
 * which later decides whether a video callback belongs to this popup. What asking friends or a
 * finished purchase leads to is held in two actions set from outside; while one is null, its
 * branch runs no action.
 */
#include "saga/progress/add_life_layer.h"

#include "app/global_constant.h"
#include "engine/actions/action.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/events/common_function.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/progress/add_gold_layer.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_menu_label.h"
#include "saga/progress/bz_support_game_info.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr unsigned char SHADE_OPACITY = 150;
constexpr float MESSAGE_BOX_WIDTH = 0.5f, MESSAGE_BOX_HEIGHT = 0.35f;
// The three buttons of the bottom row stand 0.3 of the dialog apart; wider art is shrunk.
constexpr float BOTTOM_BUTTON_WIDTH = 0.28f;
constexpr const char* ANALYTICS_ACTION = "RefillEnergy_Dialog";
constexpr const char* REWARD_NOT_READY = "Reward video is not ready!\nPlease try again later!";

// Asked again at every use, so the answer follows the login state of that moment and not the state
// when the popup was built.
bool isFacebookAuthenticated() {
    return FacebookAccountState::get()->isAuthenticated();
}
}  // namespace

AddLifeLayer* AddLifeLayer::create(bool withShade) {
    return engine::createAutoreleased<AddLifeLayer>(withShade);
}

// Both actions are retained by their setters and may still be null, so each is released here only
// when set.
AddLifeLayer::~AddLifeLayer() {
    if (_facebookAction) _facebookAction->release();
    if (_buyNowAction) _buyNowAction->release();
}

// Returns false as soon as a required picture is missing. A missing particle effect is tolerated,
// since the heart and its count work without it.
bool AddLifeLayer::init(bool withShade) {
    if (!BZGameBaseLayer::init()) return false;
    _withShade = withShade;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float r = CommonConstant::SHOPPING_SCALE_RATIO;

    if (withShade) {
        _shade = GraySprite::addScreenDimmer(this, SHADE_OPACITY);
        if (!_shade) return false;
    }
    _dialog = engine::Sprite::create(DIALOG_IMAGE);
    if (!_dialog) return false;
    _dialog->setScale(GlobalConstant::ABSOLUTE_CONTENT_SCALE);
    _dialog->setPosition(origin + engine::Vec2(0.5f * visible.width, 0.5f * visible.height));
    addChild(_dialog);
    const float w = _dialog->getContentSize().width, h = _dialog->getContentSize().height;

    engine::Label* title = createMenuLabel(
        LocalizedString::localizedString("STR_REFILL_YOUR_ENERGIES", "REFILL YOUR ENERGY"), 24 * r);
    title->setPosition(0.5f * w, 0.91f * h);
    _dialog->addChild(title);

    AnimationSprite* heart = AnimationSprite::create(HEART_IMAGE, ANIMATION_SPRITE_TYPE_SQUASH);
    if (!heart) return false;
    heart->setPosition(0.25f * w, 0.55f * h);
    _dialog->addChild(heart);
    const engine::Size heartSize = heart->getContentSize();
    if (engine::ParticleSystem* plus = engine::ParticleSystem::create(PARTICLE_FILE)) {
        if (engine::Texture2D* texture = director->getTextureCache()->addImage(PARTICLE_IMAGE))
            plus->setTexture(texture);
        const float factor = director->getContentScaleFactor();
        // The effect follows the content scale factor, halved on the small Android templates: a
        // factor of 2 gives scale 1 there and 2 elsewhere.
        plus->setScale(BZCommonFunction::isSmallAndroidTemplate() ? factor / 2 : factor);
        plus->setPosition(0.6f * heartSize.width, 0.7f * heartSize.height);
        heart->addChild(plus);
    }
    // Created empty; showMissingLives writes the number, so the label has to exist before that
    // call.
    _countLabel = createMenuLabel("", 48 * r);
    _countLabel->setPosition(0.65f * heartSize.width, 0.5f * heartSize.height);
    heart->addChild(_countLabel);
    showMissingLives();

    engine::Label* message = createMenuLabel(
        LocalizedString::localizedString(
            "STR_MSG_ADD_ENERGY",
            "LEVEL CONSUME ENERGY. REFILL\nIT BY WAITING, BUYING WITH\nGEMS OR ASKING FROM "
            "FRIENDS."),
        14 * r);
    // Its own line breaks, shrunk into its box when the language's text is longer.
    fitLabel(message, MESSAGE_BOX_WIDTH * w, MESSAGE_BOX_HEIGHT * h);
    message->setPosition(0.7f * w, 0.55f * h);
    _dialog->addChild(message);

    if (!buildButtons(w, h)) return false;
    // Built after buildButtons because setButtons takes the button members, which are null until
    // then. The callback captures this, and the popup owns the ButtonPress through _press.
    _press = std::make_unique<ButtonPress>(
        this, _dialog, [this](engine::Node* button) { onReleased(button); },
        ButtonPress::Look::Scale);
    _press->setButtons({_closeButton, _facebookButton, _buyButton, _videoButton});
    return true;
}

// Creates the buttons in dialog coordinates, with w and h as the unscaled content size of the
// dialog. A false answer makes init fail, so after a successful init all four buttons exist.
bool AddLifeLayer::buildButtons(float w, float h) {
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    const float s = CommonConstant::SHOPPING_SCALE_RATIO / menu;

    _closeButton = createSagaButton(CLOSE_FRAME, s);
    if (!_closeButton) return false;
    const engine::Size close = _closeButton->getBoundingBox().size;
    // The bounding box gives the size after scaling. The button sticks out of the corner a little:
    // with menu at 1, a dialog 600 wide and a button 60 wide, its centre is at 580 and its right
    // edge at 610.
    _closeButton->setPosition(w - 0.5f * close.width + 10 * menu,
                              h - 0.5f * close.height + 15 * menu);
    _dialog->addChild(_closeButton);

    // The picture is chosen once, here, while onReleased checks the login again when the button is
    // tapped.
    _facebookButton = createSagaButton(
        isFacebookAuthenticated() ? ASK_FRIENDS_FRAME : FACEBOOK_LOGIN_FRAME, 0.8f * s);
    if (!_facebookButton) return false;
    // The row has its centres at 0.2, 0.5 and 0.8 of the width. At the limit of 0.28 this button
    // spans 0.06 to 0.34 and the next starts at 0.36, so neighbours keep a gap of 0.02.
    limitButtonWidth(_facebookButton, BOTTOM_BUTTON_WIDTH * w);
    _facebookButton->setPosition(0.2f * w, 0.2f * h);
    _dialog->addChild(_facebookButton);

    _buyButton = createSagaButton(BUY_FRAME, 0.8f * s);
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName(GOLD_FRAME);
    if (!_buyButton || !gold) return false;
    limitButtonWidth(_buyButton, BOTTOM_BUTTON_WIDTH * w);
    _buyButton->setPosition(0.5f * w, 0.2f * h);
    _dialog->addChild(_buyButton);
    const engine::Size buy = _buyButton->getContentSize();
    _priceLabel = createMenuLabel(GameUtils::format("%i", REFILL_PRICE), 36 * menu);
    _priceLabel->setPosition(0.4f * buy.width, 0.5f * buy.height);
    _buyButton->addChild(_priceLabel);
    // Anchored at its right edge, so the gold picture ends at the button's right border whatever
    // its width; the price sits left of the middle to leave it room.
    gold->setAnchorPoint(engine::Vec2(1, 0.5f));
    gold->setPosition(buy.width, 0.55f * buy.height);
    _buyButton->addChild(gold);
    // Nothing to buy at full lives.
    if (GameData::getInstance()->isFullEnergy()) _buyButton->setIsEnabled(false);

    _videoButton = AnimationSprite::create(VIDEO_IMAGE, ANIMATION_SPRITE_TYPE_BUTTON);
    if (!_videoButton) return false;
    _videoButton->setBaseScale(0.65f * s);
    _videoButton->setScale(0.65f * s);
    limitButtonWidth(_videoButton, BOTTOM_BUTTON_WIDTH * w);
    _videoButton->setPosition(0.8f * w, 0.2f * h);
    _dialog->addChild(_videoButton);
    return true;
}

void AddLifeLayer::setButtonFacebookCallBack(engine::FiniteTimeAction* action) {
    engine::assignRetained(_facebookAction, action);
}

void AddLifeLayer::setButtonBuyNowCallBack(engine::FiniteTimeAction* action) {
    engine::assignRetained(_buyNowAction, action);
}

engine::Node* AddLifeLayer::getPressedButton() const {
    return _press->getPressed();
}

// Shows how many lives a refill would add: 2 when two are missing, 0 at full lives.
void AddLifeLayer::showMissingLives() {
    _countLabel->setString(GameUtils::format(
        "%i", BZSupportGameInfo::MAX_LIVES - GameData::getInstance()->getEnergy()));
}

void AddLifeLayer::sendAnalytics(const char* label) const {
    // Level 0 makes appendLevelToLabel use the current level, so at level 12 the action reads
    // "12_RefillEnergy_Dialog". The temporary strings live until the end of this statement, which
    // keeps their c_str pointers valid during the call.
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel(ANALYTICS_ACTION, 0).c_str(), label, 1);
}

// Compares the released node with the button members. Asking friends leaves the popup open, while
// starting a Facebook login closes it.
void AddLifeLayer::onReleased(engine::Node* button) {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    if (button == _closeButton) {
        closeLayer(false);
    } else if (button == _facebookButton) {
        if (isFacebookAuthenticated()) {
            sendAnalytics("Btn_Invite");
            // Runs a copy, so the stored action stays unstarted and another tap can run it again.
            if (_facebookAction) runAction(_facebookAction->clone());
        } else {
            sendAnalytics("Btn_FacebookLogin");
            FacebookManager::getInstance()->loginToFacebook();
            closeLayer(false);
        }
    } else if (button == _buyButton) {
        onBuy();
    } else if (button == _videoButton) {
        _video.show();
    }
}

// Either opens the gold shop or sends one consumption request. No lives are given here; that waits
// for onConsumeGemSuccessed.
void AddLifeLayer::onBuy() {
    // One tap, one charge: the answer to the waiting one comes first.
    if (_isConsumeWaiting) return;
    // The price itself is enough: 9 gold goes on to the request, 8 opens the shop.
    if (GameData::getInstance()->getTotalGems() < REFILL_PRICE) {
        sendAnalytics("Btn_ConsumeGemWhenNotEnough");
        // The tag marks a shop that is already open, so a second tap does not stack another one on
        // it.
        if (getChildByTag(TAG_SHOP)) return;
        if (AddGoldLayer* shop = AddGoldLayer::create(true)) {
            shop->setPosition(engine::Vec2::ZERO);
            addChild(shop, Z_ORDER_SHOP, TAG_SHOP);
        }
        return;
    }
    sendAnalytics("Btn_ConsumeGemWhenEnough");
    showLoadingIndicator();
    // Set before the request goes out, so an answer arriving during the call would already be
    // accepted.
    _isConsumeWaiting = true;
    ParseManager::getInstance()->consumeGem(REFILL_PRICE);
}

void AddLifeLayer::onConsumeGemSuccessed() {
    // Kept after the indicator's time-out: the gold is gone, so a late answer still refills.
    if (!_isConsumeWaiting) return;
    // Cleared first, so a repeated success answer stops at the check above and cannot run the
    // refill action twice.
    _isConsumeWaiting = false;
    closeLoadingIndicator();
    closeTimeOutMessage();
    if (_buyNowAction) runAction(_buyNowAction->clone());
    // Removed on the next frame, after the action has run.
    closeLayer(false);
}

// Unlike success, a failure leaves this popup open, and with the flag cleared the buy button can
// send a new request.
void AddLifeLayer::onConsumeGemFailed(const char* text) {
    if (!_isConsumeWaiting) return;
    _isConsumeWaiting = false;
    closeShowingPopUp();
    showPopUpMessage(LocalizedString::localizedString("STR_ERROR", "Error").c_str(), text);
}

// Keeps the count current while the popup is open and disables buying once lives are full, when a
// refill would cost gold and add nothing.
void AddLifeLayer::onRefillAnEnergy() {
    showMissingLives();
    if (GameData::getInstance()->isFullEnergy()) _buyButton->setIsEnabled(false);
}

// Only passes the reward to _video; the life is granted when the video closes.
void AddLifeLayer::onReceivedRewardWatchVideo(const char* text) {
    _video.onReward(text);
}

void AddLifeLayer::onCloseRewardWatchVideo() {
    int reward = 0;
    // A false answer means the close is not for this popup's video, so the popup stays as it is.
    if (!_video.onClose(reward)) return;
    // The event carries "1" for any positive reward, so a reward of 5 still announces one life.
    // With a reward of 0 nothing is sent, yet the popup closes.
    if (reward > 0) CommonFunction::SendBroadCastGameEvent(EVENT_ACCEPT_TO_RECEIVE_A_LIFE, "1");
    closeLayer(false);
}

void AddLifeLayer::onFailToShowWatchVideo() {
    if (!_video.onFail()) return;
    showToasMessage(
        LocalizedString::localizedString("STR_REWARD_VIDEO_NOT_READY", REWARD_NOT_READY).c_str());
}

}  // namespace Buzzaria
