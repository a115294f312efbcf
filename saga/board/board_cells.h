#pragma once
// The saga board's grid of cell kinds as plain data, row 0 at the bottom, and what it implies:
// the bounding box of its cells and its entry ports.
#include <array>

#include "saga/board/diamond_type.h"

namespace Buzzaria {

inline constexpr int BOARD_ROWS = 8;
inline constexpr int BOARD_COLUMNS = 8;
inline constexpr int BOARD_CELL_COUNT = BOARD_ROWS * BOARD_COLUMNS;
// The port row of a column without an entry port.
inline constexpr int NO_ENTRY_PORT = -1;

// [row][column]: a CellType.
using CellGrid = std::array<std::array<int, BOARD_COLUMNS>, BOARD_ROWS>;

// A grid of CELL_NONE.
CellGrid emptyCellGrid();

// Whether (row, column) lies on the board and is a cell; any other position is not.
bool isCellAt(const CellGrid& cells, int row, int column);

struct CellBounds {
    int minRow, maxRow, minColumn, maxColumn;
    bool empty() const { return maxRow < minRow; }
};
// The box of the positions that are cells; empty (max below min) for a grid without cells.
CellBounds cellBounds(const CellGrid& cells);

// None of the positions (row + 1, column - 1), (row + 1, column + 1), (row + 1, column) that
// lie in columns 0..7 is a cell.
bool isEntryPortCell(const CellGrid& cells, int row, int column);
// The row new pieces enter a column at: 7 when (7, column) is a cell, else the column's highest
// cell when nothing lies directly or diagonally above it, else NO_ENTRY_PORT.
int entryPortRow(const CellGrid& cells, int column);

}  // namespace Buzzaria
