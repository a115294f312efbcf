// The board model: pool, cells, coordinates, the match rule and the starting board.
#include "classic/board/diamond_batch.h"

#include <utility>

#include "classic/board/board_frames.h"
#include "classic/board/common_constant.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

// Builds and holds the 64-cell board: pooled sprites go into cells, a line test reads those cells,
// and the starting board falls into view. init fills the pool, then startDropDiamonds fills the
// cells, either straight from 64 records or through initMapping and generateInitDiamond, and
// landDiamonds starts the fall that finishInitMap completes. Cells change at once while the
// sprites travel later, so game logic goes by the cells and not by sprite positions. setCell keeps
// a gem's row and column in step with its cell, and the line test and the pool return both rely on
// that. The arrows, level flag and snapshot are static, so boards share them.
bool DiamondBatch::_isLevelUp = false;
engine::RefVector<engine::Sprite> DiamondBatch::_listHintArrow;
Json::Value DiamondBatch::_saveListDiamondValue(Json::arrayValue);

namespace {

// The power a save code gives a scattered gem.
int specialOfCode(int code) {
    // Only the scattered start uses this mapping; a full 64-entry list hands its type to
    // setDiamondInfo untranslated. Codes outside 2 to 5 give an ordinary gem.
    switch (code) {
        case 2:
            return FLAME_GEM;
        case 3:
            return HYPER_CUBE;
        case 4:
            return STAR_GEM;
        case 5:
            return SUPER_NOVA;
        default:
            return DIAMOND_SPECIAL_NONE;
    }
}

bool inBoard(int row, int column) {
    // Row and column must be tested apart: row 2, column 8 would give index 24, which is a valid
    // cell but belongs to row 3, column 0.
    return row >= 0 && row < DiamondBatch::ROWS && column >= 0 && column < DiamondBatch::COLUMNS;
}

}  // namespace

DiamondBatch* DiamondBatch::create(DiamondDisplayDelegate* delegate, PLAY_MODE mode) {
    return engine::createAutoreleased<DiamondBatch>(delegate, mode);
}

bool DiamondBatch::init(DiamondDisplayDelegate* delegate, PLAY_MODE mode) {
    engine::SpriteFrame* firstFrame = diamondFrame(DIAMOND_COLOR_1);
    if (!firstFrame) return false;
    _spriteBatch = engine::SpriteBatchNode::createWithTexture(firstFrame->getTexture(), POOL_SIZE);
    if (!_spriteBatch) return false;
    // The shared state below is reset only once the frame and the batch exist, so a failure above
    // leaves another board's arrows and snapshot as they were.
    _delegate = delegate;
    _playMode = mode;
    _isLevelUp = false;
    _listHintArrow.clear();
    _saveListDiamondValue = Json::Value(Json::arrayValue);

    // Gems show only over the grid: those falling in from above appear at its top edge.
    const float side = COLUMNS * CommonConstant::CELL_WIDTH;
    auto* grid = engine::DrawNode::create();
    grid->drawSolidRect({0, 0}, {side, ROWS * CommonConstant::CELL_WIDTH}, {1, 1, 1, 1});
    engine::ClippingNode* clip = engine::ClippingNode::create(grid);
    clip->addChild(_spriteBatch);
    addChild(clip, 0);
    _pool.reserve(POOL_SIZE);
    for (int i = 0; i < POOL_SIZE; ++i) {
        DiamondSprite* gem = DiamondSprite::create(DIAMOND_COLOR_1);
        if (!gem) return false;
        // Hidden and without a parent is what getNextDiamond takes as free, so the whole pool
        // starts out available. The colour given here is a placeholder.
        gem->setVisible(false);
        _pool.pushBack(gem);
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame("SELECTDIAMOND.png")) {
        // The touch grid takes its cell size from the selection picture, while gems are placed by
        // CELL_WIDTH, so the two sizes are separate values. CELL_WIDTH serves for touch only when
        // the picture cannot be found.
        _touchCellSize = frames->getSpriteFrameByName("SELECTDIAMOND.png")->getOriginalSize().width;
    } else if (engine::Sprite* picture = engine::Sprite::create("SELECTDIAMOND.png")) {
        _touchCellSize = picture->getContentSize().width;
    } else {
        _touchCellSize = CommonConstant::CELL_WIDTH;
    }
    setContentSize({COLUMNS * CommonConstant::CELL_WIDTH, ROWS * CommonConstant::CELL_WIDTH});
    return true;
}

