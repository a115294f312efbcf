/*
 * Lays out the menu from top to bottom and turns button releases into scene changes. init stores
 * the six buttons in a fixed order, and both onButton and the promotion row's placement go by
 * their index. Classic is asynchronous: a press waits for the device id, requests the save, and
 * onReceivedGameData either starts a new game or asks whether to resume. _isWaitingForClassicData
 * guards that path from the press to the answer or the timeout. Whatever may change the balance
 * ends in refreshCoinLabel, which shows CommonConstant::totalCoin.
 */
#include "classic/scenes/main_menu_scene.h"

#include <algorithm>
#include <vector>

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/choose_boots_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/menu_title.h"
#include "classic/scenes/option_scene.h"
#include "engine/actions/instant_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/cloud/promotion_layout.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/device_record_wait.h"
#include "frame/events/game_data_requests.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/stored_text_excerpt.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

namespace {

constexpr float FADE = 0.5f;
// Above the buttons and the bottom bar, whose z orders go no higher than 2.
constexpr int MESSAGE_Z_ORDER = 10;
const engine::Color3B COIN_COLOUR{235, 155, 0};

// Zero for a missing picture keeps the layout arithmetic going: its neighbours close up as if it
// had no height.
float heightOf(engine::Node* node) {
    return node ? node->getBoundingBox().size.height : 0;
}

float widthOf(engine::Node* node) {
    return node ? node->getBoundingBox().size.width : 0;
}

}  // namespace

engine::Scene* MainMenuScene::createScene() {
    return sceneOf(create());
}

MainMenuScene* MainMenuScene::create() {
    return engine::createAutoreleased<MainMenuScene>();
}

