#pragma once
// Speed mode: the classic board against the clock, with up to three boosts chosen before the
// game. When the time is over every special gem left fires, then the result screen opens.
#include <array>
#include <memory>
#include <vector>

#include "classic/board/diamond_types.h"
#include "frame/ui/button_press.h"
#include "classic/scenes/cx_game_base_layer.h"
#include "classic/scenes/play_scene_delegate.h"
#include "engine/base/geometry.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

namespace Corundex {

class DiamondDisplayLayer;
class ParticleCreator;

class SpeedPlayScene : public CXGameBaseLayer, public PlaySceneDelegate {
public:
    static constexpr float START_TIME = 63;
    // The bar is full at this many seconds or more.
    static constexpr float FULL_BAR_TIME = 60;
    static constexpr float TIMER_BOOST_TIME = 5;
    static constexpr float CLOCK_INTERVAL = 0.05f;
    static constexpr int SLOT_COUNT = 3;
    static constexpr int BOOST_HINT_FIRST_TAG = 200;
    static constexpr int BOOST_HINT_ACTION_TAG = 102;
    static constexpr int BOOST_Z_ORDER = 5;

    struct BoostSlot {
        engine::Sprite* picture = nullptr;  // "O_BOOTS.png" in the top bar
        engine::Sprite* icon = nullptr;     // on the picture
        BOOST_TYPE type = BOOST_NONE;
        bool used = true;
    };

    static engine::Scene* createScene();
    static SpeedPlayScene* create();
    bool init() override;
    ~SpeedPlayScene() override;

    // The three boosts chosen for the game, in slot order; BOOST_NONE leaves a slot gray.
    void setListSelectedBoost(BOOST_TYPE boosts[3]);

    void onEnter() override;

    // PlaySceneDelegate
    void addCoin(int coins) override;
    void addScore(int points) override;
    // The board has no move: true (and the boost hint) while a gem or reset boost is left.
    bool isBoostBreakNoMoreMove() override;
    void speedNoMoreMove() override;

    void timeCounter(float dt);
    // The time bar from the remaining time.
    void updGameProgress(float dt);
    void updateDisplayScore(float dt);
    // Applies the selected boost at a point (world coordinates) of the board.
    void checkForDestroyByBoost(engine::Vec2 point);
    // Arrows around the slot whose lower-left corner (top-bar coordinates) is given.
    void showBoostHint(engine::Vec2 corner);
    void hiddenBoostHint();
    void agreeQuitGame();
    void notAgreeQuitGame();
    void buttonBackToMenuClicked();
    void buttonSettingClicked();
    void buttonHintClicked();

    DiamondDisplayLayer* getBoardView() const { return _boardView; }
    engine::Sprite* getBoardBackground() const { return _boardBackground; }
    engine::Node* getTopBar() const { return _topBar; }
    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    ParticleCreator* getRingEffect() const { return _ringEffect; }
    engine::Sprite* getDraggedIcon() const { return _draggedIcon; }
    const BoostSlot& getSlot(int index) const { return _slots[static_cast<std::size_t>(index)]; }
    int getSelectedSlot() const { return _selectedSlot; }
    bool isBoostHintHidden() const { return _isBoostHintHidden; }
    float getRemainingTime() const { return _remainingTime; }
    int getDisplayedScore() const { return _displayedScore; }
    // Shows `score` at once; the count-up goes on from it.
    void setDisplayedScore(int score) { _displayedScore = score; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    int getDisplayedCoins() const { return _displayedCoins; }
    // Menu, Setting, Hint.
    const std::vector<engine::Node*>& getButtons() const { return _buttons->getButtons(); }

private:
    void buildScreen();
    void buildSlots(float visibleWidth, float topHeight);
    void onButton(engine::Node* button);
    // The boost part of the touch: slots, dragging and applying (world coordinates).
    bool boostTouchBegan(engine::Vec2 point);
    void boostTouchMoved(engine::Vec2 point);
    void boostTouchEnded(engine::Vec2 point);
    void dropDraggedIcon();
    void stopClock();

    DiamondDisplayLayer* _boardView = nullptr;
    engine::Sprite* _boardBackground = nullptr;
    engine::Node* _topBar = nullptr;
    engine::Label* _scoreLabel = nullptr;
    engine::Label* _coinLabel = nullptr;
    engine::ProgressTimer* _progressBar = nullptr;
    ParticleCreator* _ringEffect = nullptr;
    engine::Sprite* _draggedIcon = nullptr;
    // In front of the board view: the boost touches come before the board's.
    engine::Node* _boostTouchNode = nullptr;
    engine::EventListenerTouchOneByOne* _boostListener = nullptr;
    std::unique_ptr<ButtonPress> _buttons;
    std::array<BoostSlot, SLOT_COUNT> _slots;
    engine::Size _slotSize;
    int _selectedSlot = -1;
    bool _isBoostHintHidden = true;
    float _remainingTime = START_TIME;
    int _displayedScore = 0;
    float _scoreWidth = 0;  // the widest the score label may be
    int _displayedCoins = 0;
};

}  // namespace Corundex