DiamondBatch::~DiamondBatch() {
    // The shared arrow list must not keep this board's arrows.
    engine::RefVector<engine::Sprite> kept;
    // Arrows under another parent stay listed, because a second board may be alive when this one
    // is destroyed.
    for (engine::Sprite* arrow : _listHintArrow)
        if (arrow->getParent() != this) kept.pushBack(arrow);
    _listHintArrow = std::move(kept);
}

// ---- Coordinates and cells ----

engine::Vec2 DiamondBatch::caculateDiamondPosition(int row, int column) {
    float w = CommonConstant::CELL_WIDTH;
    // Column 3 gives 7 * w / 2, or 3.5 cells from the left edge. Row 8 gives 8.5 cells, half a
    // cell above the grid.
    return {(2 * column + 1) * w / 2, (2 * row + 1) * w / 2};
}

engine::Vec2 DiamondBatch::caculateDiamondPosition(int index) {
    // Indexes run along the rows from the bottom left: 19 is row 2, column 3.
    return caculateDiamondPosition(index / COLUMNS, index % COLUMNS);
}

engine::Vec2 DiamondBatch::caculateInitDiamondPosition(int column) const {
    return caculateDiamondPosition(SPAWN_ROW, column);
}

DiamondSprite* DiamondBatch::getDiamondAtPosition(int index) const {
    if (index < 0 || index >= CELL_COUNT) return nullptr;
    return _cells[index];
}

DiamondSprite* DiamondBatch::getDiamondAt(int row, int column) const {
    if (!inBoard(row, column)) return nullptr;
    return _cells[row * COLUMNS + column];
}

// The position must be on the board, as nothing checks it here. The gem's former cell is not
// emptied, so a caller that moves a gem has to clear or refill that cell itself. A null gem
// empties the cell.
void DiamondBatch::setCell(int row, int column, DiamondSprite* gem) {
    _cells[row * COLUMNS + column] = gem;
    if (gem) {
        gem->setRow(row);
        gem->setColumn(column);
    }
}

void DiamondBatch::clearCellIfHolds(DiamondSprite* gem) {
    // The gem's row and column can be out of date, with another gem already in that cell, so the
    // cell is emptied only if it still holds this one.
    if (inBoard(gem->getRow(), gem->getColumn()) &&
        _cells[gem->getRow() * COLUMNS + gem->getColumn()] == gem)
        _cells[gem->getRow() * COLUMNS + gem->getColumn()] = nullptr;
}

void DiamondBatch::returnToPool(DiamondSprite* gem) {
    // This comes before the reset because the lookup needs the gem's row and column.
    clearCellIfHolds(gem);
    if (_selectedDiamond == gem) _selectedDiamond = nullptr;
    if (_hintDiamond == gem) _hintDiamond = nullptr;
    gem->setVisible(false);
    gem->resetAllProperties();
    // Detaching matters as much as hiding, since getNextDiamond skips a gem that still has a
    // parent. The pool keeps its own reference, so the sprite survives the removal.
    if (gem->getParent()) gem->removeFromParentAndCleanup(false);
}

int DiamondBatch::getDiamondPositionOnTouch(engine::Vec2 point) const {
    float s = _touchCellSize;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            // Both edges count as inside, and the scan order settles ties: with a size of 80, x =
            // 80 fits columns 0 and 1, and column 0 is found first.
            float left = column * s, bottom = row * s;
            if (point.x >= left && point.x <= left + s && point.y >= bottom &&
                point.y <= bottom + s)
                return row * COLUMNS + column;
        }
    }
    return -1;
}

DiamondSprite* DiamondBatch::getDiamondSpriteOnTouch(engine::Vec2 point) const {
    return getDiamondAtPosition(getDiamondPositionOnTouch(point));
}

void DiamondBatch::logicSwapTwoDiamond(DiamondSprite* a, DiamondSprite* b) {
    // All four numbers are read before the first setCell, which overwrites the row and column of
    // a. Both gems must be in cells.
    int rowA = a->getRow(), columnA = a->getColumn();
    int rowB = b->getRow(), columnB = b->getColumn();
    setCell(rowB, columnB, a);
    setCell(rowA, columnA, b);
}

void DiamondBatch::clearSelectingDiamond() {
    // Walks the pool and not the cells, so a selected gem that has already left its cell is
    // reached too.
    for (DiamondSprite* gem : _pool)
        if (gem->isSelected()) gem->setIsSelected(false);
}

