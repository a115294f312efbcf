// The board's creation, lifecycle, level lists and cells.
#include "saga/board/play_board_layer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/level_info.h"
#include "saga/board/level_record.h"
#include "saga/board/play_scene_delegate.h"

namespace Buzzaria {

PlayBoardLayer* PlayBoardLayer::createPlayBoard(LevelInfo* info, PlaySceneDelegate* delegate,
                                                engine::Size size) {
    // The new board is autoreleased: the caller has to add it to a parent or retain it to keep it.
    return engine::createAutoreleased<PlayBoardLayer>(info, delegate, size);
}

// Builds the board in dependent steps: check the input, reset the state, measure the cells, create
// the pieces, then start input and timers. Each early return comes before the listener and the
// timers exist.
bool PlayBoardLayer::init(LevelInfo* info, PlaySceneDelegate* delegate, engine::Size size) {
    if (!engine::Layer::init()) return false;
    if (!info) {
        engine::log("PlayBoardLayer::init: no level record");
        return false;
    }
    if (CommonConstant::CELL_WIDTH <= 0 || CommonConstant::CELL_HEIGHT <= 0) {
        engine::log("PlayBoardLayer::init: cell size %g x %g is not above 0",
                    static_cast<double>(CommonConstant::CELL_WIDTH),
                    static_cast<double>(CommonConstant::CELL_HEIGHT));
        return false;
    }
    // Record and delegate are kept as plain pointers and not retained, so both must stay alive
    // while the board uses them.
    _levelInfo = info;
    _delegate = delegate;
    _availableSize = size;
    _isHeroMode = false;
    _isHintShowing = false;
    _idleTime = 0;
    _selectedDiamond = nullptr;
    _cells = emptyCellGrid();
    _nets = {};
    _diamonds = {};
    // The array's default of 0 would read as a port in row 0, so each column is marked as having
    // none until determineEntryPort runs.
    _entryPortRows.fill(NO_ENTRY_PORT);
    // Needs _levelInfo, set above. Short lists are only logged; building goes on.
    logShortLists();

    calculatePlayRect();
    // An empty row range means the level has no cell, so nothing is built.
    if (_maxRow < _minRow) {
        engine::log("PlayBoardLayer::init: level %i has no cell", info->getLevel());
        return false;
    }
    createPlayBoard();
    determineEntryPort();
    createTouchListener();
    schedule([this](float dt) { autoShowHint(dt); }, AUTO_SHOW_INTERVAL, "autoShowHint");
    schedule([this](float dt) { autoShowIdle(dt); }, AUTO_SHOW_INTERVAL, "autoShowIdle");
    _isMoveCounted = false;
    // Touch is turned on last; until then the flag keeps its default, false.
    _isCanTouch = true;
    return true;
}

PlayBoardLayer::~PlayBoardLayer() {
    // The selected piece is retained while selected, so that hold has to end with the board.
    forgetSelectedDiamond();
    // The shared list keeps only the pictures of boards still alive.
    for (engine::Sprite* cell : _staticCells) CommonConstant::listStaticsCells.eraseObject(cell);
}

void PlayBoardLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::log("PlayBoardLayer::onEnterTransitionDidFinish");
}

void PlayBoardLayer::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    engine::log("PlayBoardLayer::onExitTransitionDidStart");
}

int PlayBoardLayer::getLevel() const {
    // Gives 0 while no level record is set.
    return _levelInfo ? _levelInfo->getLevel() : 0;
}

// ---- Level lists ----

int PlayBoardLayer::listEntry(const std::vector<int>& list, std::size_t e) {
    return e < list.size() ? list[e] : 0;
}

// The result has BOARD_CELL_COUNT entries whatever the list's length. With 60 values on the
// 64-cell board, cells 60 to 63 are decoded from 0, and values past the last cell are ignored.
std::array<CellInfo, BOARD_CELL_COUNT> PlayBoardLayer::decodedCells() const {
    const std::vector<int> list = _levelInfo->getListCellInfo();
    std::array<CellInfo, BOARD_CELL_COUNT> cells{};
    for (std::size_t e = 0; e < cells.size(); ++e) cells[e] = decodeCellValue(listEntry(list, e));
    return cells;
}

void PlayBoardLayer::logShortLists() const {
    struct Checked {
        const char* name;
        std::size_t size, expected;
    };
    const Checked lists[] = {
        {"cell", _levelInfo->getListCellInfo().size(), CELL_LIST_SIZE},
        {"spawn", _levelInfo->getListPercentSpawn().size(), SPAWN_PERCENT_LIST_SIZE},
        {"initial item", _levelInfo->getListInitItemWithRandomPos().size(), INIT_ITEM_LIST_SIZE},
    };
    // A list longer than expected passes silently; only missing entries are reported.
    for (const Checked& list : lists)
        if (list.size < list.expected)
            engine::log(
                "PlayBoardLayer::init: level %i %s list has %zu of %zu entries; the "
                "rest read as 0",
                _levelInfo->getLevel(), list.name, list.size, list.expected);
}

// ---- Cells ----

int PlayBoardLayer::getCellType(int row, int column) const {
    // This test must come before the lookup, since the cast would turn row -1 into a huge index.
    // The Buzzaria:: prefix is needed because the two-argument member isCellAt hides the free
    // function.
    if (!Buzzaria::isCellAt(_cells, row, column)) return CELL_NONE;
    return _cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool PlayBoardLayer::isCellAt(int row, int column) const {
    return Buzzaria::isCellAt(_cells, row, column);
}

bool PlayBoardLayer::getCellNet(int row, int column) const {
    // Only the bounds are tested, so an absent cell inside the grid still returns its stored flag.
    if (row < 0 || row >= BOARD_ROWS || column < 0 || column >= BOARD_COLUMNS) return false;
    return _nets[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// ---- What the pieces call ----

void PlayBoardLayer::checkTreatmentForSick(DiamondSprite* /*piece*/) {}

void PlayBoardLayer::checkEvolutionForDragonFlyEgg(DiamondSprite* /*piece*/) {}

void PlayBoardLayer::finishVenusFlyTrapEat(DiamondSprite* /*trap*/, DiamondSprite* /*prey*/) {}

void PlayBoardLayer::removeChildWhenFinish(engine::Node* node) {
    // Removal can drop the last reference, so the caller should not use the node afterwards.
    if (node) node->removeFromParent();
}

}  // namespace Buzzaria
