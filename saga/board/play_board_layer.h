#pragma once
// The saga board: an 8 x 8 grid of positions (row 0 at the bottom), each absent or a cell of
// some kind holding at most one piece. It is built for one level: geometry, cells and their
// pictures, entry ports, fixed and random pieces, and a background baked into two render
// targets. The play scene creates it and is its delegate.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/scene/layer.h"
#include "saga/board/board_cells.h"
#include "saga/board/cell_info.h"
#include "saga/board/cell_pos.h"
#include "saga/board/destroy_info.h"
#include "saga/board/diamond_board.h"
#include "saga/board/spawn_piece.h"

namespace engine {
class ClippingNode;
class Event;
class RenderTexture;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

namespace Buzzaria {

class DiamondSprite;
class LevelInfo;
class PlaySceneDelegate;

class PlayBoardLayer : public engine::Layer, public DiamondBoard {
public:
    // Tag of the board action that runs the pending end of a move.
    static constexpr int FINISH_MOVE_ACTION_TAG = 999;
    // Seconds of a swap leg and of a drop.
    static constexpr float SWAP_DURATION = 0.2f;
    static constexpr float DROP_DURATION = 0.2f;
    // Seconds a group waits after its sickness step changed a member.
    static constexpr float SICK_DESTROY_DELAY = 1.0f;
    // Seconds from the confetti to the result.
    static constexpr float RESULT_DELAY = 1.0f;
    // Seconds the end of a move waits after a honey comb threw honey drops.
    static constexpr float HONEY_DROP_DELAY = 1.2f;
    // Z-orders on the board.
    static constexpr int BACKGROUND_Z_ORDER = -10;
    static constexpr int BACKGROUND_LINE_Z_ORDER = -9;
    static constexpr int CELL_PICTURE_Z_ORDER = -1;
    static constexpr int DIAMOND_Z_ORDER = 0;
    // Venus fly traps and frogs, above their neighbours.
    static constexpr int CREATURE_Z_ORDER = 1;
    static constexpr int BOARD_CLIP_Z_ORDER = 5;
    static constexpr std::uint8_t BACKGROUND_OPACITY = 186;
    // Seconds between two calls of autoShowHint and of autoShowIdle.
    static constexpr float AUTO_SHOW_INTERVAL = 1.0f;
    // Spawn draws a cell of the starting board gets before the fill picks a kind that fits.
    static constexpr int INIT_DRAW_LIMIT = 1000;
    // Texture cache keys of the baked background.
    static constexpr const char* GAME_BACKGROUND_KEY = "game_background";
    static constexpr const char* GAME_BACKGROUND_LINE_KEY = "game_background_line";

    // Null, with a log line, when the record has no cell or CELL_WIDTH / CELL_HEIGHT is not
    // above 0. `size` is the area the play scene gives the board.
    static PlayBoardLayer* createPlayBoard(LevelInfo* info, PlaySceneDelegate* delegate,
                                           engine::Size size);
    using engine::Layer::init;
    bool init(LevelInfo* info, PlaySceneDelegate* delegate, engine::Size size);
    ~PlayBoardLayer() override;

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // ---- Geometry ----
    void calculatePlayRect();
    // Centre of a position on the layer; any integers, rows 8 and up above the board.
    engine::Vec2 getDiamondPos(int row, int column) const;
    // Index row * 8 + column of the position under a layer point, or -1.
    int getDiamondPositionOnTouch(engine::Vec2 point) const;
    // Null outside 0..63.
    DiamondSprite* getDiamondAtPosition(int index) const;
    DiamondSprite* getDiamondSpriteOnTouch(engine::Vec2 point) const;
    // Null off the board.
    DiamondSprite* getDiamondAt(int row, int column) const;
    engine::Size getPlayBoardSize() const { return _playBoardSize; }
    // Centre of the position (min row, min column).
    engine::Vec2 getPlayBoardPos() const { return _playBoardPos; }
    // The cells' bounding box on the layer; touches outside it are not the board's.
    engine::Rect getPlayRect() const { return _playRect; }
    // Lower-left corner of position (0, 0) on the layer.
    engine::Vec2 getOrigin() const { return _origin; }
    engine::Size getAvailableSize() const { return _availableSize; }
    int getMinRow() const { return _minRow; }
    int getMaxRow() const { return _maxRow; }
    int getMinColumn() const { return _minColumn; }
    int getMaxColumn() const { return _maxColumn; }
    int getLevel() const;
    LevelInfo* getLevelInfo() const { return _levelInfo; }
    PlaySceneDelegate* getDelegate() const { return _delegate; }
    // Whether a banner of height h fits above the board in the available height.
    bool checkCanShowAdsBanner(float h) const;

