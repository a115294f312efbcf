/*
 * Scores each swap of two neighbouring gems by trying it on the board's logic, then hands back the
 * highest one. chooseBestMove walks the grid and asks swapValue for every pair, and swapValue uses
 * colourCount when a hyper cube is involved. Other pairs are swapped on the live board, counted
 * and swapped back, so nothing else may change the board during the search.
 */
#include "tools/autoplay/move_chooser.h"

#include "classic/board/diamond_batch.h"

namespace autoplay {

namespace {

using Corundex::DiamondBatch;
using Corundex::DiamondSprite;

// Gems of a colour on the board: what a hyper cube swapped with it takes.
int colourCount(const DiamondBatch& board, int colour) {
    int count = 0;
    for (int index = 0; index < DiamondBatch::CELL_COUNT; ++index) {
        DiamondSprite* gem = board.getDiamondAtPosition(index);
        count += gem && gem->getDiamondId() == colour ? 1 : 0;
    }
    return count;
}

// The hyper cube cases come first because they are worth a count of cells or gems and need no
// trial swap. Otherwise the gems must be swapped before the two lists are asked for, and swapped
// back before returning, or the next pair would be judged on a changed board.
int swapValue(DiamondBatch& board, DiamondSprite* a, DiamondSprite* b) {
    if (a->isHyperCube() && b->isHyperCube()) return DiamondBatch::CELL_COUNT;
    if (a->isHyperCube()) return colourCount(board, b->getDiamondId());
    if (b->isHyperCube()) return colourCount(board, a->getDiamondId());
    board.logicSwapTwoDiamond(a, b);
    int value = static_cast<int>(board.getListDestroy(a).size() + board.getListDestroy(b).size());
    board.logicSwapTwoDiamond(a, b);
    // Specials in the line fire too.
    return value;
}

}  // namespace

std::optional<Move> chooseBestMove(DiamondBatch& board) {
    std::optional<Move> best;
    for (int row = 0; row < DiamondBatch::ROWS; ++row) {
        for (int column = 0; column < DiamondBatch::COLUMNS; ++column) {
            DiamondSprite* gem = board.getDiamondAt(row, column);
            if (!gem || !gem->isNormal()) continue;
            // Looking only at the next row and the next column tests each neighbouring pair once.
            // On the last row or column this relies on getDiamondAt giving null outside the grid.
            for (DiamondSprite* other :
                 {board.getDiamondAt(row + 1, column), board.getDiamondAt(row, column + 1)}) {
                if (!other || !other->isNormal()) continue;
                int value = swapValue(board, gem, other);
                // A swap worth 0 is never kept, and a tie keeps the earlier pair: values 3, 5, 5
                // give the first 5.
                if (value > 0 && (!best || value > best->value)) best = Move{gem, other, value};
            }
        }
    }
    return best;
}

}  // namespace autoplay
