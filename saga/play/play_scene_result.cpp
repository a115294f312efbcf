// The end of a saga level: the pass (recorded, a life back when this play took one) or the
// failure popup with its two ways to continue, and the quit flow back to the map.
#include "engine/actions/instant_actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/ui/localized_string.h"
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/level_failed_layer.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/level_pass_layer.h"
#include "saga/play/map_scene_factory.h"
#include "saga/play/play_scene.h"
#include "saga/play/target_sprite.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/game_data.h"
#include "saga/social/option_layer.h"

namespace Buzzaria {

namespace {
constexpr float MAP_FADE_SECONDS = 1;
}  // namespace

// The cast gives null both when no popup carries the tag and when the child with that tag is of
// another type.
LevelFailedLayer* PlayScene::getFailedLayer() const {
    return dynamic_cast<LevelFailedLayer*>(getChildByTag(FAILED_POPUP_TAG));
}

// The two results are tested differently because the failure popup is added as a child when it is
// needed, while the pass layer is a member that is shown by turning it visible.
bool PlayScene::isShowingResultDialog() {
    return getChildByTag(FAILED_POPUP_TAG) || (_passLayer && _passLayer->isVisible());
}

// A play counts as a replay when its level lies below levelBefore, the player's current level. On
// a pass that must be the level from before the score was recorded: passing level 7 for the first
// time moves 7 to 8, and 7 < 8 would report a replay.
void PlayScene::sendResultAnalytics(bool passed, int levelBefore, int value) const {
    const bool replay = _level < levelBefore;
    const char* action = passed ? (replay ? "Action_ReplayResultPassed" : "Action_ResultPassed")
                                : (replay ? "Action_ReplayResultFailed" : "Action_ResultFailed");
    const char* label = passed ? (replay ? "ReplayResultPassed" : "ResultPassed")
                               : (replay ? "ReplayResultFailed" : "ResultFailed");
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel(action, _level).c_str(), label, value);
}

// Shows the outcome once. An open option panel is closed first, then an existing failure popup or
// a visible pass layer ends the call, so a repeated call neither records the score nor gives a
// life back a second time.
void PlayScene::showResultOfGame() {
    if (_optionLayer && _optionLayer->isShowing()) {
        closeShowingPopUp();
        _optionLayer->setShowHideOptionLayer(false);
    }
    // While a failure popup is open the level is already over.
    if (getChildByTag(FAILED_POPUP_TAG)) return;
    GameData* data = GameData::getInstance();
    if (isPassedLevel()) {
        if (_passLayer->isVisible()) {
            engine::log("show level pass multiple times");
            return;
        }
        // Level and stars are read before updatePlayScore, since they are compared below with the
        // values after it.
        const int before = data->getCurrentLevel();
        const int oldStars = data->getLevelStar(_level);
        const int stars = _levelMeter->getStar();
        const int record = data->updatePlayScore(_level, _score, stars);
        data->savePlayInfoData();
        const int after = data->getCurrentLevel();
        // Only stars beyond the stored ones count as gained: a level that had 1 star and now has 3
        // gives 2. When updatePlayScore returns 0 the gain is 0.
        const int gained = record != 0 ? data->getLevelStar(_level) - oldStars : 0;
        _passLayer->show(0, _score, stars, after > before, gained);
        if (_lifeTaken) data->restoreAnEnergy();
        // A pass sends its stars as the event value; a failure sends 1.
        sendResultAnalytics(true, before, stars);
        return;
    }
    setVisibleHeader(false);
    LevelFailedLayer* failed = LevelFailedLayer::create(this, true, _targets, _level);
    // Without a popup the call ends here, so no failure event is sent, and the header stays
    // hidden.
    if (!failed) return;
    failed->setButtonBuyNowCallBack([this] { buttonAddMoreMoveClicked(); });
    failed->setButtonWatchVideoCallBack([this] { buttonWatchFreeVideoClicked(); });
    failed->setPosition(engine::Vec2::ZERO);
    failed->setAnchorPoint(engine::Vec2::ZERO);
    addChild(failed, RESULT_POPUP_Z_ORDER, FAILED_POPUP_TAG);
    // The flags outlive the popup that set them, so a way to continue that was used once is
    // disabled when the same play fails again.
    if (_boughtMoves) failed->disableButtonUseGem();
    if (_videoMoves) failed->disableButtonFreeVideo();
    sendResultAnalytics(false, data->getCurrentLevel(), 1);
}

// The level meter and the level info are raised by the same amount so that their bonus moves
// agree, and the board, if there is one, takes touches again.
void PlayScene::continueWithMoreMoves() {
    _levelMeter->increaseBonusMove(CONTINUE_MOVES);
    _levelInfo->increaseBonusMove(CONTINUE_MOVES);
    if (_board) _board->setIsCanTouch(true);
}

// The flag is read by showResultOfGame, which then disables the gem button in the next failure
// popup.
void PlayScene::buttonAddMoreMoveClicked() {
    _boughtMoves = true;
    continueWithMoreMoves();
}

// Gives the same moves as the gem button but sets its own flag, so using one way leaves the other
// open.
void PlayScene::buttonWatchFreeVideoClicked() {
    _videoMoves = true;
    continueWithMoreMoves();
}

void PlayScene::buttonRefillBoosterClicked(engine::Node*, SupportSprite*) {
    setVisibleHeader(true);
}

void PlayScene::buttonOptionQuitLevelClicked() {
    const std::string title = LocalizedString::localizedString("STR_QUIT_LEVEL", "QUIT LEVEL");
    const std::string message =
        LocalizedString::localizedString("STR_MSG_QUIT_LEVEL", "YOU WILL LOSE AN ENERGY.");
    const std::string resume = LocalizedString::localizedString("STR_RESUME", "RESUME");
    const std::string quit = LocalizedString::localizedString("STR_QUIT", "QUIT");
    // The resume button is given no action, while quit runs menuOptionQuitLevelClicked. The texts
    // are held in local strings because the call takes plain character pointers into them.
    showPopUpMessage(title.c_str(), message.c_str(), this, nullptr, resume.c_str(),
                     engine::CallFunc::create([this] { menuOptionQuitLevelClicked(); }),
                     quit.c_str());
}

// Progress is saved before it is synchronized, and both happen before the scene is replaced. The
// ad is requested last, even when no map scene could be created and the play scene stays.
void PlayScene::menuOptionQuitLevelClicked() {
    GameData::getInstance()->savePlayInfoData();
    ParseManager::getInstance()->synchronizeGameInfoIfNeed();
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel("Option_Panel", 0).c_str(), "Btn_Quit", 1);
    if (engine::Scene* map = createMapScene(false))
        engine::Director::getInstance()->replaceScene(map, MAP_FADE_SECONDS);
    NativeHelper::showInterstitialAds();
}

void PlayScene::buttonOptionBackToGameClicked() {
    if (_optionLayer) _optionLayer->setShowHideOptionLayer(false);
}

}  // namespace Buzzaria