// Positions build on one another: emblem, coin box, then the mode buttons, each measured from the
// one above. A missing picture does not fail init; it counts as zero size and its button is null.
bool MainMenuScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    float scale = GlobalConstant::ABSOLUTE_CONTENT_SCALE;
    auto at = [&](float x, float y) { return origin + engine::Vec2(x, y); };
    // Accepts null, so callers can pass on a picture that failed to load without checking it
    // first.
    auto place = [&](engine::Sprite* sprite, engine::Vec2 position, int z = 0) {
        if (!sprite) return;
        sprite->setPosition(position);
        addChild(sprite, z);
    };

    MenuTitle top = addMenuTitle(this);
    engine::Sprite* emblem = top.emblem;
    float emblemY = top.emblemTop - origin.y;  // the placements below add the origin
    engine::Sprite* bottom = createPicture("BOTTOM.png");
    float bottomHeight = heightOf(bottom);
    place(bottom, at(w / 2, bottomHeight / 2), 2);

    engine::Sprite* box = createPicture("ADD_COIN.png");
    float boxY = emblemY - 0.9f * heightOf(emblem);
    if (box) {
        box->setScale(scale);
        boxY -= 0.5f * heightOf(box);
        // Children are placed in the box's own unscaled space, hence getContentSize and not the
        // bounding box; the box's scale then applies to them as well.
        engine::Size inside = box->getContentSize();
        if (engine::Sprite* icon = createPicture("COIN.png")) {
            icon->setPosition(0.45f * inside.width, 0.5f * inside.height);
            box->addChild(icon);
        }
        _coinLabel = engine::Label::createWithSystemFont(
            GameUtils::convertNumberToString(CommonConstant::totalCoin),
            CommonConstant::FONT_NAME_NORMAL, 14);
        _coinLabel->setColor(COIN_COLOUR);
        // Anchored at its left edge, so a longer number grows to the right, away from the coin
        // icon.
        _coinLabel->setAnchorPoint({0, 0.5f});
        _coinLabel->setPosition(0.5f * inside.width, 0.5f * inside.height);
        box->addChild(_coinLabel);
    }
    place(box, at(w / 2, boxY));
    if (engine::Sprite* sign = createPicture(
            LocalizedString::localizedString("IMG_ADD_COIN_BTN", "ADD_COIN_btn.png"))) {
        sign->setScale(scale);
        // The sign sits just inside the box's left edge. With w = 400, a box 200 wide and a sign
        // 40 wide its centre is 200 - 100 + 24 = 124, so it begins at 104 where the box begins at
        // 100.
        place(sign, at(w / 2 - 0.5f * widthOf(box) + 0.6f * widthOf(sign), boxY), 1);
    }

    // The three mode buttons stack under the coin box with one gap.
    float gap = 0.03f * h * GlobalConstant::MAX_CONTENT_SCALE;
    // The lower edge of the last thing placed; modeButton moves it down with each button it adds.
    float above = boxY - heightOf(box) / 2;
    // Hangs a button one gap below `above`. From 500, with a height of 60 and a gap of 10, the
    // centre is 460 and the new edge 430, so the next equal button is centred at 390. A picture
    // that fails to load leaves `above` alone, and the next button takes its place.
    auto modeButton = [&](const char* key, const char* file) {
        engine::Sprite* button = createPicture(LocalizedString::localizedString(key, file));
        if (!button) return button;
        button->setScale(scale);
        float y = above - heightOf(button) / 2 - gap;
        place(button, at(w / 2, y));
        above = y - heightOf(button) / 2;
        return button;
    };
    engine::Sprite* classic = modeButton("IMG_CLASSIC_MODE_BTN", "CLASSIC_MODE_btn.png");
    engine::Sprite* speed = modeButton("IMG_SPEED_MODE_BTN", "SPEED_MODE_btn.png");
    engine::Sprite* battle = modeButton("IMG_BATTLE_MODE_BTN", "BATTLE_MODE_btn.png");
    if (battle) {
        if (engine::Sprite* badge = localizedPicture("IMG_NEW_MODE_ICON", "new_mode_icon.png")) {
            engine::Size inside = battle->getContentSize(), size = badge->getContentSize();
            // Puts the badge flush into the button's upper right corner, in the button's own
            // space.
            badge->setPosition(inside.width - size.width / 2, inside.height - size.height / 2);
            battle->addChild(badge);
        }
    }
    engine::Sprite* leaderBoard = createPicture("LeaderBOARD_btn.png");
    place(leaderBoard, at(0.224f * w, 0.48f * bottomHeight), 2);
    engine::Sprite* setting = createPicture("SETTING_BTN.png");
    place(setting, at(0.498f * w, 0.56f * bottomHeight), 2);
    engine::Sprite* store = createPicture("MORONG_btn.png");
    place(store, at(0.7735f * w, 0.48f * bottomHeight), 2);

    _buttons = std::make_unique<ButtonPress>(this, this, [this](engine::Node* b) { onButton(b); });
    // The order is a contract: onButton switches on the index, and getPromotionAppPosY takes 2 as
    // Battle and 4 as Setting. A picture that failed to load goes in as null, not left out, so the
    // others keep their index.
    _buttons->setButtons({classic, speed, battle, leaderBoard, setting, store});
    // Has to come after setButtons, since the row's position is computed from the stored buttons.
    showPromotionApps();
    return true;
}

// Centres the row between Battle's bottom and Setting's top, then adds half an icon because the
// result is the row's top edge. For a bottom of 300, a top of 120 and an icon 60 high: 210 + 30 =
// 240.
float MainMenuScene::getPromotionAppPosY() const {
    const std::vector<engine::Node*>& buttons = _buttons->getButtons();
    engine::Node* battle = buttons[2];
    engine::Node* setting = buttons[4];
    float battleBottom = battle ? battle->getBoundingBox().getMinY() : 0;
    float settingTop = setting ? setting->getBoundingBox().getMaxY() : 0;
    float icon = 0;
    // This sprite is made for its height alone and is not added to the scene.
    if (engine::Sprite* sample = createPicture(frame::cloud::PROMOTION_ICON_IMAGE))
        icon = sample->getContentSize().height * GlobalConstant::MAX_CONTENT_SCALE;
    return (battleBottom + settingTop) / 2 + icon / 2;
}

// With an empty app list no row is built; a list arriving later gets another chance through
// onReceivedPromotionApps.
void MainMenuScene::showPromotionApps() {
    if (frame::cloud::ShopCatalogue::shared().listAppInfos.empty()) return;
    createPromotionAppGUI(getPromotionAppPosY());
}

// The base class handles the answer first. The row is then added if there is no page view yet, so
// a repeated answer does not stack a second one.
void MainMenuScene::onReceivedPromotionApps(const char* text) {
    CXGameBaseLayer::onReceivedPromotionApps(text);
    if (!getPromotionPageView()) showPromotionApps();
}

