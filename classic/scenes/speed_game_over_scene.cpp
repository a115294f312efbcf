/*
 * Finishes a Speed game on one screen. init reads the stored best, compares the running total with
 * it and draws the result, and only then stores a new best, submits the score and resets the
 * shared game data. That order matters because buildScreen takes its numbers from the
 * CommonConstant totals and from the best as it stood before this game. Taps reach onButton
 * through ButtonPress and lead either to the boost selection or to the sign-in, whose success
 * comes back through onSuccessAuthenticatePlayer.
 */
#include "classic/scenes/speed_game_over_scene.h"

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/choose_boots_scene.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/result_panel.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

namespace {

constexpr float FADE = 0.5f;
const engine::Color3B COUNT_COLOUR{235, 155, 0};

}  // namespace

engine::Scene* SpeedGameOverScene::createScene() {
    return sceneOf(create());
}

SpeedGameOverScene* SpeedGameOverScene::create() {
    return engine::createAutoreleased<SpeedGameOverScene>();
}

bool SpeedGameOverScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    _previousBest = store->getIntegerForKey(CommonConstant::STR_SPEED_HIGHEST_SCORE_VALUE, 0);
    // Must be settled before buildScreen, which picks the title and the first row's caption by it.
    // With a best of 1200, a score of 1200 is not a new best and 1201 is.
    _isNewBest = isNewBestScore(CommonConstant::totalScore, _previousBest);
    buildScreen();
    if (_isNewBest) {
        GameUtils::playSoundEffect(SOUND_EFFECT_NEW_HIGH_SCORE);
        store->setIntegerForKey(CommonConstant::STR_SPEED_HIGHEST_SCORE_VALUE,
                                CommonConstant::totalScore);
        store->flush();
    }
    // Sent whether or not the score is a new best.
    NativeHelper::submitScore(1, static_cast<float>(CommonConstant::totalScore));
    NativeHelper::logFirebaseAnalyticsEvent("CXSpeedScore", "score", CommonConstant::totalScore);
    // Comes after the last use of the totals: the labels already hold them as text, and the store,
    // the submission and the log have taken theirs.
    CXCommonFunction::resetClassicData();
    _buttons = std::make_unique<ButtonPress>(this, this, [this](engine::Node* b) { onButton(b); });
    std::vector<engine::Node*> buttons = {_okButton};
    if (_logInButton) buttons.push_back(_logInButton);
    _buttons->setButtons(buttons);
    return true;
}

