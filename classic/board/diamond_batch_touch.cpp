// Selecting and swapping gems by touch: two taps on neighbours, or a drag into a neighbour.
#include <cstdlib>

#include "classic/board/diamond_batch.h"

namespace Corundex {

namespace {

bool areNeighbours(const DiamondSprite* a, const DiamondSprite* b) {
    int rows = std::abs(a->getRow() - b->getRow());
    int columns = std::abs(a->getColumn() - b->getColumn());
    // Exactly one step along a row or a column: a diagonal gives 1 + 1 = 2 and the same cell 0, so
    // both are refused.
    return rows + columns == 1;
}

}  // namespace

void DiamondBatch::deselect() {
    if (!_selectedDiamond) return;
    _selectedDiamond->setIsSelected(false);
    _selectedDiamond = nullptr;
}

void DiamondBatch::startTouch(engine::Vec2 point) {
    DiamondSprite* gem = getDiamondSpriteOnTouch(point);
    if (!gem) {
        deselect();
        return;
    }
    hiddenHintArrow();
    if (gem == _selectedDiamond) {
        deselect();
        return;
    }
    if (_selectedDiamond) {
        if (areNeighbours(_selectedDiamond, gem)) {
            // The swap has to come before deselect, which clears _selectedDiamond.
            swapDiamonds(_selectedDiamond, gem);
            deselect();
            return;
        }
        // A tap on a distant gem drops the old selection and goes on to select the new one.
        deselect();
    }
    if (!gem->isCanSelect()) return;
    clearSelectingDiamond();
    _selectedDiamond = gem;
    gem->setIsSelected(true);
}

void DiamondBatch::moveTouch(engine::Vec2 point) {
    DiamondSprite* gem = getDiamondSpriteOnTouch(point);
    if (!gem) {
        deselect();
        return;
    }
    if (!_selectedDiamond || gem == _selectedDiamond) return;
    if (!areNeighbours(_selectedDiamond, gem)) return;
    swapDiamonds(_selectedDiamond, gem);
    // With the selection gone, the rest of the drag does nothing until a new touch selects a gem,
    // so one drag makes at most one swap.
    deselect();
}

}  // namespace Corundex
