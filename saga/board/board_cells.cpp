/*
 * Answers questions about a grid of cell kinds without keeping state; the others test positions
 * through isCellAt, so they may probe past the edge.
 */
#include "saga/board/board_cells.h"

namespace Buzzaria {

CellGrid emptyCellGrid() {
    CellGrid cells;
    for (auto& row : cells) row.fill(CELL_NONE);
    return cells;
}

bool isCellAt(const CellGrid& cells, int row, int column) {
    // Must precede the casts below, which would turn -1 into a huge index.
    if (row < 0 || row >= BOARD_ROWS || column < 0 || column >= BOARD_COLUMNS) return false;
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != CELL_NONE;
}

CellBounds cellBounds(const CellGrid& cells) {
    // Starts inside out, so the first cell found sets all four sides; without cells, maxRow -1
    // stays below minRow 8 and empty() holds.
    CellBounds bounds{BOARD_ROWS, -1, BOARD_COLUMNS, -1};
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (!isCellAt(cells, row, column)) continue;
            if (row < bounds.minRow) bounds.minRow = row;
            if (row > bounds.maxRow) bounds.maxRow = row;
            if (column < bounds.minColumn) bounds.minColumn = column;
            if (column > bounds.maxColumn) bounds.maxColumn = column;
        }
    }
    return bounds;
}

bool isEntryPortCell(const CellGrid& cells, int row, int column) {
    return !isCellAt(cells, row + 1, column - 1) && !isCellAt(cells, row + 1, column + 1) &&
           !isCellAt(cells, row + 1, column);
}

int entryPortRow(const CellGrid& cells, int column) {
    const int top = BOARD_ROWS - 1;
    if (isCellAt(cells, top, column)) return top;
    for (int row = top - 1; row >= 0; --row) {
        // With the highest cell at row 5, a cell at row 6 of a neighbouring column leaves this
        // column without a port.
        if (!isCellAt(cells, row, column)) continue;
        // Only the highest cell of the column can be its port.
        return isEntryPortCell(cells, row, column) ? row : NO_ENTRY_PORT;
    }
    return NO_ENTRY_PORT;
}

}  // namespace Buzzaria
