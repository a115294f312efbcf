// Where the board sits in its area, the centres of its positions, the touch lookup and the
// ends of its rows and columns.
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

// Must run before positions or touches are worked out, since both go through _origin. For example,
// with cells 10 wide, an available width of 100 and columns 2 to 6, the size is 50,
// _playBoardPos.x is (100 - 40) / 2 = 30, the rect spans 25 to 75 and _origin.x is 30 - 25 = 5.
void PlayBoardLayer::calculatePlayRect() {
    CellGrid cells = emptyCellGrid();
    const auto decoded = decodedCells();
    for (int e = 0; e < BOARD_CELL_COUNT; ++e)
        cells[static_cast<std::size_t>(cellListRow(e))]
             [static_cast<std::size_t>(cellListColumn(e))] =
                 decoded[static_cast<std::size_t>(e)].cellType;
    const CellBounds bounds = cellBounds(cells);
    _minRow = bounds.minRow;
    _maxRow = bounds.maxRow;
    _minColumn = bounds.minColumn;
    _maxColumn = bounds.maxColumn;
    // Without cells the four bounds are already overwritten, but size, position, rect and origin
    // keep their earlier values.
    if (bounds.empty()) return;

    const float w = CommonConstant::CELL_WIDTH;
    const float h = CommonConstant::CELL_HEIGHT;
    _playBoardSize = {(_maxColumn - _minColumn + 1) * w, (_maxRow - _minRow + 1) * h};
    // The cells' bounding box is centred in the available size.
    _playBoardPos = {(_availableSize.width - (_maxColumn - _minColumn) * w) / 2,
                     (_availableSize.height - (_maxRow - _minRow) * h) / 2};
    // _playBoardPos is the centre of the cell at the minimum row and column, so the rect starts
    // half a cell before it.
    _playRect = {_playBoardPos.x - w / 2, _playBoardPos.y - h / 2, _playBoardSize.width,
                 _playBoardSize.height};
    // The origin is the corner of position (0, 0) even when no cell is there, so plain row and
    // column numbers map straight to points.
    _origin = {_playBoardPos.x - (_minColumn + 0.5f) * w, _playBoardPos.y - (_minRow + 0.5f) * h};
}

// No range check: the row and column end methods may pass an index one past the board.
engine::Vec2 PlayBoardLayer::getDiamondPos(int row, int column) const {
    return {_origin.x + (column + 0.5f) * CommonConstant::CELL_WIDTH,
            _origin.y + (row + 0.5f) * CommonConstant::CELL_HEIGHT};
}

// Inverse of getDiamondPos, giving row * BOARD_COLUMNS + column, or -1 off the grid. It does not
// ask whether a cell exists there.
int PlayBoardLayer::getDiamondPositionOnTouch(engine::Vec2 point) const {
    const float dx = point.x - _origin.x;
    const float dy = point.y - _origin.y;
    // A cast rounds toward zero, so -0.5 cells would otherwise count as column 0.
    if (!(dx >= 0) || !(dy >= 0)) return -1;
    // Compared before the truncation, so that far points (and NaN) never reach the cast.
    const float rows = dy / CommonConstant::CELL_HEIGHT;
    const float columns = dx / CommonConstant::CELL_WIDTH;
    if (!(rows < BOARD_ROWS) || !(columns < BOARD_COLUMNS)) return -1;
    return static_cast<int>(rows) * BOARD_COLUMNS + static_cast<int>(columns);
}

DiamondSprite* PlayBoardLayer::getDiamondAtPosition(int index) const {
    if (index < 0 || index >= BOARD_CELL_COUNT) return nullptr;
    return getDiamondAt(index / BOARD_COLUMNS, index % BOARD_COLUMNS);
}

DiamondSprite* PlayBoardLayer::getDiamondSpriteOnTouch(engine::Vec2 point) const {
    return getDiamondAtPosition(getDiamondPositionOnTouch(point));
}

// Null means either off the board or no piece there; collectRun relies on this to stop at the
// edge.
DiamondSprite* PlayBoardLayer::getDiamondAt(int row, int column) const {
    if (row < 0 || row >= BOARD_ROWS || column < 0 || column >= BOARD_COLUMNS) return nullptr;
    return _diamonds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// The free height must exceed the banner plus one cell: with 200 free and cells of 80, a banner of
// 100 fits and one of 120 does not.
bool PlayBoardLayer::checkCanShowAdsBanner(float h) const {
    return _availableSize.height - _playBoardSize.height - (h + CommonConstant::CELL_HEIGHT) > 0;
}

// ---- Row and column ends ----

int PlayBoardLayer::getMinColumIndex(int row) const {
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        if (isCellAt(row, column)) return column;
    return BOARD_COLUMNS;
}

// Returns one past the last cell. Column 0 needs no test because the answer is 1 with or without a
// cell there.
int PlayBoardLayer::getMaxColumnIndex(int row) const {
    for (int column = BOARD_COLUMNS - 1; column > 0; --column)
        if (isCellAt(row, column)) return column + 1;
    return 1;
}

int PlayBoardLayer::getMinRowIndex(int column) const {
    for (int row = 0; row < BOARD_ROWS; ++row)
        if (isCellAt(row, column)) return row;
    return BOARD_ROWS;
}

int PlayBoardLayer::getMaxRowIndex(int column) const {
    for (int row = BOARD_ROWS - 1; row > 0; --row)
        if (isCellAt(row, column)) return row + 1;
    return 1;
}

engine::Vec2 PlayBoardLayer::getLeftRowPos(const DiamondSprite* piece) const {
    return getDiamondPos(piece->getRowId(), getMinColumIndex(piece->getRowId()));
}

// Unlike the left end, this is the centre of the position just beyond the row's last cell.
engine::Vec2 PlayBoardLayer::getRightRowPos(const DiamondSprite* piece) const {
    return getDiamondPos(piece->getRowId(), getMaxColumnIndex(piece->getRowId()));
}

engine::Vec2 PlayBoardLayer::getBottomColumnPos(const DiamondSprite* piece) const {
    return getDiamondPos(getMinRowIndex(piece->getColumnId()), piece->getColumnId());
}

engine::Vec2 PlayBoardLayer::getTopColumnPos(const DiamondSprite* piece) const {
    return getDiamondPos(getMaxRowIndex(piece->getColumnId()), piece->getColumnId());
}

}  // namespace Buzzaria