    // ---- Cells ----
    // CellType of a position; CELL_NONE off the board.
    int getCellType(int row, int column) const;
    bool isCellAt(int row, int column) const;
    // The level's starting net flag of a position.
    bool getCellNet(int row, int column) const;
    const CellGrid& getCells() const { return _cells; }

    // ---- Entry ports ----
    void determineEntryPort();
    // The column's port row, or 7 when it has none.
    int getEntryPortRowAtColumn(int column) const;
    // The column's port row, or NO_ENTRY_PORT.
    int getEntryPortRow(int column) const;
    bool checkCellIsEntryPort(int row, int column) const;
    // A piece entering the column's port can fall to (row, column): every position above it
    // up to the port is a cell without a static item.
    bool checkCellCanReceivedFromEntryPort(int row, int column) const;

    // ---- Row and column ends ----
    // Lowest cell column of the row, 8 when none.
    int getMinColumIndex(int row) const;
    // One more than the highest cell column of the row, at least 1.
    int getMaxColumnIndex(int row) const;
    int getMinRowIndex(int column) const;
    int getMaxRowIndex(int column) const;
    engine::Vec2 getLeftRowPos(const DiamondSprite* piece) const;
    engine::Vec2 getRightRowPos(const DiamondSprite* piece) const;
    engine::Vec2 getBottomColumnPos(const DiamondSprite* piece) const;
    engine::Vec2 getTopColumnPos(const DiamondSprite* piece) const;

    // ---- Construction ----
    // Cells and fixed pieces, background, initial items, random fill, the cell sickness step.
    void createPlayBoard();
    void createCellWithSpecificItems();
    void renderBackgroundMap();
    // The next frame: the baked targets go to the texture cache and the board clip is built.
    void addRenderbackgroundToCache(float dt);
    void fillInitRandomItems();
    void fillInitRemainItems();
    // A piece at (row, column) that makes no line.
    DiamondSprite* createInitRandomDiamond(int row, int column);
    // Puts the piece at the position (state normal) unless the position is no cell or taken,
    // a sick piece meets grass, a dragonfly egg meets water, or the piece would make a line.
    bool tryPlaceDiamond(DiamondSprite* piece, int row, int column);
    // A new piece drawn from the spawn list (gameplay random source); a healthy ant when the
    // list has no entry above 0.
    DiamondSprite* getRandomDiamond();

    // ---- Matching ----
    // The pieces lined up with `piece` (runs of at least 2 up and down, then right and left),
    // followed by the piece; empty when it makes no line or cannot be destroyed.
    DiamondList getListDestroy(DiamondSprite* piece) const;

    // ---- Input ----
    void createTouchListener();
    // Claims touches inside the play rect; selects, swaps or reselects while touch is on.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // A drag from the selected piece onto a neighbour swaps them.
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void setIsCanTouch(bool canTouch) { _isCanTouch = canTouch; }
    // Whether the player may act now (the play scene asks before boosters).
    bool getIsCanTouch() const;
    void clearSelectingDiamond();
    bool checkHaveDiamondSwapping() const;
    // Whether a layer point lies on one of the cells a showing tutorial allows.
    bool testInTutorialArea(engine::Vec2 point) const;

    // ---- Swapping ----
    // Ignored unless both pieces can swap.
    void swapDiamonds(DiamondSprite* a, DiamondSprite* b);
    void swapDiamondsInNormalMode(DiamondSprite* a, DiamondSprite* b);
    // Exchanges the two pieces' grid positions, rows and columns.
    void logicSwapTwoDiamond(DiamondSprite* a, DiamondSprite* b);

