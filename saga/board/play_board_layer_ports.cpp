// The entry ports through which new pieces come onto the board.
#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

// Caches the port of each column; run it again whenever _cells changes, or getEntryPortRow answers
// from old cells.
void PlayBoardLayer::determineEntryPort() {
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        _entryPortRows[static_cast<std::size_t>(column)] = entryPortRow(_cells, column);
}

int PlayBoardLayer::getEntryPortRow(int column) const {
    if (column < 0 || column >= BOARD_COLUMNS) return NO_ENTRY_PORT;
    return _entryPortRows[static_cast<std::size_t>(column)];
}

// A column without a port falls back to the top row.
int PlayBoardLayer::getEntryPortRowAtColumn(int column) const {
    const int port = getEntryPortRow(column);
    return port == NO_ENTRY_PORT ? BOARD_ROWS - 1 : port;
}

bool PlayBoardLayer::checkCellIsEntryPort(int row, int column) const {
    return isEntryPortCell(_cells, row, column);
}

// Every position above the row up to the port must be a cell without an immovable piece; empty
// cells do not block. With the port at row 8, row 5 checks 6, 7 and 8. The given cell itself is
// not checked.
bool PlayBoardLayer::checkCellCanReceivedFromEntryPort(int row, int column) const {
    const int port = getEntryPortRow(column);
    if (port == NO_ENTRY_PORT) return false;
    for (int above = row + 1; above <= port; ++above) {
        if (!isCellAt(above, column)) return false;
        const DiamondSprite* piece = getDiamondAt(above, column);
        if (piece && piece->isCanNotDestroy()) return false;
    }
    return true;
}

}  // namespace Buzzaria
