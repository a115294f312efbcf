// Falling and refilling: each empty cell takes a piece from straight above, else from the
// upper left, else from the upper right; the entry ports send new pieces; when nothing moves
// any more the end of the move is scheduled.
#include <bitset>

#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "frame/ui/game_utils.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

// Runs gravity in steps until the board rests. updateMapForMoving starts the falls and the new
// pieces, and finishDropDiamondToACell calls it again for a landed piece, so one landing triggers
// the next step. The grid runs ahead of the picture: dropDiamondToACell books the target cell when
// the fall starts, and the piece's dropping state shows that it has not arrived. Once
// checkMapForFinishMove agrees, finalUpdateMapForMoving is scheduled.
void PlayBoardLayer::updateMapForMoving() {
    const bool dropped = checkAndDropCells();
    const bool created = checkAndDropToEntryPort();
    // If only one of the two is true, the check below still refuses, because a piece just sent off
    // is in the dropping state.
    if (dropped && created) return;
    if (!checkMapForFinishMove()) return;
    // Sets only the wait before the end-of-move call. That call tests the board again when it
    // runs, since pieces may have started to move by then.
    const bool honeyThrown = resetStaticItemEffectState();
    // Only the newest end-of-move call runs.
    stopActionByTag(FINISH_MOVE_ACTION_TAG);
    engine::Action* finish =
        engine::Sequence::create({engine::DelayTime::create(honeyThrown ? HONEY_DROP_DELAY : 0.0f),
                                  engine::CallFunc::create([this] { finalUpdateMapForMoving(); })});
    finish->setTag(FINISH_MOVE_ACTION_TAG);
    runAction(finish);
}

// Going from the bottom row up lets a whole column shift in one pass. With row 0 empty and pieces
// in rows 1 and 2, the first falls to row 0, which empties row 1 before the loop gets there, and
// the second follows. No piece moves more than one row per pass. The top row is left out because
// it has no row above.
bool PlayBoardLayer::checkAndDropCells() {
    bool dropped = false;
    for (int row = 0; row < BOARD_ROWS - 1; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (!isCellAt(row, column) || getDiamondAt(row, column)) continue;
            DiamondSprite* candidate = getCandidateUpperCanDrop(row, column);
            if (!candidate) continue;
            dropDiamondToACell(candidate, row, column);
            dropped = true;
        }
    }
    return dropped;
}

bool PlayBoardLayer::candidateCanDrop(const DiamondSprite* piece) const {
    return piece && piece->isCanInteract() && piece->isCanDrop();
}

DiamondSprite* PlayBoardLayer::getCandidateUpperCanDrop(int row, int column) const {
    // Cells at the port row or higher are filled by checkAndDropToEntryPort, not from a neighbour.
    // With the port in row 8, rows 0 to 7 can take a piece from above.
    if (row >= getEntryPortRowAtColumn(column)) return nullptr;
    if (isCellAt(row + 1, column) && checkDiamondCanReceiveFromUpper(row + 1, column)) {
        DiamondSprite* above = getDiamondAt(row + 1, column);
        // Otherwise the straight supply is on its way.
        return candidateCanDrop(above) ? above : nullptr;
    }
    // Reached only when there is no cell straight above or nothing can arrive through it. This
    // keeps a piece from sliding in sideways where the column would fill itself.
    if (column > 0 && isCellAt(row + 1, column - 1)) {
        DiamondSprite* left = getDiamondAt(row + 1, column - 1);
        if (candidateCanDrop(left)) return left;
        // The left side still receives: wait for it rather than take from the right.
        if (checkDiamondCanReceiveFromUpper(row + 1, column - 1)) return nullptr;
    }
    if (column < BOARD_COLUMNS - 1 && isCellAt(row + 1, column + 1)) {
        DiamondSprite* right = getDiamondAt(row + 1, column + 1);
        if (candidateCanDrop(right)) return right;
    }
    return nullptr;
}

// Writes the positions in order of preference, straight, left, right, and returns how many are
// valid; later entries keep their old content. Column 0 in row 2 gives two, (3, 0) and (3, 1), and
// the top row gives none. Whether a cell exists at a position is left to the caller.
int PlayBoardLayer::getListUpperDiamondColumnIds(CELL_POS position,
                                                 std::array<CELL_POS, 3>& out) const {
    if (position.row >= BOARD_ROWS - 1) return 0;
    int count = 0;
    out[static_cast<std::size_t>(count++)] = {position.row + 1, position.column};
    if (position.column > 0)
        out[static_cast<std::size_t>(count++)] = {position.row + 1, position.column - 1};
    if (position.column < BOARD_COLUMNS - 1)
        out[static_cast<std::size_t>(count++)] = {position.row + 1, position.column + 1};
    return count;
}