    // ---- Destruction ----
    // The group's destruction after its sickness step (at once, or 1.0 s later when the step
    // changed a member). Releases `info` at its end.
    void destroyDiamonsWithDelayForPlayEffect(engine::Node* board, DestroyInfo* info);
    // Nets break instead; the rest go to the play scene's destroy effect.
    void playNormalScoreEffect(const DiamondList& group);
    // Removes every member still on the board, each reported once, and clears the list.
    void finishNormalScoreEffect(engine::Node* ref, engine::RefVector<DiamondSprite>& group);
    // The largest group through a member of `group` is destroyed.
    void destroyByDropping(const DiamondList& group);
    // Destroys every group on the board; whether one was found.
    bool checkAllMapForDestroyDiamond();
    void resetAllDiamondState();
    void resetForDoEatAction();

    // ---- Falling and refilling ----
    // One drop step for every empty cell that has a candidate above; whether one dropped.
    bool checkAndDropCells();
    DiamondSprite* getCandidateUpperCanDrop(int row, int column) const;
    // Whether a piece can still arrive at the position from above.
    bool checkDiamondCanReceiveFromUpper(int row, int column) const;
    // The positions a piece can come from to (row, column): straight above, upper left,
    // upper right. Fills `out`; the count.
    int getListUpperDiamondColumnIds(CELL_POS position, std::array<CELL_POS, 3>& out) const;
    void dropDiamondToACell(DiamondSprite* piece, int row, int column);
    // New pieces for the empty cells each port can reach; whether any was made.
    bool checkAndDropToEntryPort();
    // Every piece at rest and no empty cell with a candidate.
    bool checkMapForFinishMove() const;
    // The end of a move: cascades, creatures, then one decision.
    void finalUpdateMapForMoving();
    void showFinishResult(float dt);

    // ---- Hints and idle ----
    void autoShowHint(float dt);
    void autoShowIdle(float dt);
    void stopAllShowingHint();

    // ---- State ----
    bool isMoveCounted() const { return _isMoveCounted; }
    // Null once the selected piece has left the grid.
    DiamondSprite* getSelectedDiamond() const;
    bool isHintShowing() const { return _isHintShowing; }
    float getIdleTime() const { return _idleTime; }
    bool isHeroMode() const { return _isHeroMode; }
    engine::ClippingNode* getBoardClip() const { return _boardClip; }
    engine::RenderTexture* getBackgroundTexture() const { return _backgroundTexture; }
    engine::RenderTexture* getBackgroundLineTexture() const { return _backgroundLineTexture; }
    // Grass, water and sick-grass pictures of this board, also in listStaticsCells.
    const std::vector<engine::Sprite*>& getStaticCells() const { return _staticCells; }

    // ---- What the pieces call ----
    void finishSwap(DiamondSprite* piece) override;
    void finishDropDiamondToACell(DiamondSprite* piece) override;
    void checkTreatmentForSick(DiamondSprite* piece) override;
    void checkEvolutionForDragonFlyEgg(DiamondSprite* piece) override;
    void destroyDiamonds(DiamondSprite* piece, const DiamondList& group) override;
    void finishDestroyEffect(DiamondSprite* piece) override;
    void finishVenusFlyTrapEat(DiamondSprite* trap, DiamondSprite* prey) override;
    void updateMapForMoving() override;
    // Removes a finished effect node from its parent.
    void removeChildWhenFinish(engine::Node* node);

private:
    // Entry e of a level list, 0 past its end.
    static int listEntry(const std::vector<int>& list, std::size_t e);
    // The decoded cell list, entries past its end read as 0.
    std::array<CellInfo, BOARD_CELL_COUNT> decodedCells() const;
    void logShortLists() const;