bool DiamondBatch::allItemIsNormalState() const {
    // An empty cell also fails the test, so the answer stays false until every gap is refilled.
    for (DiamondSprite* gem : _cells)
        if (!gem || !(gem->isNormal() || gem->isSwapping())) return false;
    return true;
}

bool DiamondBatch::isBoardSettled() const {
    for (DiamondSprite* gem : _cells)
        if (!gem || !gem->isNormal()) return false;
    return true;
}

bool DiamondBatch::isExistXFactorDiamond() const {
    for (DiamondSprite* gem : _cells)
        if (gem && !gem->isDestroying() && !gem->isSpecialDestroying() && gem->getScoreFactor() > 1)
            return true;
    return false;
}

void DiamondBatch::updateSpecialDiamondPosition() {
    for (DiamondSprite* gem : _cells) {
        // A gem that is not at rest is skipped, since placing it on its cell would cut across its
        // movement.
        if (!gem || !gem->isNormal() || !gem->isSpecial()) continue;
        gem->setPosition(caculateDiamondPosition(gem->getRow(), gem->getColumn()));
        gem->updateDecorationPosition();
    }
}

// ---- Pool ----

int DiamondBatch::getRandomDiamondId() {
    // The upper bound is exclusive, hence the + 1 to include the last colour.
    return GameUtils::getRandomNumber(DIAMOND_COLOR_1, DIAMOND_COLOR_7 + 1);
}

DiamondSprite* DiamondBatch::getNextDiamond() {
    // The search resumes where the last one stopped and looks at each pool entry at most once, so
    // a gem just returned is usually not the next one handed out.
    for (std::size_t scanned = 0; scanned < _pool.size(); ++scanned) {
        if (_poolCursor >= static_cast<int>(_pool.size())) _poolCursor = 0;
        DiamondSprite* gem = _pool[static_cast<std::size_t>(_poolCursor++)];
        // A gem handed out stays hidden until its caller shows it; the parent test keeps it from
        // being handed out twice in between.
        if (gem->isVisible() || gem->getParent()) continue;
        gem->resetAllProperties();
        gem->setOpacity(255);
        _spriteBatch->addChild(gem);
        return gem;
    }
    engine::log("DiamondBatch::getNextDiamond no free gem among %zu; adding one", _pool.size());
    DiamondSprite* gem = DiamondSprite::create(DIAMOND_COLOR_1);
    gem->setVisible(false);
    _pool.pushBack(gem);
    // The cursor now stands past the end, so the next call wraps to the first entry.
    _poolCursor = static_cast<int>(_pool.size());
    gem->resetAllProperties();
    _spriteBatch->addChild(gem);
    return gem;
}

void DiamondBatch::returnAllDiamondsToPool() {
    for (DiamondSprite* gem : _pool) returnToPool(gem);
    // returnToPool empties a cell only when the gem's row and column still match it; this clears
    // whatever remains.
    for (DiamondSprite*& cell : _cells) cell = nullptr;
}

// ---- Match rule ----

namespace {

// How many gems of `colour` next to (row, column) may take part in a line, in one direction.
template <class Cells>
int runLength(const Cells& cells, int row, int column, int dRow, int dColumn, int colour) {
    int length = 0;
    for (int r = row + dRow, c = column + dColumn; inBoard(r, c); r += dRow, c += dColumn) {
        DiamondSprite* gem = cells(r, c);
        // A hyper cube ends the run even when its colour number matches, and so does a gem in any
        // state other than normal or swapping.
        if (!gem || gem->getDiamondId() != colour || !(gem->isNormal() || gem->isSwapping()) ||
            gem->isHyperCube())
            break;
        ++length;
    }
    return length;
}

template <class Cells>
void appendRun(const Cells& cells, int row, int column, int dRow, int dColumn, int length,
               DiamondBatch::DiamondList& list) {
    // Starts at the nearest neighbour. The length must come from runLength with the same
    // direction, which guarantees that each cell read is on the board and filled.
    for (int i = 1; i <= length; ++i) list.push_back(cells(row + i * dRow, column + i * dColumn));
}

}  // namespace

