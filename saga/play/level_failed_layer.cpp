/*
 * Builds the popup shown after a failed level and carries out the player's choice. Giving up
 * replaces the scene with the map. The paid and the video way each set a waiting flag, start a
 * request and return; the matching success event later clears the flag and runs the play scene's
 * callback through continuePlay, which also takes the popup away. The callbacks have to be set
 * before such an event arrives, or the popup closes without running one.
 */
#include "saga/play/level_failed_layer.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/text/label.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/play/map_scene_factory.h"
#include "saga/play/play_scene.h"
#include "saga/play/target_sprite.h"
#include "saga/progress/add_gold_layer.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_menu_label.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {

namespace {
constexpr unsigned char SHADE_OPACITY = 150;
constexpr int ADD_GOLD_TAG = 1004;
constexpr int ADD_GOLD_Z_ORDER = 3;
constexpr const char* GIVE_UP_FRAME = "btn_red_long.png";
constexpr const char* CONTINUE_FRAME = "btn_green_long.png";

void sendFailAnalytics(int level, const char* label) {
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel("LevelFail_Dialog", level).c_str(), label, 1);
}
}  // namespace

// The result is autoreleased, so the caller has to add it to a parent to keep it. When init fails
// the layer is deleted here and null comes back.
LevelFailedLayer* LevelFailedLayer::create(engine::Layer* playScene, bool withGreyBackground,
                                           const engine::RefVector<TargetSprite>& targets,
                                           int level) {
    auto* layer = new LevelFailedLayer();
    if (!layer->init(playScene, withGreyBackground, targets, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LevelFailedLayer::~LevelFailedLayer() = default;

bool LevelFailedLayer::init(engine::Layer* playScene, bool withGreyBackground,
                            const engine::RefVector<TargetSprite>& targets, int level) {
    if (!BZGameBaseLayer::init()) return false;
    // Kept as a plain pointer without a retain, so the play scene has to outlive the popup.
    _playScene = playScene;
    _level = level;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float menu = CommonConstant::FONT_MENU_SCALE_RATIO;
    if (withGreyBackground) GraySprite::addScreenDimmer(this, SHADE_OPACITY);

    engine::Label* title = createMenuLabel(
        LocalizedString::localizedString("STR_LEVEL_FAILED", "LEVEL FAILED"), 48 * menu);
    title->setPosition(origin + engine::Vec2(visible.width / 2, 0.72f * visible.height));
    addChild(title);
    // All targets go on one line with three spaces between them: scores of 3 of 10 and 5 of 5 read
    // "3 / 10   5 / 5".
    std::string collected;
    for (TargetSprite* target : targets)
        collected += GameUtils::format("%s%i / %i", collected.empty() ? "" : "   ",
                                       target->getUserScore(), target->getRequireTarget());
    engine::Label* summary = createMenuLabel(collected, 28 * menu);
    summary->setPosition(origin + engine::Vec2(visible.width / 2, 0.62f * visible.height));
    addChild(summary);

    _giveUpButton = createSagaButton(GIVE_UP_FRAME, menu);
    _gemButton = createSagaButton(CONTINUE_FRAME, menu);
    _videoButton = createSagaButton(CONTINUE_FRAME, menu);
    // One missing button frame fails the whole init, so the later code can use the three pointers
    // without null checks.
    if (!_giveUpButton || !_gemButton || !_videoButton) return false;
    const float x = origin.x + visible.width / 2;
    const std::pair<AnimationSprite*, std::string> buttons[] = {
        {_gemButton, GameUtils::format("+5 MOVES: %i GOLD", CONTINUE_PRICE)},
        {_videoButton, LocalizedString::localizedString("STR_WATCH_VIDEO", "+5 MOVES: VIDEO")},
        {_giveUpButton, LocalizedString::localizedString("STR_GIVE_UP", "GIVE UP")}};
    // The stack starts at mid-height and each step moves down by 1.3 button heights. Buttons of
    // equal height, say 100, thus have their centres 130 apart and a gap of 30. The height is read
    // after limitButtonWidth, which may have changed the scale.
    float y = origin.y + 0.5f * visible.height;
    for (const auto& [button, text] : buttons) {
        limitButtonWidth(button, 0.7f * visible.width);
        button->setPosition(x, y);
        addChild(button);
        addButtonLabel(button, text, 22 * menu);
        y -= 1.3f * button->getBoundingBox().size.height;
    }
    _press = std::make_unique<ButtonPress>(
        this, this, [this](engine::Node* button) { onReleased(button); }, ButtonPress::Look::Scale);
    _press->setButtons({_giveUpButton, _gemButton, _videoButton});
    return true;
}

// The flag is what stops a purchase, as buttonUseGemClicked tests it even when called directly;
// the button's own state is set along with it.
void LevelFailedLayer::disableButtonUseGem() {
    _gemEnabled = false;
    _gemButton->setIsEnabled(false);
}

void LevelFailedLayer::disableButtonFreeVideo() {
    _videoEnabled = false;
    _videoButton->setIsEnabled(false);
}

void LevelFailedLayer::onReleased(engine::Node* button) {
    if (button == _giveUpButton) buttonGiveUpClicked();
    if (button == _gemButton) buttonUseGemClicked();
    if (button == _videoButton) buttonFreeVideoClicked();
}

// Input is switched off first, so that a second tap during the one-second fade cannot start
// another scene change.
void LevelFailedLayer::buttonGiveUpClicked() {
    _press->setEnabled(false);
    GameUtils::playSoundEffect("bzclick.mp3");
    ParseManager::getInstance()->synchronizeGameInfoIfNeed();
    NativeHelper::showInterstitialAds();
    sendFailAnalytics(_level, "Btn_GiveUp");
    engine::Scene* map = createMapScene(false);
    if (map) engine::Director::getInstance()->replaceScene(map, MAP_FADE_SECONDS);
}

void LevelFailedLayer::buttonUseGemClicked() {
    if (!_gemEnabled) return;
    GameUtils::playSoundEffect("bzclick.mp3");
    // The price itself is enough: 9 gems go on to the purchase, 8 open the gold dialog and leave
    // the popup waiting underneath.
    if (GameData::getInstance()->getTotalGems() < CONTINUE_PRICE) {
        if (AddGoldLayer* gold = AddGoldLayer::create(true))
            addChild(gold, ADD_GOLD_Z_ORDER, ADD_GOLD_TAG);
        sendFailAnalytics(_level, "Btn_ConsumeGemWhenNotEnough");
        return;
    }
    // Set before the request, so that a success reported from within consumeGem is not missed.
    _waitingForGold = true;
    ParseManager::getInstance()->consumeGem(CONTINUE_PRICE);
    sendFailAnalytics(_level, "Btn_ConsumeGemWhenEnough");
}

void LevelFailedLayer::buttonFreeVideoClicked() {
    if (!_videoEnabled) return;
    GameUtils::playSoundEffect("bzclick.mp3");
    _waitingForVideo = true;
    NativeHelper::showRewardedVideo();
}

void LevelFailedLayer::onConsumeGemSuccessed() {
    BZGameBaseLayer::onConsumeGemSuccessed();
    // The event can belong to a purchase made elsewhere, for instance while the gold dialog is
    // open. Only a request started by this popup continues the level, and clearing the flag lets
    // it do so once.
    if (!_waitingForGold) return;
    _waitingForGold = false;
    continuePlay(_buyNow);
}

void LevelFailedLayer::onReceivedRewardWatchVideo(const char* text) {
    BZGameBaseLayer::onReceivedRewardWatchVideo(text);
    // Same rule as for gold: a reward counts only after the video button was pressed here.
    if (!_waitingForVideo) return;
    _waitingForVideo = false;
    continuePlay(_watchVideo);
}

void LevelFailedLayer::continuePlay(const Callback& action) {
    // Input goes off before the action runs, so no further button can be released while the popup
    // is on its way out.
    _press->setEnabled(false);
    if (action) action();
    if (auto* scene = dynamic_cast<PlayScene*>(_playScene)) scene->setVisibleHeader(true);
    // Gone from the scene at once; alive until the current event is handled.
    retain();
    // Removal drops the parent's reference. The extra retain keeps the object alive while its own
    // handler is still on the call stack, and the autorelease gives that reference back.
    removeFromParent();
    autorelease();
}

}  // namespace Buzzaria