void SpeedGameOverScene::buildScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    float scale = GlobalConstant::MAX_CONTENT_SCALE;
    float top = h - GlobalConstant::bannerHeight;
    auto at = [&](float x, float y) { return origin + engine::Vec2(x, y); };

    if (engine::Sprite* background = createPicture("RESULT_SCREEN_BGR.png")) {
        background->setPosition(at(w / 2, h / 2));
        addChild(background, -1);
    }
    if (_isNewBest) {
        if (engine::Sprite* title = createPicture(LocalizedString::localizedString(
                "IMG_CONGRATUATION_TEXT", "congratulation_TEXT.png"))) {
            title->setScale(scale);
            // The bounding box includes the scale, so the scale is set first; a title 80 high gets
            // its centre 40 below top.
            title->setPosition(at(w / 2, top - title->getBoundingBox().size.height / 2));
            addChild(title, 1);
        }
    } else {
        // Fallbacks for a missing title picture: y still equal to top tells the label below to
        // allow for its own height, and right stays at the left margin.
        float y = top;
        float right = 0.025f * w;
        if (engine::Sprite* title = createPicture(LocalizedString::localizedString(
                "IMG_YOUR_HIGHEST_SCORE_TEXT", "yourhighestscore.png"))) {
            title->setScale(scale);
            title->setAnchorPoint({0, 0.5f});
            y = top - title->getBoundingBox().size.height / 2;
            title->setPosition(at(0.025f * w, y));
            addChild(title, 1);
            // The bounding box already contains the visible origin and at() will add it again, so
            // it is taken off here: an edge at 320 with an origin of 20 gives 300, and the label
            // starts at 320.
            right = title->getBoundingBox().getMaxX() - origin.x;
        }
        _bestScoreLabel = engine::Label::createWithSystemFont(
            GameUtils::convertNumberToString(_previousBest), CommonConstant::FONT_NAME_NORMAL, 18);
        _bestScoreLabel->setScale(scale);
        _bestScoreLabel->setAnchorPoint({0, 0.5f});
        _bestScoreLabel->setColor(COUNT_COLOUR);
        if (y == top) y = top - _bestScoreLabel->getBoundingBox().size.height / 2;
        _bestScoreLabel->setPosition(at(right, y));
        addChild(_bestScoreLabel, 1);
    }

    engine::Sprite* panel = createPicture("Khung_INFO.png");
    if (!panel) return;
    panel->setScale(scale);
    panel->setPosition(at(w / 2, 0.44f * h));
    addChild(panel, 0);
    // The content size is the panel's unscaled size, the right measure for its children, which are
    // scaled along with it.
    float pw = panel->getContentSize().width, ph = panel->getContentSize().height;

    struct Row {
        std::string name;
        std::string value;
        float y;
    } rows[] = {
        {_isNewBest ? LocalizedString::localizedString("MSG_GET_NEW_HIGH_SCORE", "New high score:")
                    : LocalizedString::localizedString("MSG_THIS_GAME_SCORE", "This game score:"),
         GameUtils::convertNumberToString(CommonConstant::totalScore), 0.85f},
        {LocalizedString::localizedString("MSG_GOTS_COIN", "Got coins:"),
         GameUtils::convertNumberToString(CommonConstant::totalCoinInGame), 0.7f},
    };
    for (const Row& row : rows) {
        engine::Label* name = resultLabel(row.name);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(0.15f * pw, row.y * ph);
        panel->addChild(name);
        if (!_scoreRowName) _scoreRowName = name;
        engine::Label* value = resultLabel(row.value);
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(0.63f * pw, row.y * ph);
        panel->addChild(value);
    }

    addSpecialCounts(panel, 0.45f * ph);

    // The buttons are children of the scene, not of the panel, so they need its scaled box. The
    // lower edge already includes the visible origin, so only x adds it. A bottom of 200 and a
    // height of 400 put Log In at 300 and OK at 260.
    float panelBottom = panel->getBoundingBox().getMinY();
    float panelHeight = panel->getBoundingBox().size.height;
    if (!GlobalConstant::isAuthenticatePlayer) {
        if (engine::Sprite* logIn = createLogInButton()) {
            logIn->setPosition(origin.x + w / 2, panelBottom + 0.25f * panelHeight);
            addChild(logIn, 1);
            _logInButton = logIn;
        }
    }
    if (engine::Sprite* ok = resultButton(
            "Button_BE.png", LocalizedString::localizedString("IMG_OK_TEXT", "Ok_TEXT.png"))) {
        ok->setPosition(origin.x + w / 2, panelBottom + 0.15f * panelHeight);
        addChild(ok, 1);
        _okButton = ok;
    }
}

void SpeedGameOverScene::onSuccessAuthenticatePlayer() {
    CXGameBaseLayer::onSuccessAuthenticatePlayer();
    // Hidden rather than removed, since ButtonPress was given the pointer; onButton ignores the
    // button while it is invisible.
    if (_logInButton) _logInButton->setVisible(false);
}

void SpeedGameOverScene::onButton(engine::Node* button) {
    if (button == _okButton) buttonOkClicked();
    if (button == _logInButton && _logInButton->isVisible()) buttonLogInClicked();
}

void SpeedGameOverScene::buttonOkClicked() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    NativeHelper::logFirebaseAnalyticsEvent("btnClick", "CXSpeedBackToMenu", 1);
    NativeHelper::showInterstitialAds();
    if (engine::Scene* boosts = ChooseBootsScene::createScene())
        engine::Director::getInstance()->replaceScene(boosts, FADE);
}

void SpeedGameOverScene::buttonLogInClicked() {
    NativeHelper::logInToGamePlayServices();
}

}  // namespace Corundex
