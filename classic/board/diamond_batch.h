#pragma once
// The classic board: 8 x 8 cells (row 0 at the bottom) over a fixed pool of gem sprites drawn
// through one sprite batch, clipped to the grid; the match rule, the starting board, the whole event-driven move
// cycle (swap, classification, specials, removal, gravity, refill, cascades, scoring, the
// settle decision) and the special gems' blasts. Every visible consequence goes through the
// DiamondDisplayDelegate.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "classic/board/diamond_display_delegate.h"
#include "classic/board/diamond_sprite.h"
#include "classic/board/diamond_types.h"
#include "engine/actions/action.h"
#include "engine/base/ref_vector.h"
#include "engine/scene/node.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace Corundex {

class DiamondBatch : public engine::Node {
public:
    using DiamondList = std::vector<DiamondSprite*>;

    static constexpr int ROWS = 8;
    static constexpr int COLUMNS = 8;
    static constexpr int CELL_COUNT = ROWS * COLUMNS;
    // Row of the spawn point above the board; not a cell.
    static constexpr int SPAWN_ROW = ROWS;
    static constexpr int POOL_SIZE = 200;
    static constexpr float SWAP_TIME = 0.2f;
    static constexpr float LANDING_TIME = 1.76f;
    static constexpr float AUTO_HINT_INTERVAL = 10;
    static constexpr int HINT_ARROW_FIRST_TAG = 200;
    static constexpr int HINT_ARROW_ACTION_TAG = 102;
    static constexpr float BOOST_FIRE_DELAY = 0.3f;

    // Shared between boards: the classic level is reached; the hint arrows on screen; the
    // latest snapshot (array of {"id", "type"}).
    static bool _isLevelUp;
    static engine::RefVector<engine::Sprite> _listHintArrow;
    static Json::Value _saveListDiamondValue;

    // Null (one log line) when the frame "diamond_1_0.png" is missing.
    static DiamondBatch* create(DiamondDisplayDelegate* delegate, PLAY_MODE mode);
    using engine::Node::init;
    bool init(DiamondDisplayDelegate* delegate, PLAY_MODE mode);
    ~DiamondBatch() override;

    // ---- Model and coordinates ----
    // Centre of a cell in the board's coordinates (from CELL_WIDTH alone).
    static engine::Vec2 caculateDiamondPosition(int row, int column);
    static engine::Vec2 caculateDiamondPosition(int index);
    // Centre of the spawn point above a column (row 8).
    engine::Vec2 caculateInitDiamondPosition(int column) const;
    // Null outside 0..63.
    DiamondSprite* getDiamondAtPosition(int index) const;
    DiamondSprite* getDiamondAt(int row, int column) const;
    // Index of the touch cell holding the point (edges belong to the lower or left cell), -1
    // outside the board.
    int getDiamondPositionOnTouch(engine::Vec2 point) const;
    DiamondSprite* getDiamondSpriteOnTouch(engine::Vec2 point) const;
    // Exchanges the cells of two gems; no animation.
    void logicSwapTwoDiamond(DiamondSprite* a, DiamondSprite* b);
    void clearSelectingDiamond();
    // Every cell holds a gem that is normal or swapping.
    bool allItemIsNormalState() const;
    // Every cell holds a gem at rest (state 3): the move has ended.
    bool isBoardSettled() const;
    // A gem not being destroyed carries a score factor above 1.
    bool isExistXFactorDiamond() const;
    // Re-centres every normal special gem and its decorations on its cell.
    void updateSpecialDiamondPosition();
    bool isGameOver() const { return _gameOver; }
    bool isLevelUp() const { return _isLevelUp; }
    void setLevelUp() { _isLevelUp = true; }

    // 1..7, equal chances (gameplay random source).
    int getRandomDiamondId();
    // A free gem of the pool, reset, opaque and put on the sprite batch (still hidden). When the
    // whole pool is in play a new gem is added to it (logged).
    DiamondSprite* getNextDiamond();
    // Every gem back to the pool (hidden, reset, off the batch) and every cell empty: the first
    // step of rebuilding the board in place.
    void returnAllDiamondsToPool();

    // ---- Starting board ----
    // A normal gem in the cell with a colour that makes no line.
    DiamondSprite* generateInitDiamond(int row, int column);
    // Scatters gems (their colour and power) over empty cells where they make no line, then
    // fills every other empty cell.
    void initMapping(const DiamondList& diamonds);
    // 64 entries: a saved board, cell by cell. Fewer: the entries scattered over a new board.
    // Then the landing animation and, 1.76 s later, finishInitMap.
    void startDropDiamonds(const std::vector<DiamondData*>& list);
    void startDropDiamonds(const std::vector<DiamondData>& list);
    void finishInitMap(float dt);