void MainMenuScene::onButton(engine::Node* button) {
    const std::vector<engine::Node*>& buttons = _buttons->getButtons();
    auto found = std::find(buttons.begin(), buttons.end(), button);
    // A node that is not in the list gives the index of the end, 6, and falls into the default
    // case.
    switch (found - buttons.begin()) {
        case 0:
            buttonClassicClicked();
            break;
        case 1:
            buttonSpeedClicked();
            break;
        case 2:
            buttonBattleClicked();
            break;
        case 3:
            buttonLeaderBoardClicked();
            break;
        case 4:
            buttonSettingClicked();
            break;
        case 5:
            buttonStoreClicked();
            break;
        default:
            break;
    }
}

// The due check uses wall time, and a request goes out just when it says so; the reply comes back
// through the base class's onHttpRequestCompleted.
void MainMenuScene::onEnterTransitionDidFinish() {
    CXGameBaseLayer::onEnterTransitionDidFinish();
    if (frame::cloud::isDailyBonusCheckDue(engine::Clocks::wall().nowSeconds()))
        requestCheckDailyBonus(this, &GameBaseLayer::onHttpRequestCompleted);
}

// The label exists only if the coin box picture was loaded, hence the test.
void MainMenuScene::refreshCoinLabel() {
    if (_coinLabel)
        _coinLabel->setString(GameUtils::convertNumberToString(CommonConstant::totalCoin));
}

// The base handler runs first, so the label shows the balance as that handler leaves it.
// onSuccessBuyInApp keeps the same order.
void MainMenuScene::onSuccessGetDailyBonus(std::string data) {
    CXGameBaseLayer::onSuccessGetDailyBonus(std::move(data));
    refreshCoinLabel();
}

void MainMenuScene::onSuccessBuyInApp(const char* text) {
    CXGameBaseLayer::onSuccessBuyInApp(text);
    refreshCoinLabel();
}

// Wraps the chosen member functions in actions for the message box. A null pointer gives a null
// action, as for the "Coming soon" message, which needs no reply. The box becomes a child of this
// scene, the same object the actions call back.
void MainMenuScene::showMessage(const std::string& text, void (MainMenuScene::*yes)(),
                                void (MainMenuScene::*no)()) {
    engine::FiniteTimeAction* yesAction =
        yes ? engine::CallFunc::create([this, yes] { (this->*yes)(); }) : nullptr;
    engine::FiniteTimeAction* noAction =
        no ? engine::CallFunc::create([this, no] { (this->*no)(); }) : nullptr;
    if (CXMessageBoxLayer* box = CXMessageBoxLayer::create(nullptr, text.c_str(), this, yesAction,
                                                           nullptr, noAction, nullptr, false))
        addChild(box, MESSAGE_Z_ORDER);
}

// ---- Classic ----

void MainMenuScene::buttonClassicClicked() {
    // Further presses are ignored until the saved game arrives or the loading indicator times out.
    if (_isWaitingForClassicData) return;
    GameUtils::playSoundEffect(SOUND_EFFECT_GAME_START);
    showLoadingIndicator();
    // Set before the call below, because its callback tests this flag and would otherwise drop a
    // request if the device id is already known.
    _isWaitingForClassicData = true;
    // A save is bound to the device id: without it the game could not be read and would be
    // replaced by a new one.
    frame::runWhenDeviceIdKnown(
        [this, alive = std::weak_ptr<bool>(_alive), number = ++_classicRequestNumber] {
            // Three conditions: the scene still exists, the wait has not timed out, and this is
            // the latest press. If press 1 times out and the player presses again, both callbacks
            // run once the id is known; number 1 no longer matches 2, so one request goes out, not
            // two.
            if (!alive.expired() && _isWaitingForClassicData && number == _classicRequestNumber)
                CXCommonFunction::requestEncryptedJsonValue(CommonConstant::STR_KEY_CLASSIC_DATA);
        });
}

// Clearing the flag also makes onReceivedGameData ignore an answer that comes after the timeout.
void MainMenuScene::onLoadingIndicatorTimeOut() {
    _isWaitingForClassicData = false;
    CXGameBaseLayer::onLoadingIndicatorTimeOut();
}

void MainMenuScene::onCoinBalanceRead() {
    refreshCoinLabel();
}

