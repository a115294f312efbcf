#pragma once
// The classic board's view: owns the board, turns touches into selections and swaps, draws the
// board's transient pictures (flying scores, cheers, the start, level-up, no-more-moves and
// time-up banners), dims the screen while big effects play and relays the board's events to
// the play scene.
#include <functional>
#include <memory>
#include <vector>

#include "classic/board/diamond_batch.h"
#include "classic/board/diamond_display_delegate.h"
#include "classic/board/diamond_effects.h"
#include "classic/board/diamond_types.h"
#include "classic/scenes/play_scene_delegate.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

namespace Corundex {

class GrayLayer;

class DiamondDisplayLayer : public engine::Layer, public DiamondDisplayDelegate {
public:
    static constexpr const char* BOARD_PICTURE = "NEN_CARO.png";
    static constexpr int GRAY_LAYER_Z_ORDER = 9;
    static constexpr int SCORE_Z_ORDER = 12;
    static constexpr int BANNER_Z_ORDER = 5;

    // Null when the board cannot be made (its sheet is missing).
    static DiamondDisplayLayer* create(PlaySceneDelegate* scene, PLAY_MODE mode);
    using engine::Layer::init;
    bool init(PlaySceneDelegate* scene, PLAY_MODE mode);
    ~DiamondDisplayLayer() override;

    void onEnter() override;

    // Plays the start sound and lands the board (64 saved gems, or the carried specials).
    void startGame(const std::vector<DiamondData*>& list);
    void startGame(const std::vector<DiamondData>& list);
    bool isFinishIniting() const { return _isFinishIniting; }
    bool isLevelUp() const { return _isLevelUp; }
    // The no-more-moves end has started, or speed mode's time is up.
    bool isGameOver() const { return _isGameOver || _isTimeUp; }
    void saveClassicData();
    void finalDestroySpecialDiamond();
    void gotoLevelUpScene();
    void gotoGameOverScene();
    void removeChildWhenFinish(engine::Node* node);

    DiamondBatch* getBoard() const { return _board; }
    PLAY_MODE getPlayMode() const { return _playMode; }
    GrayLayer* getGrayLayer() const { return _grayLayer; }
    int getGrayCounter() const { return _grayCounter; }
    // The board picture's rectangle in the board's coordinates; touches outside it are ignored.
    const engine::Rect& getTouchArea() const { return _touchArea; }
    bool isTouchEnabled() const;

    // ---- DiamondDisplayDelegate ----
    void finishIniting() override;
    void noMoreMove() override;
    void levelUp() override;
    void timeUp() override;
    void speedModeGameOver() override;
    bool allItemIsNormalState() override;
    void resetAllMap() override;
    bool isBoostBreakNoMoreMove() override;
    DiamondSprite* checkForDragBoost(engine::Vec2 point, BOOST_TYPE type) override;
    void showLevelUpEffect() override;
    void showCheerEffect(CHEER_TEXT_TYPE type) override;
    void displayScore(engine::Vec2 position, int colour, std::vector<int> scores, int coins,
                      float delay) override;
    void showHint() override;
    void exploreFiringCircle(engine::Vec2 position, float time) override;
    void setFlameGemEffect(DiamondSprite* gem) override;
    void playFlameGemDestroyEffect(DiamondSprite* gem) override;
    void playStarGemEffect(DiamondSprite* gem) override;
    void playStarGemDestroyEffect(DiamondSprite* gem) override;
    void playDiamondBrokenEffect(engine::Vec2 position) override;
    void playExploreRing(engine::Vec2 position) override;
    void playHyperCupEffect(DiamondSprite* gem) override;
    void playHyperCupDestroyEffect(DiamondSprite* cube,
                                   const std::vector<DiamondSprite*>& victims) override;
    void playSuperNovaEffect(DiamondSprite* gem) override;
    void playSuperNovaDestroyEffect(DiamondSprite* gem) override;
    void playFinishSuperNovaDestroyEffect(engine::Node* marker) override;
    void showGrayLayer() override;
    void hiddenGrayLayer(bool force) override;
    void hiddenGrayLayerWithOutForce() { hiddenGrayLayer(false); }

    // The flying score's position kept inside the board square for a label of `size`.
    static engine::Vec2 getValidScorePosition(engine::Vec2 position, engine::Size size);
    // The flying score's scale for a shown value: 0.4 up to 1.0 at 30,000.
    static float scoreScale(int value);

private:
    void setTouchEnabled(bool enabled);
    void updateAutoHint();
    // The end banners: grow with an ease-out, settle with an ease-in, then `then`.
    // The banner picture is looked up by `key` with `picture` as the default.
    void runEndBanner(const char* key, const char* picture, float hold,
                      std::function<void()> then);

    PlaySceneDelegate* _scene = nullptr;
    PLAY_MODE _playMode = CLASSIC_MODE;
    DiamondBatch* _board = nullptr;  // child
    std::unique_ptr<DiamondEffects> _effects;
    GrayLayer* _grayLayer = nullptr;  // child while shown
    int _grayCounter = 0;
    engine::Vec2 _centre;
    engine::Rect _touchArea;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _isFinishIniting = false;
    bool _isLevelUpShown = false;
    bool _isLevelUp = false;
    bool _isTimeUp = false;
    bool _isGameOver = false;
    bool _isSpeedGameOver = false;
};

}  // namespace Corundex