    // The gems lined up with `gem` (two runs of at least 2 each, then the gem); empty for none.
    DiamondList getListDestroy(DiamondSprite* gem) const;

    // ---- Touch ----
    // A touch began / moved at a point in the board's coordinates: selects, deselects or swaps.
    void startTouch(engine::Vec2 point);
    void moveTouch(engine::Vec2 point);

    // ---- Moves ----
    void swapDiamonds(DiamondSprite* a, DiamondSprite* b);
    // Resolves one match list (every member already in state 5).
    void destroyDiamonds(engine::Node* unused, DiamondList list);
    // Resolves a list holding special gems; false (nothing done) when it holds none.
    bool checkForSpecialDiamondDestroy(DiamondList list, int first, int second);
    // Turns a match into a special gem at `gem` (or a random gem of the list).
    void playDragOnAndDestroyEffect(DiamondList& list, DiamondSprite* gem, int type, bool second);
    void createNewSpecialDiamond(int row, int column, int colour, int type);
    void playNormalScoreEffect(const DiamondList& list);
    void finishNormalScoreEffect(engine::Node* unused, DiamondList list);
    void finishDestroyEffect(engine::Node* gem);
    void finishStarGemDestroyEffect(engine::Node* gem, DiamondList list);
    void finishSwap(engine::Node* gem);
    void finishDropDiamondToACell(engine::Node* gem);
    void dropDiamondToACell(DiamondSprite* gem);
    // Gravity, refill and, once nothing moves, the next cascade or the settle decision.
    void updateMapForMoving();
    bool checkAllMapForDestroyDiamond();
    void destroyByDropping(DiamondList list);
    void showGetScoreWhenDestroyDiamond(engine::Vec2 position, int colour, int extraScore,
                                        const DiamondList& list);
    void displayDestroyScore(DiamondSprite* gem, const DiamondList& list, int unusedScore = 0,
                             float unusedDelay = 0);
    void playGetNormalScoreSound(int combo);

    // ---- Special gems ----
    // Each fires `gem` and returns the special gems its blast reached.
    DiamondList playFlameGemDestroy(DiamondSprite* gem, DiamondList& list);
    DiamondList playStarGemDestroy(DiamondSprite* gem, DiamondList& list);
    DiamondList playSuperNovaDestroy(DiamondSprite* gem, DiamondList& list);
    DiamondList playHyperCubeDestroy(DiamondSprite* gem, DiamondList& list);
    // Board clears: one cube (the hyper-cube boost), two cubes swapped.
    void playHyperCubeDestroyAllMap(DiamondSprite* cube);
    void playHyperCubeDestroyAllMap(DiamondSprite* a, DiamondSprite* b);
    // Speed mode's end: fires every special left, round after round, then speedModeGameOver.
    void finalDestroySpecialDiamondsOnMap();
    void destroyByDragBoost(engine::Node* gem);

    // ---- Boosts ----
    // A flame, star or hyper-cube boost dropped at a point: the resting gem there takes the
    // power and fires 0.3 s later (a cube boost on a cube clears the board). The gem, or null
    // (nothing changed) when no resting gem is there or the type is not a gem boost.
    DiamondSprite* checkForDragBoost(engine::Vec2 point, BOOST_TYPE type);

    // ---- Settled board ----
    // True only when the board is at rest and no swap makes a line (a hyper cube always can).
    bool checkNoMoreMove();
    // A gem at rest that a swap puts in a line (or a hyper cube); null when none is found.
    DiamondSprite* getHintDiamond();
    // Four arrows around the hint gem, once until hiddenHintArrow.
    void showHint();
    void hiddenHintArrow();
    // A new board in place of this one that keeps the colours and powers of its special gems;
    // lands like a starting board.
    void resetAllMap();
    // The snapshot: all 64 cells, or the special gems only while a level up is pending (they
    // become the gems carried into the next level).
    void createSaveCurrentData();
    // Stores the Classic game: the counters and the snapshot.
    void saveData();
    // Stops the automatic hint and, when on, restarts it every 10 s.
    void setAutoShowHint(bool on);
    // One tick: asks for a hint when nothing scored during a whole interval.
    void autoShowHint(float dt);