// The base class sees every answer first. Answers for other keys, and a Classic answer nobody is
// waiting for, go no further here.
void MainMenuScene::onReceivedGameData(const char* text) {
    CXGameBaseLayer::onReceivedGameData(text);
    if (frame::answeredGameDataKey() != CommonConstant::STR_KEY_CLASSIC_DATA) return;
    if (!_isWaitingForClassicData) return;
    _isWaitingForClassicData = false;
    engine::log("settingValue : %s", frame::storedTextExcerpt(text).c_str());
    // A null or empty answer means there is no save, so the question is skipped.
    if (!text || !*text) {
        startNewGame();
        return;
    }
    // A usable save decrypts to exactly two parts, the classic key and the game text. A wrong
    // count, another key or an empty text is treated like no save at all.
    std::vector<std::string> saved = CXCommonFunction::getDecryptedJsonValue(text);
    if (saved.size() != 2 || saved[0] != CommonConstant::STR_KEY_CLASSIC_DATA || saved[1].empty()) {
        startNewGame();
        return;
    }
    closeLoadingIndicator();
    // Kept in a member because the player's reply comes later, when `text` may no longer be valid.
    _savedClassicGame = saved[1];
    showMessage(LocalizedString::localizedString("TXT_RESUME_PREVIOUS_GAME",
                                                 "Do you want to continue the last game ?"),
                &MainMenuScene::agreeContinuePreviousClassicGame,
                &MainMenuScene::notAgreeContinuePreviousClassicGame);
}

void MainMenuScene::agreeContinuePreviousClassicGame() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // The stored save is cleared as the game is taken up; the play scene is built from the copy in
    // _savedClassicGame, which the clearing does not touch.
    CXCommonFunction::clearAndSaveClassicData();
    if (engine::Scene* play = ClassicPlayScene::createScene(_savedClassicGame))
        engine::Director::getInstance()->replaceScene(play, FADE);
}

void MainMenuScene::notAgreeContinuePreviousClassicGame() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    startNewGame();
}

// Reached when there is no usable save and when the player declines to resume. The test turns away
// a negative balance; zero coins are enough, which matches the "0" put into the message.
void MainMenuScene::startNewGame() {
    if (CommonConstant::totalCoin < 0) {
        showMessage(GameUtils::format(LocalizedString::localizedString(
                                          "MSG_NOT_ENOUGH_MONEY_FORMAT",
                                          "You must have %s coins to play. Do you want add more "
                                          "coin ?")
                                          .c_str(),
                                      "0"),
                    &MainMenuScene::agreeAddMoreCoin, &MainMenuScene::notAgreeAddMoreCoin);
        return;
    }
    // Clears the old save before the new game opens, so a declined game is not offered again.
    CXCommonFunction::clearAndSaveClassicData();
    if (engine::Scene* play = ClassicPlayScene::createScene(""))
        engine::Director::getInstance()->replaceScene(play, FADE);
}

void MainMenuScene::agreeAddMoreCoin() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
}

void MainMenuScene::notAgreeAddMoreCoin() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
}

// ---- The other buttons ----

void MainMenuScene::buttonSpeedClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_GAME_START);
    if (engine::Scene* boosts = ChooseBootsScene::createScene())
        engine::Director::getInstance()->replaceScene(boosts, FADE);
}

void MainMenuScene::buttonBattleClicked() {
    // A null scene stands for no saga to open, and the player gets a message in its place.
    if (engine::Scene* saga = SagaProgress::get()->createLoadingScene(false, false)) {
        engine::Director::getInstance()->replaceScene(saga, FADE);
        return;
    }
    showMessage(LocalizedString::localizedString("TXT_COMING_SOON", "Coming soon!"), nullptr,
                nullptr);
}

void MainMenuScene::buttonLeaderBoardClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    NativeHelper::showLeaderBoard(0);
}

void MainMenuScene::buttonSettingClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // True tells the options that they replaced this menu, so their Done button builds a new one
    // and does not pop back.
    if (engine::Scene* options = OptionScene::createScene(true))
        engine::Director::getInstance()->replaceScene(options, FADE);
}

void MainMenuScene::buttonStoreClicked() {
    NativeHelper::openURL(AppSettings::current().getStorePageUrl().c_str());
}

}  // namespace Corundex
