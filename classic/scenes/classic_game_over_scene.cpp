/*
 * Shows the results of a finished classic game and offers a way on. The figures are turned into
 * label text while the screen is built, then reported, and only afterwards is the classic data
 * cleared, so that order in init() must stay. Touches go through a ButtonPress to onButton(),
 * which compares the released node with the stored button pointers. Play again and OK both replace
 * this scene, while log-in keeps it open.
 */
#include "classic/scenes/classic_game_over_scene.h"

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/result_panel.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/actions/instant_actions.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

namespace {

constexpr float FADE = 0.5f;

}  // namespace

engine::Scene* ClassicGameOverScene::createScene() {
    return sceneOf(create());
}

ClassicGameOverScene* ClassicGameOverScene::create() {
    return engine::createAutoreleased<ClassicGameOverScene>();
}

bool ClassicGameOverScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    buildScreen();
    NativeHelper::submitScore(0, static_cast<float>(CommonConstant::totalScore));
    NativeHelper::logFirebaseAnalyticsEvent(
        "CXClassicGameOver", GameUtils::format("level_%i", CommonConstant::classicLevel).c_str(),
        CommonConstant::classicLevel);
    NativeHelper::logFirebaseAnalyticsEvent("CXClassicScore", "score", CommonConstant::totalScore);
    // Has to follow buildScreen() and the reports above, which still read the score and level of
    // the finished game.
    CXCommonFunction::clearAndSaveClassicData();
    _buttons = std::make_unique<ButtonPress>(this, this, [this](engine::Node* b) { onButton(b); });
    std::vector<engine::Node*> buttons = {_playAgainButton, _okButton};
    // The log-in button is optional, so it joins the hit test only if buildScreen() made one.
    if (_logInButton) buttons.push_back(_logInButton);
    _buttons->setButtons(buttons);
    return true;
}

void ClassicGameOverScene::buildScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    float scale = GlobalConstant::MAX_CONTENT_SCALE;
    auto at = [&](float x, float y) { return origin + engine::Vec2(x, y); };

    if (engine::Sprite* background = createPicture("RESULT_SCREEN_BGR.png")) {
        background->setPosition(at(w / 2, h / 2));
        addChild(background, -1);
    }
    if (engine::Sprite* title = createPicture(
            LocalizedString::localizedString("IMG_GAME_OVER_TEXT", "GAMEOVER_TEXT.png"))) {
        // Scaled before it is measured, so that half the height below is the size on screen and
        // the title's top meets the banner area.
        title->setScale(scale);
        float height = title->getBoundingBox().size.height;
        title->setPosition(at(w / 2, h - height / 2 - GlobalConstant::bannerHeight));
        addChild(title, 1);
    }
    engine::Sprite* panel = createPicture("Khung_INFO.png");
    // The rows and buttons are all positioned from the panel, so none of them is created without
    // it.
    if (!panel) return;
    panel->setScale(scale);
    panel->setPosition(at(w / 2, 0.44f * h));
    addChild(panel, 0);
    // Content size, without the scale: the rows become children of the panel and are scaled along
    // with it.
    float pw = panel->getContentSize().width, ph = panel->getContentSize().height;

    // The fraction is dropped, so 125.9 s becomes 125 and is shown as 02:05. Minutes are not split
    // into hours, so 3725 s reads 62:05.
    int seconds = static_cast<int>(CommonConstant::classicTime);
    // y is a fraction of the panel's height, and the rows lie 0.05 apart from the top down.
    struct Row {
        const char* key;
        const char* fallback;
        std::string value;
        float y;
    } rows[] = {
        {"TXT_TOTAL_SCORE",
         "Total Score:", GameUtils::convertNumberToString(CommonConstant::totalScore), 0.9f},
        {"TXT_CURRENT_LEVEL",
         "Current Level:", GameUtils::format("%i", CommonConstant::classicLevel), 0.85f},
        {"TXT_PLAYED_TIME",
         "Played Time:", GameUtils::format("%02i:%02i", seconds / 60, seconds % 60), 0.8f},
        {"TXT_GOT_DIAMONDS", "Got Diamonds:", GameUtils::format("%i", CommonConstant::totalDiamond),
         0.75f},
        {"TXT_GOT_COINS", "Got Coins:", GameUtils::format("%i", CommonConstant::totalCoinInGame),
         0.7f},
    };
    for (const Row& row : rows) {
        engine::Label* name = resultLabel(LocalizedString::localizedString(row.key, row.fallback));
        // Anchoring names and values at their left edge lines them up in two columns, whatever the
        // text length.
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(0.15f * pw, row.y * ph);
        panel->addChild(name);
        engine::Label* value = resultLabel(row.value);
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(0.67f * pw, row.y * ph);
        panel->addChild(value);
    }

    addSpecialCounts(panel, ph / 2);

    // The buttons are children of the layer, so they need the panel's scaled box in layer
    // coordinates. That box already contains the visible origin's y, which is why only x adds the
    // origin below. With a bottom of 100 and a height of 400, the buttons stand at 220, 180 and
    // 140.
    float panelBottom = panel->getBoundingBox().getMinY();
    float panelHeight = panel->getBoundingBox().size.height;
    // For a player who is already authenticated, _logInButton is not set here.
    if (!GlobalConstant::isAuthenticatePlayer) {
        if (engine::Sprite* logIn = createLogInButton()) {
            logIn->setPosition(origin.x + w / 2, panelBottom + 0.3f * panelHeight);
            addChild(logIn, 1);
            _logInButton = logIn;
        }
    }
    if (engine::Sprite* again = resultButton(
            "Button.png",
            LocalizedString::localizedString("IMG_PLAY_AGAIN_TEXT", "PlayAgain_TEXT.png"))) {
        again->setPosition(origin.x + w / 2, panelBottom + 0.2f * panelHeight);
        addChild(again, 1);
        _playAgainButton = again;
    }
    if (engine::Sprite* ok = resultButton(
            "Button_BE.png", LocalizedString::localizedString("IMG_OK_TEXT", "Ok_TEXT.png"))) {
        ok->setPosition(origin.x + w / 2, panelBottom + 0.1f * panelHeight);
        addChild(ok, 1);
        _okButton = ok;
    }
}