    // ---- State ----
    DiamondDisplayDelegate* getDelegate() const { return _delegate; }
    PLAY_MODE getPlayMode() const { return _playMode; }
    engine::SpriteBatchNode* getSpriteBatch() const { return _spriteBatch; }
    float getTouchCellSize() const { return _touchCellSize; }
    int getPendingCoinDiamonds() const { return _pendingCoinDiamonds; }
    void setPendingCoinDiamonds(int count) { _pendingCoinDiamonds = count; }
    int getPendingXFactorDiamonds() const { return _pendingXFactorDiamonds; }
    void setPendingXFactorDiamonds(int count) { _pendingXFactorDiamonds = count; }
    int getXFactorLevel() const { return _xFactorLevel; }
    void setXFactorLevel(int level) { _xFactorLevel = level; }
    int getComboCounter() const { return _comboCounter; }
    DiamondSprite* getSelectedDiamond() const { return _selectedDiamond; }
    void setSelectedDiamond(DiamondSprite* gem) { _selectedDiamond = gem; }
    bool isHintShown() const { return _isHintShown; }
    void setHintShown(bool shown) { _isHintShown = shown; }
    DiamondSprite* getHintDiamondSprite() const { return _hintDiamond; }
    void setHintDiamondSprite(DiamondSprite* gem) { _hintDiamond = gem; }
    bool isAutoHintArmed() const { return _isAutoHintArmed; }
    bool isAutoShowHintOn() const;
    // The pool, in ring order.
    std::size_t getPoolSize() const { return _pool.size(); }
    DiamondSprite* getPoolDiamond(std::size_t index) const { return _pool[index]; }

private:
    // A gem as it was when a deferred callback was set up; a gem reset since is left alone.
    struct DiamondTicket {
        DiamondSprite* gem;
        std::uint32_t life;
    };
    static std::vector<DiamondTicket> ticketsOf(const DiamondList& list);
    static DiamondList liveDiamonds(const std::vector<DiamondTicket>& tickets);
    // Runs `callback` after `delay` seconds through an action of the board.
    void runAfter(float delay, std::function<void()> callback);

    void deselect();
    void setCell(int row, int column, DiamondSprite* gem);
    void clearCellIfHolds(DiamondSprite* gem);
    void returnToPool(DiamondSprite* gem);
    // Moves a gem and its decorations to a point in `duration`, then runs `then` (may be empty).
    void moveDiamond(DiamondSprite* gem, float duration, engine::Vec2 target,
                     std::function<void(engine::Node*)> then,
                     int tag = engine::Action::INVALID_TAG);
    void moveDecorations(DiamondSprite* gem, float duration, engine::Vec2 target);
    void swapAndBack(DiamondSprite* gem, DiamondSprite* other);
    void swapAndStopMove(DiamondSprite* gem, DiamondSprite* other);
    void finishSwapAndStopMove(DiamondSprite* gem);
    void addSpecialDecoration(DiamondSprite* gem);
    // The blast's victim rule: the cell holds a gem not firing or struck already, and not
    // claimed by another match.
    bool takeBlastVictim(DiamondSprite* gem, DiamondSprite* source, DiamondList& list,
                         DiamondList& normals, DiamondList& chain);
    void finishBlast(DiamondSprite* gem, const DiamondList& normals, int score);
    void scoreSurvivors(const DiamondList& survivors);
    void bounceAboveBlast(int topRow, int firstColumn, int lastColumn);
    // A random member of the list meeting `eligible` (any member without it); null when none.
    DiamondSprite* pickRandom(const DiamondList& list,
                              const std::function<bool(DiamondSprite*)>& eligible);
    void landDiamonds();

    DiamondDisplayDelegate* _delegate = nullptr;
    PLAY_MODE _playMode = CLASSIC_MODE;
    engine::SpriteBatchNode* _spriteBatch = nullptr;  // child
    // Every gem of the pool, in ring order. A gem in play is a child of the sprite batch; a free
    // one is hidden and detached, so the frame's drawing never walks the idle part of the pool.
    engine::RefVector<DiamondSprite> _pool;
    int _poolCursor = 0;
    float _touchCellSize = 0;
    DiamondSprite* _cells[CELL_COUNT] = {};
    DiamondSprite* _selectedDiamond = nullptr;
    bool _isHintShown = false;
    DiamondSprite* _hintDiamond = nullptr;
    bool _isAutoHintArmed = false;
    int _pendingCoinDiamonds = 0;
    int _pendingXFactorDiamonds = 0;
    int _xFactorLevel = 1;
    int _comboCounter = 0;
    bool _gameOver = false;
    bool _initMapPending = false;
};

}  // namespace Corundex
