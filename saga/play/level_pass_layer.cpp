/*
 * Runs the end of a won level, from a hidden popup to the next scene. init builds the labels and
 * buttons with touches off; show fills in the result, takes over the touches and starts two things
 * side by side: timers for the star sounds and the buttons, and a per-frame count of the score. A
 * release of a button reaches onReleased, which replaces the scene with a new play scene or the
 * map.
 */
#include "saga/play/level_pass_layer.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/play/map_scene_factory.h"
#include "saga/play/play_scene.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_menu_label.h"

namespace Buzzaria {

namespace {
constexpr unsigned char SHADE_OPACITY = 150;
constexpr const char* REPLAY_FRAME = "btn_green_long.png";
constexpr const char* MAP_FRAME = "btn_red_long.png";
}  // namespace

LevelPassLayer* LevelPassLayer::create(int level) {
    return engine::createAutoreleased<LevelPassLayer>(level);
}

// Defined here because the header only forward-declares ButtonPress, and the unique_ptr needs the
// full type to delete it.
LevelPassLayer::~LevelPassLayer() = default;

bool LevelPassLayer::init(int level) {
    if (!BZGameBaseLayer::init()) return false;
    _level = level;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    GraySprite::addScreenDimmer(this, SHADE_OPACITY);

    engine::Label* title = createMenuLabel(
        LocalizedString::localizedString("STR_LEVEL_PASSED", "LEVEL PASSED"), 48 * menu);
    title->setPosition(origin + engine::Vec2(visible.width / 2, 0.7f * visible.height));
    addChild(title);
    _starsLabel = createMenuLabel("", 36 * menu);
    _starsLabel->setPosition(origin + engine::Vec2(visible.width / 2, 0.6f * visible.height));
    addChild(_starsLabel);
    _scoreLabel = createMenuLabel("0", 36 * menu);
    _scoreLabel->setPosition(origin + engine::Vec2(visible.width / 2, 0.52f * visible.height));
    addChild(_scoreLabel);

    _replayButton = createSagaButton(REPLAY_FRAME, menu);
    _mapButton = createSagaButton(MAP_FRAME, menu);
    if (!_replayButton || !_mapButton) return false;
    // At most 0.4 of the width each, around centres at 0.28 and 0.72, the buttons span 0.08 to
    // 0.48 and 0.52 to 0.92 and cannot overlap.
    limitButtonWidth(_replayButton, 0.4f * visible.width);
    limitButtonWidth(_mapButton, 0.4f * visible.width);
    _replayButton->setPosition(origin +
                               engine::Vec2(0.28f * visible.width, 0.38f * visible.height));
    _mapButton->setPosition(origin + engine::Vec2(0.72f * visible.width, 0.38f * visible.height));
    addChild(_replayButton);
    addChild(_mapButton);
    addButtonLabel(_replayButton, LocalizedString::localizedString("STR_REPLAY", "REPLAY"),
                   24 * menu);
    addButtonLabel(_mapButton, LocalizedString::localizedString("STR_MAP", "MAP"), 24 * menu);

    _press = std::make_unique<ButtonPress>(
        this, this, [this](engine::Node* button) { onReleased(button); }, ButtonPress::Look::Scale);
    _press->setButtons({_replayButton, _mapButton});
    // The layer exists during the whole level, so its touch handling stays off until show;
    // otherwise the hidden popup would take touches meant for the game.
    _press->setEnabled(false);
    setVisible(false);
    return true;
}

void LevelPassLayer::show(int floorScore, int score, int stars, bool unlockedNewLevel,
                          int starsGained) {
    setVisible(true);
    if (BZCommonFunction::isIphone4()) BZCommonFunction::setVisibilityAds(false);
    // Keeps the label and the number of timers within 0 to 3, whatever the caller passes.
    _stars = std::clamp(stars, 0, 3);
    _starsGained = starsGained;
    _unlockedNewLevel = unlockedNewLevel;
    // The larger value wins: a floor of 1000 with a score of 840 counts up to 1000.
    _scoreToReach = std::max(floorScore, score);
    _shownScore = 0;
    _starsLabel->setString(GameUtils::format("%i / 3", _stars));
    // Every touch is taken from here on; the buttons only after the star sequence.
    _press->setEnabled(true);
    _press->setButtonsActive(false);
    // One sound per star, at 1.5, 2.5 and 3.5 seconds. Each timer has its own key, since timers of
    // one node are told apart by key.
    for (int i = 0; i < _stars; ++i)
        scheduleOnce([](float) { GameUtils::playSoundEffect("get_star.mp3"); },
                     STAR_DELAY_SECONDS + static_cast<float>(i), GameUtils::format("star_%i", i));
    // Comes one second after the last star's sound: 4.5 seconds in for three stars, 1.5 seconds
    // for none.
    scheduleOnce([this](float) { playConfettiEffect(); },
                 STAR_DELAY_SECONDS + static_cast<float>(_stars), "buttons_on");
    scheduleUpdate();
}

// Does no more than make the buttons usable; show schedules it for the end of the star sequence.
void LevelPassLayer::playConfettiEffect() {
    _press->setButtonsActive(true);
}

// True only when the touch listener exists, the buttons have been switched on and the popup is
// visible, so it is false while the stars are still coming in.
bool LevelPassLayer::isButtonsActive() const {
    return _press->getListener() && _press->areButtonsActive() && isVisible();
}

// Adds a fixed step per frame and ignores the elapsed time, so the duration follows the frame
// rate. A score of 1234 takes 124 frames, and the last step is cut to 4 so that the label ends on
// the exact score.
void LevelPassLayer::update(float) {
    if (_shownScore >= _scoreToReach) return;
    _shownScore = std::min(_shownScore + SCORE_STEP, _scoreToReach);
    _scoreLabel->setString(std::to_string(_shownScore));
}

void LevelPassLayer::onReleased(engine::Node* button) {
    if (button == _replayButton) buttonReplayClicked();
    if (button == _mapButton) buttonNextLevelClicked();
}

void LevelPassLayer::buttonReplayClicked() {
    // Switched off before anything else, so a second tap during the ad or the fade cannot start
    // another scene.
    _press->setEnabled(false);
    GameUtils::playSoundEffect("bzclick.mp3");
    NativeHelper::showInterstitialAds();
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel("LevelPass_Dialog", _level).c_str(), "Btn_Replay",
        _stars);
    // A replay from here takes no life.
    if (engine::Scene* scene = PlayScene::createScene(_level, false))
        engine::Director::getInstance()->replaceScene(scene, REPLAY_FADE_SECONDS);
}

void LevelPassLayer::buttonNextLevelClicked() {
    _press->setEnabled(false);
    GameUtils::playSoundEffect("bzclick.mp3");
    // The map maker learns here whether the pass opened a new level. With no map scene to show,
    // the current scene stays.
    if (engine::Scene* map = createMapScene(_unlockedNewLevel))
        engine::Director::getInstance()->replaceScene(map, MAP_FADE_SECONDS);
}

}  // namespace Buzzaria
