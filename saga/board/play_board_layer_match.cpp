// The match rule: the group of pieces a piece lines up with.
#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

// The kind must agree and cubes never match. Hero mode also accepts pieces already being
// destroyed, so groups may overlap there.
bool PlayBoardLayer::qualifiesForMatch(int kind, const DiamondSprite* other) const {
    if (!other || other->getDiamondType() != kind || other->isHyperCube()) return false;
    if (other->isNormal() || other->isSwapping()) return true;
    return _isHeroMode && (other->isDestroying() || other->isSpecialDestroying());
}

// Starts one step away from the given position, so that piece is not in the run. The count limit
// keeps writes inside the array for both rows and columns.
int PlayBoardLayer::collectRun(int kind, int row, int column, int dRow, int dColumn,
                               std::array<DiamondSprite*, BOARD_ROWS>& run) const {
    int count = 0;
    for (int r = row + dRow, c = column + dColumn; count < BOARD_ROWS; r += dRow, c += dColumn) {
        DiamondSprite* other = getDiamondAt(r, c);
        if (!qualifiesForMatch(kind, other)) break;
        run[static_cast<std::size_t>(count++)] = other;
    }
    return count;
}

// Reads the piece's own row and column, so a swap must be entered on the board before this is
// asked. An empty list means no match.
DiamondList PlayBoardLayer::getListDestroy(DiamondSprite* piece) const {
    DiamondList group;
    if (!piece || piece->isCanNotDestroy()) return group;
    const int kind = piece->getDiamondType();
    const int row = piece->getRowId();
    const int column = piece->getColumnId();
    std::array<DiamondSprite*, BOARD_ROWS> run{};
    const auto appendRuns = [&](int dRow, int dColumn) {
        const int first = collectRun(kind, row, column, dRow, dColumn, run);
        std::array<DiamondSprite*, BOARD_ROWS> back{};
        const int second = collectRun(kind, row, column, -dRow, -dColumn, back);
        // Two others plus the piece make three. One above and one to the right fail, as each axis
        // is counted alone.
        if (first + second < 2) return;
        group.insert(group.end(), run.begin(), run.begin() + first);
        group.insert(group.end(), back.begin(), back.begin() + second);
    };
    appendRuns(1, 0);  // up, then down
    appendRuns(0, 1);  // right, then left
    if (group.empty()) return group;
    // Added once after both axes, so two above and two to the right give five members without a
    // duplicate.
    group.push_back(piece);
    if (_isHeroMode) {
        // Members already taken by a special gem are not taken again.
        std::erase_if(group,
                      [](const DiamondSprite* member) { return member->isSpecialDestroying(); });
    }
    return group;
}

}  // namespace Buzzaria