    // Fill helpers.
    // Whether a piece of `kind` (sick or not) may stand at the position without making a line.
    bool fitsAt(int kind, bool sick, int row, int column, bool allowLine = false) const;
    // A piece of the first spawn kind that fits (healthy on grass), one that makes a line when
    // none avoids it, else a healthy ant. One log line.
    DiamondSprite* createFallbackDiamond(int row, int column);
    static DiamondSprite* createPiece(SpawnPiece spawn);
    // A spawn draw (gameplay random source); a healthy ant, logged once per board, when the
    // list has no entry above 0.
    SpawnPiece drawSpawn(const std::vector<int>& spawns);
    // Grid, position, state normal, centre, z-order, child of the board.
    void placeDiamond(DiamondSprite* piece, int row, int column);
    void applyCellSickness();

    // Matching helpers.
    bool qualifiesForMatch(int kind, const DiamondSprite* other) const;
    // Qualifying pieces from the position towards (dRow, dColumn), nearest first.
    int collectRun(int kind, int row, int column, int dRow, int dColumn,
                   std::array<DiamondSprite*, BOARD_ROWS>& run) const;

    // Selection: the selected piece is retained while selected.
    void selectDiamond(DiamondSprite* piece);
    void forgetSelectedDiamond();
    void setDiamondAt(int row, int column, DiamondSprite* piece);
    // Empties the piece's grid position if it still holds the piece, then hides, reports and
    // removes it. False when the piece is no longer on the board.
    bool removeDestroyedDiamond(DiamondSprite* piece);
    bool candidateCanDrop(const DiamondSprite* piece) const;

    // Calls into creatures, static items and sickness; stand-ins until those rules land.
    bool isHaveAndApplySickActionOnListItems(const DiamondList& group);
    void checkEffectToArround(DiamondSprite* piece);
    void playDragOnEvolutionEffect(DiamondSprite* touched, DiamondSprite* cross,
                                   const DiamondList& group);
    bool checkAndDoEatInsect();
    bool resetStaticItemEffectState();
    void updateSickItemsOnGrass(DiamondSprite* piece);
    // Calls into special gems; stand-ins until they land.
    bool checkForSpecialDiamondDestroy(const DiamondList& group, DiamondSprite* source,
                                       DiamondSprite* target);
    void createSpecialDiamondsForGroup(DestroyInfo* info);
    void swapWithHyperCube(DiamondSprite* a, DiamondSprite* b);
    // Calls into hints, shuffling and hero mode; stand-ins until they land.
    bool checkNoMoreMove();
    void playShuffleEffect();
    // Whether hero mode started.
    bool enterHeroMode();
    void swapDiamondsInHeroMode(DiamondSprite* a, DiamondSprite* b);
    void activeHeroDestroys();

    // Background helpers.
    void bakeBackground(engine::RenderTexture* target, engine::RenderTexture* lineTarget);

    LevelInfo* _levelInfo = nullptr;
    PlaySceneDelegate* _delegate = nullptr;
    engine::Size _availableSize;
    int _minRow = 0, _maxRow = 0, _minColumn = 0, _maxColumn = 0;
    engine::Size _playBoardSize;
    engine::Vec2 _playBoardPos;
    engine::Rect _playRect;
    engine::Vec2 _origin;
    CellGrid _cells = emptyCellGrid();
    std::array<std::array<bool, BOARD_COLUMNS>, BOARD_ROWS> _nets{};
    std::array<std::array<DiamondSprite*, BOARD_COLUMNS>, BOARD_ROWS> _diamonds{};
    std::array<int, BOARD_COLUMNS> _entryPortRows{};
    bool _isCanTouch = false;
    bool _isMoveCounted = false;
    DiamondSprite* _selectedDiamond = nullptr;  // retained while selected
    bool _isHintShowing = false;
    float _idleTime = 0;
    bool _isHeroMode = false;
    engine::Node* _heroLayer = nullptr;
    engine::SkeletonAnimation* _heroSkeleton = nullptr;
    engine::ClippingNode* _boardClip = nullptr;
    engine::RenderTexture* _backgroundTexture = nullptr;      // child
    engine::RenderTexture* _backgroundLineTexture = nullptr;  // child
    // Sprites drawn into the targets, kept until the bake reaches the texture cache.
    engine::RefVector<engine::Node> _bakedSprites;
    std::vector<engine::Sprite*> _staticCells;  // children
    bool _emptySpawnLogged = false;
};

}  // namespace Buzzaria