void ClassicGameOverScene::onEnterTransitionDidFinish() {
    CXGameBaseLayer::onEnterTransitionDidFinish();
    NativeHelper::updateTrackingScreenViewName("ClassicGameOverScene");
}

void ClassicGameOverScene::onSuccessAuthenticatePlayer() {
    CXGameBaseLayer::onSuccessAuthenticatePlayer();
    // The button is hidden and not removed, because _buttons still holds its pointer.
    if (_logInButton) _logInButton->setVisible(false);
}

// ButtonPress calls this with a non-null node only, so a button that was never created cannot
// match.
void ClassicGameOverScene::onButton(engine::Node* button) {
    if (button == _playAgainButton) buttonRePlayClicked();
    if (button == _okButton) buttonOkClicked();
    // A hidden log-in button is still in the touch list, so its visibility is tested before
    // acting.
    if (button == _logInButton && _logInButton->isVisible()) buttonLogInClicked();
}

void ClassicGameOverScene::buttonRePlayClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // Only a negative balance blocks a new game; 0 coins are enough, which is why the message is
    // given 0 as the amount.
    if (CommonConstant::totalCoin < 0) {
        std::string text =
            GameUtils::format(LocalizedString::localizedString(
                                  "MSG_NOT_ENOUGH_MONEY_FORMAT",
                                  "You must have %s coins to play. Do you want add more coin ?")
                                  .c_str(),
                              "0");
        if (CXMessageBoxLayer* box = CXMessageBoxLayer::create(
                nullptr, text.c_str(), this,
                engine::CallFunc::create([this] { agreeAddMoreCoin(); }), nullptr,
                engine::CallFunc::create([this] { notAgreeAddMoreCoin(); }), nullptr, false))
            addChild(box, 10);
        return;
    }
    NativeHelper::logFirebaseAnalyticsEvent("btnClick", "CXRestartClassic", 1);
    NativeHelper::showInterstitialAds();
    // The click is logged and the ad requested before the scene is created. If creation fails,
    // this screen stays.
    if (engine::Scene* play = ClassicPlayScene::createScene(""))
        engine::Director::getInstance()->replaceScene(play, FADE);
}

void ClassicGameOverScene::buttonOkClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    NativeHelper::logFirebaseAnalyticsEvent("btnClick", "CXClassicBackToMenu", 1);
    NativeHelper::showInterstitialAds();
    // The current scene is replaced only when the menu was created, so a failure leaves the
    // results on screen.
    if (engine::Scene* menu = MainMenuScene::createScene())
        engine::Director::getInstance()->replaceScene(menu, FADE);
}

// Nothing on screen changes here; the button disappears in onSuccessAuthenticatePlayer().
void ClassicGameOverScene::buttonLogInClicked() {
    NativeHelper::logInToGamePlayServices();
}

void ClassicGameOverScene::agreeAddMoreCoin() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
}

void ClassicGameOverScene::notAgreeAddMoreCoin() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
}

}  // namespace Corundex