DiamondBatch::DiamondList DiamondBatch::getListDestroy(DiamondSprite* gem) const {
    DiamondList result;
    if (!gem || !inBoard(gem->getRow(), gem->getColumn())) return result;
    auto cells = [this](int r, int c) { return _cells[r * COLUMNS + c]; };
    int row = gem->getRow(), column = gem->getColumn(), colour = gem->getDiamondId();
    int up = runLength(cells, row, column, 1, 0, colour);
    int down = runLength(cells, row, column, -1, 0, colour);
    int right = runLength(cells, row, column, 0, 1, colour);
    int left = runLength(cells, row, column, 0, -1, colour);
    // The gem itself is not counted, so two neighbours make a line of three, even one on each
    // side. With two matches to the right and one above, only the horizontal run qualifies and the
    // gem above is left out.
    bool vertical = up + down >= 2, horizontal = right + left >= 2;
    if (!vertical && !horizontal) return result;
    result.reserve(
        static_cast<std::size_t>((vertical ? up + down : 0) + (horizontal ? right + left : 0) + 1));
    if (vertical) {
        appendRun(cells, row, column, 1, 0, up, result);
        appendRun(cells, row, column, -1, 0, down, result);
    }
    if (horizontal) {
        appendRun(cells, row, column, 0, 1, right, result);
        appendRun(cells, row, column, 0, -1, left, result);
    }
    // Added once after both runs, so an L of two up and two right gives five entries without a
    // duplicate. A list that is not empty has at least three.
    result.push_back(gem);
    return result;
}

// ---- Starting board ----

DiamondSprite* DiamondBatch::generateInitDiamond(int row, int column) {
    DiamondSprite* gem = getNextDiamond();
    gem->setDiamondState(DIAMOND_STATE_NORMAL);
    gem->setVisible(true);
    // Must precede the colour trials, because getListDestroy starts from the gem's own row and
    // column.
    setCell(row, column, gem);
    // Uniform among the colours that make no line (the same draw as retrying until one fits).
    std::vector<int> colours;
    for (int colour = DIAMOND_COLOR_1; colour <= DIAMOND_COLOR_7; ++colour) {
        // The rule reads only the neighbours, so each colour can be tried in place.
        gem->setDiamondId(colour);
        if (getListDestroy(gem).empty()) colours.push_back(colour);
    }
    // Each of the four directions can rule out one colour at most, so at least three of the seven
    // remain and the random fallback only covers an empty list.
    int colour = colours.empty() ? getRandomDiamondId()
                                 : colours[static_cast<std::size_t>(GameUtils::getRandomNumber(
                                       0, static_cast<int>(colours.size())))];
    gem->setDiamondId(colour);
    return gem;
}

void DiamondBatch::initMapping(const DiamondList& diamonds) {
    // Read the records first: the pool may hand the same sprites out again.
    std::vector<std::pair<int, int>> records;
    records.reserve(diamonds.size());
    for (DiamondSprite* gem : diamonds)
        if (gem) records.emplace_back(gem->getDiamondId(), gem->getSpecialType());

    // Gems are placed one at a time, so each is tested against those placed before it. With more
    // records than free cells, the surplus finds no cell and goes back to the pool.
    for (const auto& [colour, special] : records) {
        std::vector<int> empty;
        for (int i = 0; i < CELL_COUNT; ++i)
            if (!_cells[i]) empty.push_back(i);
        // Each empty cell once, in random order.
        for (int i = static_cast<int>(empty.size()) - 1; i > 0; --i)
            std::swap(empty[static_cast<std::size_t>(i)],
                      empty[static_cast<std::size_t>(GameUtils::getRandomNumber(0, i + 1))]);
        DiamondSprite* gem = getNextDiamond();
        gem->setDiamondState(DIAMOND_STATE_NORMAL);
        gem->setDiamondId(isValidDiamondColor(colour) ? colour : getRandomDiamondId());
        gem->setSpecialType(special);
        gem->setVisible(true);
        bool placed = false;
        for (int index : empty) {
            setCell(index / COLUMNS, index % COLUMNS, gem);
            // A hyper cube is accepted anywhere: it breaks its neighbours' runs, but
            // getListDestroy called on the cube itself could still report a line by its colour
            // number.
            if (gem->isHyperCube() || getListDestroy(gem).empty()) {
                placed = true;
                break;
            }
            // Undoes the trial; otherwise the gem would stay in each rejected cell as well as in
            // its final one.
            _cells[index] = nullptr;
        }
        if (!placed) {
            engine::log(
                "DiamondBatch::initMapping no cell for a gem of colour %i and power %i; an "
                "ordinary gem "
                "takes its place",
                gem->getDiamondId(), special);
            returnToPool(gem);
            continue;
        }
        if (gem->isHyperCube()) gem->playHyperCubeEffect();
    }
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column)
            if (!_cells[row * COLUMNS + column]) generateInitDiamond(row, column);
}

