/*
 * Runs one level of a Classic game between the board view, which reports coins, points, a finished
 * level and a lack of moves, and the running totals in CommonConstant, which outlive the scene.
 * The labels and the progress bar follow those totals from a scheduled update. The scene ends by
 * being replaced: by the level-up interlude, the game-over scene or the main menu. Ads and
 * rewarded videos are answered later by the host, so each request starts a HostWait first, and an
 * answer that arrives while no wait is running is ignored.
 */
#include "classic/scenes/classic_play_scene.h"

#include <algorithm>
#include <climits>

#include "app/global_constant.h"
#include "classic/board/carried_special_diamonds.h"
#include "classic/board/classic_save_record.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/classic_game_over_scene.h"
#include "classic/scenes/classic_level_up_scene.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/play_screen.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/option_scene.h"
#include "engine/actions/instant_actions.h"
#include "engine/base/log.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/cloud/coin_purse.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/game_settings.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "frame/ui/save_life_layer.h"

namespace Corundex {

ClassicPlayScene* ClassicPlayScene::_current = nullptr;

namespace {

constexpr float FADE = 0.5f;
constexpr int MESSAGE_Z_ORDER = 10;
constexpr int SAVE_LIFE_Z_ORDER = 10;

std::string levelText() {
    return GameUtils::format("level_%i", CommonConstant::classicLevel);
}

}  // namespace

engine::Scene* ClassicPlayScene::createScene(const std::string& saved) {
    return sceneOf(create(saved));
}

ClassicPlayScene* ClassicPlayScene::create(const std::string& saved) {
    return engine::createAutoreleased<ClassicPlayScene>(saved);
}

ClassicPlayScene::~ClassicPlayScene() {
    // A newer scene may have registered itself before this one is destroyed, so the pointer is
    // cleared only while it still points here.
    if (_current == this) _current = nullptr;
}

// The sum 4 + ... + n is computed as (n + 4)(n - 3) / 2, which divides evenly because one of the
// two factors is even. For n = 5 it is 9 x 2 / 2 = 9, so level 5 starts at 120000 + 270000 =
// 390000. The 64-bit sum lets the cap work: level 378 is the first to reach it.
int ClassicPlayScene::caculateLevel(int n) {
    if (n <= 1) return 0;
    if (n == 2) return 30000;
    if (n == 3) return 120000;
    // 120000 + 30000 x (4 + ... + n)
    std::int64_t sum = (static_cast<std::int64_t>(n) + 4) * (n - 3) / 2;
    return static_cast<int>(std::min<std::int64_t>(120000 + 30000 * sum, INT_MAX));
}

int ClassicPlayScene::saveLifePrice(int livesSaved) {
    if (livesSaved < 0) livesSaved = 0;
    // Keeps the shift small enough for 64 bits. The price runs 10000, 20000, 40000 and so on; 17
    // lives still give 1310720000, while 18 would pass the largest int and are capped.
    if (livesSaved >= 31) return INT_MAX;
    std::int64_t price = static_cast<std::int64_t>(SAVE_LIFE_BASE_PRICE) << livesSaved;
    return static_cast<int>(std::min<std::int64_t>(price, INT_MAX));
}

bool ClassicPlayScene::init(const std::string& saved) {
    if (!CXGameBaseLayer::init()) return false;
    std::vector<DiamondData> gems;
    if (!saved.empty()) {
        _isResumed = true;
        if (auto restored = restoreClassicRecord(saved)) gems = std::move(*restored);
    } else {
        // Only a new level takes over the special diamonds carried from the level before; a
        // resumed game gets its diamonds from the record.
        gems = CarriedSpecialDiamonds::getListSpecialDiamonds();
    }
    _levelStartScore = caculateLevel(CommonConstant::classicLevel);
    _levelTargetScore = caculateLevel(CommonConstant::classicLevel + 1);
    // The counters start at the stored totals, so a later level or a resumed game does not count
    // up from zero.
    _displayedScore = CommonConstant::totalScore;
    _displayedCoins = CommonConstant::totalCoinInGame;

    // Must exist before buildScreen, which hands it to buildPlayScreen.
    _boardView = DiamondDisplayLayer::create(this, CLASSIC_MODE);
    if (!_boardView) return false;
    buildScreen();

    // Interval 0 runs the counters on each frame; the play time below is added up once a second.
    schedule([this](float dt) { updateDisplayScore(dt); }, 0,
             "ClassicPlayScene::updateDisplayScore");
    schedule([this](float dt) { timeCounter(dt); }, 1, "ClassicPlayScene::timeCounter");

    _boardView->startGame(gems);
    _buttons = std::make_unique<ButtonPress>(this, this, [this](engine::Node* b) { onButton(b); });
    // The buttons are looked up by the names that onButton compares, so a renamed node has to be
    // changed in both places. They exist only after buildScreen.
    _buttons->setButtons(
        {getChildByName("menu"), getChildByName("setting"), getChildByName("hint")});
    // The board has been given its diamonds by now; clearing the list keeps the next new level
    // from receiving them again.
    CarriedSpecialDiamonds::clearListSpecialDiamonds();
    logEvent(_isResumed ? "CXClassicResume" : "CXClassicPlay", CommonConstant::classicLevel);
    _rewardAmount = 0;
    // Set last, so that a scene whose init failed does not become the current one.
    _current = this;
    return true;
}

void ClassicPlayScene::buildScreen() {
    PlayScreen screen = buildPlayScreen(this, _boardView, "CLASSICMODE_O_COIN.png", 0.45f);
    _boardBackground = screen.boardBackground;
    _progressBar = screen.progressBar;
    _scoreLabel = screen.scoreLabel;
    _coinLabel = screen.coinLabel;
    // The level on the left of the top bar.
    _levelLabel = engine::Label::createWithBMFont("score_texts.fnt", "");
    if (_levelLabel) {
        engine::Director* director = engine::Director::getInstance();
        _levelLabel->setAnchorPoint({0, 0.5f});
        _levelLabel->setPosition(
            director->getVisibleOrigin() +
            engine::Vec2(0.04f * director->getVisibleSize().width, screen.labelY));
        _levelLabel->setString(GameUtils::format("LV %i", CommonConstant::classicLevel));
        addChild(_levelLabel, 3);
    }
    // The score keeps between the level and the coin box.
    _scoreWidth = scoreMaxWidth(screen, _levelLabel ? _levelLabel->getBoundingBox().getMaxX() : 0);
    // Added hidden; nothing in this scene shows it.
    if (engine::Sprite* select = createPicture("SELECTDIAMOND.png")) {
        select->setVisible(false);
        addChild(select, 1);
    }
    // Fills the labels and the bar at once instead of leaving them blank until the first scheduled
    // update.
    updateDisplayScore(0);
}

void ClassicPlayScene::onEnter() {
    CXGameBaseLayer::onEnter();
    // Applied on each entry, not just at creation, so it is also refreshed on the way back from
    // the options scene.
    if (_boardBackground) _boardBackground->setOpacity(boardOpacity());
}

void ClassicPlayScene::onEnterTransitionDidFinish() {
    CXGameBaseLayer::onEnterTransitionDidFinish();
    NativeHelper::updateTrackingScreenViewName("ClassicPlayScene");
}

// The level goes along as text, such as "level_7", next to the number the caller passes.
void ClassicPlayScene::logEvent(const char* name, long long count) {
    NativeHelper::logFirebaseAnalyticsEvent(name, levelText().c_str(), count);
}

// ---- Counters ----

void ClassicPlayScene::updateDisplayScore(float) {
    countUpDisplayed(_displayedScore, _displayedCoins, _scoreLabel, _coinLabel, _scoreWidth);
    if (_progressBar) {
        // Progress within the level, not from zero: at level 2, which runs from 30000 to 120000, a
        // displayed score of 75000 gives 45000 / 90000 = 50 percent. When both bounds are capped
        // at the largest int the span is 0 and the bar is shown full. The bar uses the displayed
        // score, so it moves together with the label.
        double span = static_cast<double>(_levelTargetScore) - _levelStartScore;
        double percent =
            span > 0 ? (_displayedScore - static_cast<double>(_levelStartScore)) / span * 100 : 100;
        _progressBar->setPercentage(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    }
}

void ClassicPlayScene::timeCounter(float dt) {
    CommonConstant::classicTime += dt;
}

// Coins earned in play go to the game's own total, kept apart from totalCoin, the balance that
// pays for a saved life.
void ClassicPlayScene::addCoin(int coins) {
    CommonConstant::totalCoinInGame =
        frame::cloud::addCoinsSaturating(CommonConstant::totalCoinInGame, coins);
}

void ClassicPlayScene::addScore(int points) {
    CommonConstant::totalScore =
        frame::cloud::addCoinsSaturating(CommonConstant::totalScore, points);
    // Points can keep arriving after the target is reached; the isLevelUp test keeps them from
    // starting the level up a second time.
    if (CommonConstant::totalScore >= _levelTargetScore && !_boardView->isLevelUp())
        _boardView->levelUp();
}

// ---- Level up ----

void ClassicPlayScene::goToLevelUpScene() {
    // Counts level ups until the configured number is reached. The counter goes back to 0 when an
    // ad is shown, so after a "not ready" answer it stays at the limit and the next level up asks
    // again.
    ++GlobalConstant::waitForShowInterstitialAdsCounter;
    if (GlobalConstant::waitForShowInterstitialAdsCounter >=
        getGameSettings().getInterstitialAdCounter()) {
        // A host that never answers does not hold the game.
        _interstitialWait.start([this] { openLevelUpScene(); }, INTERSTITIAL_FALLBACK);
        // Asked only after the wait has started, because the answer handlers do nothing while no
        // wait is running and an answer could come during this call.
        NativeHelper::checkForInterstitialShowStatus(true);
        return;
    }
    openLevelUpScene();
}

// Can be reached from the fallback timer, a "not ready" answer and the closing of the ad. The flag
// lets the first of them through, so the scene is replaced once.
void ClassicPlayScene::openLevelUpScene() {
    if (_isLevelUpSceneOpened) return;
    _isLevelUpSceneOpened = true;
    _interstitialWait.end();
    if (engine::Scene* next = ClassicLevelUpScene::createScene())
        engine::Director::getInstance()->replaceScene(next, FADE);
}

void ClassicPlayScene::onReadyShowInterstitial() {
    // The wait is not ended here: it has to be still running when the ad closes, or
    // onCloseInterstitial would ignore the event and not open the next scene.
    if (!_interstitialWait.isWaiting()) return;
    NativeHelper::showInterstitialAds();
    GlobalConstant::waitForShowInterstitialAdsCounter = 0;
    logEvent("showInterstitial", CommonConstant::classicLevel);
}

void ClassicPlayScene::onNotReadyShowInterstitial() {
    if (_interstitialWait.isWaiting() && _boardView->isLevelUp()) openLevelUpScene();
}

void ClassicPlayScene::onCloseInterstitial() {
    if (_interstitialWait.isWaiting() && _boardView->isLevelUp()) openLevelUpScene();
}

// ---- No more moves and the saved life ----

void ClassicPlayScene::classicNoMoreMove() {
    // The price is taken before the counter goes up and the video test is made after it. The first
    // offer therefore costs 10000 with the counter at 1, the third 40000 with the counter at 3,
    // and the fourth 80000 without the free video. The counter rises with each offer, whichever
    // way the player answers.
    int price = saveLifePrice(CommonConstant::saveLifeTimeCounter);
    ++CommonConstant::saveLifeTimeCounter;
    SaveLifeLayer* offer =
        SaveLifeLayer::create(this, price, CommonConstant::totalCoin >= price,
                              CommonConstant::saveLifeTimeCounter <= FREE_VIDEO_LIVES);
    // Set before the check for a missing offer, because onTimeOut ends the game only while an
    // offer is open.
    _isSaveLifeOffered = true;
    _videoWait.end();
    if (!offer) {
        engine::log("ClassicPlayScene::classicNoMoreMove no save-life offer; the game is over");
        onTimeOut();
        return;
    }
    offer->setPosition(0, 0);
    addChild(offer, SAVE_LIFE_Z_ORDER);
}

// The gate between saving the life and ending the game: whichever comes first closes the offer,
// and later calls get false. Ending the video wait as well makes late answers from the host count
// for nothing.
bool ClassicPlayScene::endSaveLifeOffer() {
    if (!_isSaveLifeOffered) return false;
    _isSaveLifeOffered = false;
    _videoWait.end();
    return true;
}

void ClassicPlayScene::onSelectedUsingGem(int price) {
    if (!_isSaveLifeOffered) return;
    // The balance is checked again at the moment of payment, since the offer was judged affordable
    // when it was created. Too few coins end the game.
    if (CommonConstant::totalCoin < price) {
        onTimeOut();
        return;
    }
    // The offer is closed before the coins are taken, so a repeated selection finds no open offer
    // and is not charged again.
    endSaveLifeOffer();
    CommonConstant::totalCoin -= price;
    CXCommonFunction::saveTotalCoin();
    doSaveLife();
    logEvent(GameUtils::format("saveLifeCoin_%i", CommonConstant::saveLifeTimeCounter).c_str(),
             CommonConstant::classicLevel);
}

void ClassicPlayScene::onSelectedViewFreeVideo() {
    if (!_isSaveLifeOffered) return;
    // Forgets any earlier reward, so that only this video can earn the life. The offer stays open
    // until the video has closed, failed or timed out.
    _rewardAmount = 0;
    _videoWait.start([this] { onVideoFailed(); }, VIDEO_TIMEOUT);
    NativeHelper::showRewardedVideo();
    logEvent(GameUtils::format("saveLifeFree_%i", CommonConstant::saveLifeTimeCounter).c_str(),
             CommonConstant::classicLevel);
}

// Only notes the reward; the life is given when the video closes. Null or empty text is converted
// as an empty string, and an amount of 0 earns nothing.
void ClassicPlayScene::onReceivedRewardWatchVideo(const char* text) {
    if (!_videoWait.isWaiting()) return;
    unsigned int amount = GameUtils::convertStringToUInt(text ? text : "");
    _rewardAmount = amount >= 1 ? static_cast<int>(std::min<unsigned int>(amount, INT_MAX)) : 0;
    logEvent(
        GameUtils::format("saveLifeFree_success_%i", CommonConstant::saveLifeTimeCounter).c_str(),
        CommonConstant::classicLevel);
}

void ClassicPlayScene::onCloseRewardWatchVideo() {
    if (!_videoWait.isWaiting()) return;
    // A reward noted before the close saves the life. Closing without one, for instance by
    // skipping the video, ends the game through onTimeOut.
    if (_rewardAmount > 0) {
        _rewardAmount = 0;
        endSaveLifeOffer();
        doSaveLife();
        return;
    }
    logEvent(GameUtils::format("saveLifeFree_not_complete_%i", CommonConstant::saveLifeTimeCounter)
                 .c_str(),
             CommonConstant::classicLevel);
    onTimeOut();
}

void ClassicPlayScene::onFailToShowWatchVideo() {
    CXGameBaseLayer::onFailToShowWatchVideo();
    // Without a running wait the failure concerns no saved life here, and the game must not end
    // because of it.
    if (_videoWait.isWaiting()) onVideoFailed();
}

// Called both by the host's failure report and by the wait's own timeout; either way the game
// ends.
void ClassicPlayScene::onVideoFailed() {
    logEvent(GameUtils::format("saveLifeFree_fail_%i", CommonConstant::saveLifeTimeCounter).c_str(),
             CommonConstant::classicLevel);
    onTimeOut();
}

void ClassicPlayScene::doSaveLife() {
    _boardView->resetAllMap();
    logEvent(GameUtils::format("doSaveLife_%i", CommonConstant::saveLifeTimeCounter).c_str(),
             CommonConstant::classicLevel);
}

// The common end of a refused offer, whether it ran out, the coins were short, the video brought
// nothing or the offer could not be made. It does nothing once the offer is closed, so a life
// already saved cannot be lost to a late call.
void ClassicPlayScene::onTimeOut() {
    if (!endSaveLifeOffer()) return;
    logEvent(GameUtils::format("saveLifeTimeOut_%i", CommonConstant::saveLifeTimeCounter).c_str(),
             CommonConstant::classicLevel);
    if (engine::Scene* over = ClassicGameOverScene::createScene())
        engine::Director::getInstance()->replaceScene(over, FADE);
}

// ---- Buttons ----

void ClassicPlayScene::onButton(engine::Node* button) {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // The click still sounds, but once the game is over or a level up has begun the scene is about
    // to be replaced, so no button may open a box or leave for the menu.
    if (_boardView->isGameOver() || _boardView->isLevelUp()) return;
    const std::string& name = button->getName();
    if (name == "menu") buttonBackToMenuClicked();
    if (name == "setting") buttonSettingClicked();
    if (name == "hint") buttonHintClicked();
}

void ClassicPlayScene::buttonBackToMenuClicked() {
    // The box keeps both actions and runs the chosen one on this scene once it has slid away, so
    // the answer takes effect after the animation.
    CXMessageBoxLayer* box = CXMessageBoxLayer::create(
        nullptr,
        LocalizedString::localizedString("TXT_ASK_TO_SAVE_GAME", "Do you want save this game ?")
            .c_str(),
        this, engine::CallFunc::create([this] { agreeSaveGame(); }), nullptr,
        engine::CallFunc::create([this] { notAgreeSaveGame(); }), nullptr, false);
    if (box) addChild(box, MESSAGE_Z_ORDER);
}

void ClassicPlayScene::buttonSettingClicked() {
    if (engine::Scene* options = OptionScene::createScene(false))
        engine::Director::getInstance()->pushScene(options);
}

void ClassicPlayScene::buttonHintClicked() {
    _boardView->showHint();
    logEvent("CXClassicHint", 1);
}

void ClassicPlayScene::agreeSaveGame() {
    // The record is written before the reset, so that it holds the game as it was played.
    _boardView->saveClassicData();
    CXCommonFunction::resetClassicData();
    if (engine::Scene* menu = MainMenuScene::createScene())
        engine::Director::getInstance()->replaceScene(menu, FADE);
    logEvent("CXClassicSaveGame", CommonConstant::classicLevel);
    NativeHelper::showInterstitialAds();
}

void ClassicPlayScene::notAgreeSaveGame() {
    // The coins earned are credited before the game's data are cleared; in the other order their
    // count would be gone.
    CXCommonFunction::creditCoinsEarnedInGame();
    CXCommonFunction::clearAndSaveClassicData();
    if (engine::Scene* menu = MainMenuScene::createScene())
        engine::Director::getInstance()->replaceScene(menu, FADE);
    logEvent("CXClassicQuitGame", CommonConstant::classicLevel);
    NativeHelper::showInterstitialAds();
}

void ClassicPlayScene::saveGameInBackground() {
    // Ended games have cleared their save already; a level up saves itself when its banner
    // starts.
    if (!_boardView->isFinishIniting() || _boardView->isGameOver() || _boardView->isLevelUp())
        return;
    // Unlike agreeSaveGame, no reset follows, because the running totals are still in use.
    _boardView->saveClassicData();
}

}  // namespace Corundex
