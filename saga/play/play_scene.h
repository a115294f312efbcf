#pragma once
// The screen one saga level is played on: the board between a header (moves, star bar,
// targets) and a footer of booster buttons. It counts score, targets and booster energy for
// the board, ends the level when the board asks (a pass is recorded in the saga progress) and
// opens the result popups, and leads back to the level map.
#include <climits>
#include <vector>

#include "engine/base/ref_vector.h"
#include "saga/board/play_scene_delegate.h"
#include "saga/progress/bz_game_base_layer.h"

namespace engine {
class Scene;
class Sprite;
class Touch;
class Event;
class EventListenerTouchOneByOne;
}  // namespace engine

namespace Buzzaria {

class LevelFailedLayer;
class LevelInfo;
class LevelMeterLayer;
class LevelPassLayer;
class OptionLayer;
class PlayBoardLayer;
class SupportSprite;
class TargetSprite;

class PlayScene : public BZGameBaseLayer, public PlaySceneDelegate {
public:
    static constexpr int PASS_POPUP_TAG = 1006;
    static constexpr int FAILED_POPUP_TAG = 1007;
    static constexpr int BOARD_Z_ORDER = 2;
    static constexpr int OVERLAY_Z_ORDER = 3;  // option layer, score bubbles, cheers
    static constexpr int SUPPORT_LAYER_Z_ORDER = 4;
    static constexpr int REFILL_POPUP_Z_ORDER = 5;
    static constexpr int RESULT_POPUP_Z_ORDER = 10;
    static constexpr int TUTORIAL_Z_ORDER = 11;
    static constexpr int CONFETTI_Z_ORDER = 20;
    static constexpr float LEVEL_METER_SCALE_RATIO = 0.85f;
    static constexpr int FOOTER_SLOTS = 5;
    static constexpr float FOOTER_MARGIN = 10;
    static constexpr int CONTINUE_MOVES = 5;
    static constexpr int CONFETTI_EMITTERS = 20;
    static constexpr int CONFETTI_PARTICLES = 5;
    static constexpr const char* PLAY_COUNTER_KEY = "playCounter";

    // Null, with one log line, for a level outside 1..LevelData::totalMap(). `lifeTaken` tells
    // whether starting this play took a life (a pass gives it back).
    static engine::Scene* createScene(int level, bool lifeTaken = true);
    static PlayScene* create(int level, bool lifeTaken = true);
    // A level record made elsewhere (an edited level, a test board); null for a null record.
    static engine::Scene* createScene(LevelInfo* info, bool lifeTaken);
    static PlayScene* create(LevelInfo* info, bool lifeTaken);
    using BZGameBaseLayer::init;
    bool init(int level, bool lifeTaken);
    bool init(LevelInfo* info, bool lifeTaken);
    ~PlayScene() override;
    void onEnterTransitionDidFinish() override;

    // ---- PlaySceneDelegate ----
    void countDiamondDestroyed(DiamondSprite* piece) override;
    void usingAnMove() override;
    void userTouchOnPlay() override {}
    bool isPassedLevel() override;
    void showResultOfGame() override;
    void showConfettiEffect() override;
    void showGetScoreWhenDestroyDiamond(engine::Vec2 position, DiamondSprite* source,
                                        const std::vector<DiamondSprite*>& pieces,
                                        bool byHyperCube) override;
    std::vector<engine::Sprite*> getListHintCells(int level, int step) override;
    std::vector<engine::Sprite*> getListInteractCells(int level, int step) override;
    std::vector<engine::Node*> getListShowingInteractCells() override;
    bool isShowingTutorial() override;
    bool isInTutorialProgress() override;
    void setIsShowingTutorialLayer(bool show) override;
    void closeTutorialLayer() override;
    void showCheerEffect(CHEER_TEXT_TYPE kind) override;

    // ---- Other operations ----
    void increaseBonusMove(int n);
    void setVisibleHeader(bool visible);
    void buttonAddMoreMoveClicked();
    void buttonWatchFreeVideoClicked();
    void buttonRefillBoosterClicked(engine::Node* sender, SupportSprite* button);
    void buttonOptionQuitLevelClicked();
    void menuOptionQuitLevelClicked();
    void buttonOptionBackToGameClicked();
    bool isShowingResultDialog();
    bool checkCanShowAdsBannerOnPlayScene();
    void checkAndUpdateGuiForShowAdsBanner();
    void onSuccessReceivedAds() override;
    void onFailReceivedAds() override;

    // ---- Building steps ----
    void calculateDiamondSize();
    void initPlayBoard(LevelInfo* info);
    void createHeaderGui();
    void createFooterGui();
    void updateGuiLayout();
    void updateFooterLayout(float margin);
    void createTouchListener();
    void checkForShowTutorial();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // ---- What tests and the bot read ----
    int getLevel() const { return _level; }
    int getScore() const { return _score; }
    bool isLifeTaken() const { return _lifeTaken; }
    LevelInfo* getLevelInfo() const { return _levelInfo; }
    PlayBoardLayer* getBoard() const { return _board; }
    LevelMeterLayer* getLevelMeter() const { return _levelMeter; }
    engine::Sprite* getHeader() const { return _header; }
    engine::Sprite* getFooter() const { return _footer; }
    engine::Sprite* getBackground() const { return _background; }
    const engine::RefVector<TargetSprite>& getTargets() const { return _targets; }
    const engine::RefVector<SupportSprite>& getSupportSprites() const { return _supports; }
    OptionLayer* getOptionLayer() const { return _optionLayer; }
    LevelPassLayer* getPassLayer() const { return _passLayer; }
    // The failure popup on stage, or null.
    LevelFailedLayer* getFailedLayer() const;
    bool isBoughtMoves() const { return _boughtMoves; }
    bool isVideoMoves() const { return _videoMoves; }
    // The background picture chosen for a level number.
    static const char* backgroundFor(int level);
    // playCounter after one more play: at least 1, and the largest int stays.
    static int nextPlayCounter(int stored);

private:
    // The header at the top of the visible area lowered by `drop`.
    void placeHeader(float drop);
    void updateLabelStepsPos();
    void continueWithMoreMoves();
    void sendResultAnalytics(bool passed, int levelBefore, int value) const;
    void countPlay();

    int _level = 0;
    bool _lifeTaken = true;
    int _score = 0;
    bool _boughtMoves = false;
    bool _videoMoves = false;
    LevelInfo* _levelInfo = nullptr;  // retained
    PlayBoardLayer* _board = nullptr;
    LevelMeterLayer* _levelMeter = nullptr;
    engine::Sprite* _header = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _footer = nullptr;
    engine::RefVector<TargetSprite> _targets;
    engine::RefVector<SupportSprite> _supports;
    OptionLayer* _optionLayer = nullptr;
    LevelPassLayer* _passLayer = nullptr;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};

}  // namespace Buzzaria