// Tells whether a piece can still arrive at or through this cell. Above the port the answer is yes
// without looking at the cell. At the port only a piece that cannot interact blocks it. Below the
// port, a piece here that can drop is itself the supply, and otherwise the search looks for one
// higher up.
bool PlayBoardLayer::checkDiamondCanReceiveFromUpper(int row, int column) const {
    const int port = getEntryPortRowAtColumn(column);
    const DiamondSprite* piece = getDiamondAt(row, column);
    if (row > port) return true;
    if (row == port) return !(piece && !piece->isCanInteract());
    if (!isCellAt(row, column)) return false;
    if (piece && !piece->isCanInteract()) return false;
    if (piece && piece->isCanDrop()) return true;
    // A breadth-first search upward; each position is looked at once (the same answer as
    // visiting it once per path, without the list growing threefold per row).
    std::array<CELL_POS, BOARD_CELL_COUNT> queue{};
    std::bitset<BOARD_CELL_COUNT> seen;
    int head = 0, tail = 0;
    std::array<CELL_POS, 3> upper{};
    const auto pushUpper = [&](CELL_POS from) {
        const int n = getListUpperDiamondColumnIds(from, upper);
        for (int i = 0; i < n; ++i) {
            const CELL_POS next = upper[static_cast<std::size_t>(i)];
            const auto index = static_cast<std::size_t>(next.row * BOARD_COLUMNS + next.column);
            if (seen[index]) continue;
            // Marked when queued, not when visited, so no position enters twice and the queue can
            // never need more than BOARD_CELL_COUNT places.
            seen[index] = true;
            queue[static_cast<std::size_t>(tail++)] = next;
        }
    };
    pushUpper({row, column});
    while (head < tail) {
        const CELL_POS at = queue[static_cast<std::size_t>(head++)];
        if (!isCellAt(at.row, at.column)) continue;
        const DiamondSprite* other = getDiamondAt(at.row, at.column);
        // An empty cell, or one whose piece is being destroyed, is a passage and the search
        // continues above it. A piece that cannot interact closes that path only, and any other
        // piece is a supply and ends the search.
        if (!other) {
            pushUpper(at);
        } else if (!other->isCanInteract()) {
            continue;
        } else if (other->isDestroying() || other->isSpecialDestroying()) {
            pushUpper(at);
        } else {
            return true;
        }
    }
    return false;
}

void PlayBoardLayer::dropDiamondToACell(DiamondSprite* piece, int row, int column) {
    piece->setDiamondState(DIAMOND_STATE_DROPPING);
    // The old position must be read before setDiamondPosition overwrites it, because it gives both
    // the slot to clear and the distance to fall. A new piece from a port starts on a row beyond
    // the grid, so there is no slot of its own to clear.
    const int fromRow = piece->getRowId();
    const int fromColumn = piece->getColumnId();
    if (getDiamondAt(fromRow, fromColumn) == piece) setDiamondAt(fromRow, fromColumn, nullptr);
    setDiamondAt(row, column, piece);
    piece->setDiamondPosition(row, column);
    piece->dropToACell(DROP_DURATION, fromRow - row, getDiamondPos(row, column), this);
}

void PlayBoardLayer::finishDropDiamondToACell(DiamondSprite* piece) {
    // Kept alive while the map is rebuilt.
    piece->retain();
    // Set before the map update, so that the piece can fall on at once and does not keep the board
    // from counting as at rest.
    piece->setDiamondState(DIAMOND_STATE_NORMAL);
    updateMapForMoving();
    // If the update sent the piece further down, it is dropping again and these steps wait for its
    // last landing. It may also have left the layer.
    if (piece->isNormal() && piece->getParent() == this) {
        GameUtils::playSoundEffect(SOUND_EFFECT_BLOCK_DROP);
        updateSickItemsOnGrass(piece);
        checkEvolutionForDragonFlyEgg(piece);
    }
    piece->release();
}

bool PlayBoardLayer::checkAndDropToEntryPort() {
    bool created = false;
    for (int column = 0; column < BOARD_COLUMNS; ++column) {
        const int port = getEntryPortRowAtColumn(column);
        // Fills downward from the port and stops at the first cell that is missing, taken or
        // unable to receive, so nothing is created behind an obstacle.
        for (int row = port; row >= 0; --row) {
            if (!isCellAt(row, column) || getDiamondAt(row, column)) break;
            if (!checkCellCanReceivedFromEntryPort(row, column)) break;
            DiamondSprite* piece = getRandomDiamond();
            if (!piece) break;
            // With the port in row 8, the targets 8, 7 and 6 start at BOARD_ROWS, BOARD_ROWS + 1
            // and BOARD_ROWS + 2. The starts are off the board and no two in a column share a
            // spot.
            const int startRow = port - row + BOARD_ROWS;
            piece->setDiamondPosition(startRow, column);
            piece->setPosition(getDiamondPos(startRow, column));
            addChild(piece, piece->isCanStunItem() ? CREATURE_Z_ORDER : DIAMOND_Z_ORDER);
            dropDiamondToACell(piece, row, column);
            created = true;
        }
    }
    return created;
}

// At rest means that each piece is normal or swapping and no empty cell has a piece ready to fall
// into it. An empty cell alone does not count as movement, since a blocked one may stay empty.
bool PlayBoardLayer::checkMapForFinishMove() const {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (!isCellAt(row, column)) continue;
            const DiamondSprite* piece = getDiamondAt(row, column);
            if (piece) {
                if (!piece->isNormal() && !piece->isSwapping()) return false;
            } else if (getCandidateUpperCanDrop(row, column)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Buzzaria