void DiamondBatch::startDropDiamonds(const std::vector<DiamondData>& list) {
    std::vector<DiamondData*> pointers;
    pointers.reserve(list.size());
    // The cast only fits the other overload's parameter type: that overload just reads the records
    // and keeps no pointer after it returns.
    for (const DiamondData& data : list) pointers.push_back(const_cast<DiamondData*>(&data));
    startDropDiamonds(pointers);
}

void DiamondBatch::startDropDiamonds(const std::vector<DiamondData*>& list) {
    // Any other size, including an empty list, goes to the scattered start. The cells should be
    // empty beforehand: this branch overwrites them without returning their gems to the pool, and
    // initMapping fills only the gaps.
    if (list.size() == static_cast<std::size_t>(CELL_COUNT)) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            DiamondSprite* gem = getNextDiamond();
            if (list[static_cast<std::size_t>(i)]) {
                gem->setDiamondInfo(list[static_cast<std::size_t>(i)]->getDiamondId(),
                                    list[static_cast<std::size_t>(i)]->getDiamondType());
            } else {
                gem->setDiamondId(getRandomDiamondId());
            }
            gem->setDiamondState(DIAMOND_STATE_NORMAL);
            gem->setVisible(true);
            setCell(i / COLUMNS, i % COLUMNS, gem);
        }
    } else {
        // Records only: initMapping reads colour and power and takes its own gems.
        std::vector<DiamondSprite*> records;
        // Owns the temporary record sprites while initMapping reads them through plain pointers.
        // They never enter the pool or a cell.
        engine::RefVector<DiamondSprite> keep;
        for (DiamondData* data : list) {
            if (!data) continue;
            DiamondSprite* record = DiamondSprite::create(DIAMOND_COLOR_1);
            if (!record) continue;
            keep.pushBack(record);
            record->setDiamondId(isValidDiamondColor(data->getDiamondId()) ? data->getDiamondId()
                                                                           : getRandomDiamondId());
            record->setSpecialType(specialOfCode(data->getDiamondType()));
            records.push_back(record);
        }
        initMapping(records);
    }
    landDiamonds();
}

void DiamondBatch::landDiamonds() {
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            DiamondSprite* gem = _cells[row * COLUMNS + column];
            if (!gem) continue;
            gem->stopActionByTag(DiamondSprite::BOUNCE_ACTION_TAG);
            // Each gem starts eight rows above its target, so row 0 begins at row 8 and the whole
            // board is outside the clip at first.
            gem->setPosition(caculateDiamondPosition(row + ROWS, column));
            gem->setVisible(true);
            // Higher rows fall slightly longer: row 0 takes 1.36 s and row 7 takes 1.57 s, both
            // within the 1.76 s of LANDING_TIME. A longer fall needs a longer LANDING_TIME, or
            // finishInitMap runs while gems are still moving.
            gem->runAction(engine::MoveTo::create(1.36f + 0.03f * static_cast<float>(row),
                                                  caculateDiamondPosition(row, column)));
        }
    }
    _initMapPending = true;
    scheduleOnce([this](float dt) { finishInitMap(dt); }, LANDING_TIME,
                 "DiamondBatch::finishInitMap");
}

void DiamondBatch::finishInitMap(float) {
    // The flag lets one landing finish once: after a direct call, the scheduled one returns here
    // without a second snapshot or notice.
    if (!_initMapPending) return;
    _initMapPending = false;
    // Decorations wait for the landing because landDiamonds moves only the gem sprites.
    for (DiamondSprite* gem : _cells)
        if (gem && gem->isSpecial()) addSpecialDecoration(gem);
    createSaveCurrentData();
    // The delegate is told last, when decorations and snapshot are ready. Without a delegate the
    // snapshot is still made.
    if (_delegate) _delegate->finishIniting();
}

void DiamondBatch::addSpecialDecoration(DiamondSprite* gem) {
    if (!_delegate) return;
    switch (gem->getSpecialType()) {
        case FLAME_GEM:
            _delegate->setFlameGemEffect(gem);
            break;
        case HYPER_CUBE:
            _delegate->playHyperCupEffect(gem);
            break;
        case SUPER_NOVA:
            _delegate->playSuperNovaEffect(gem);
            break;
        case STAR_GEM:
            _delegate->playStarGemEffect(gem);
            break;
        default:
            break;
    }
}

}  // namespace Corundex
