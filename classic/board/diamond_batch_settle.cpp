// What the board looks at once it is still: whether any move is left, the snapshot and the
// automatic hint's clock.
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"

namespace Corundex {

namespace {

constexpr const char* AUTO_HINT_KEY = "DiamondBatch::autoShowHint";

}  // namespace

bool DiamondBatch::checkNoMoreMove() {
    for (DiamondSprite* gem : _cells)
        if (!gem || !(gem->isNormal() || gem->isSwapping())) return false;
    auto makesLine = [this](DiamondSprite* gem, DiamondSprite* neighbour) {
        if (!neighbour || !(neighbour->isNormal() || neighbour->isSwapping())) return false;
        logicSwapTwoDiamond(gem, neighbour);
        bool line = !getListDestroy(gem).empty() || !getListDestroy(neighbour).empty();
        logicSwapTwoDiamond(gem, neighbour);
        return line;
    };
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            DiamondSprite* gem = _cells[row * COLUMNS + column];
            if (gem->isHyperCube()) return false;
            if (row > 0 && makesLine(gem, _cells[(row - 1) * COLUMNS + column])) return false;
            if (column > 0 && makesLine(gem, _cells[row * COLUMNS + column - 1])) return false;
        }
    }
    return true;
}

void DiamondBatch::createSaveCurrentData() {
    // Taken at every settle: the entries are rewritten in place, the array kept.
    if (!_saveListDiamondValue.isArray()) _saveListDiamondValue = Json::Value(Json::arrayValue);
    Json::ArrayIndex count = 0;
    for (DiamondSprite* gem : _cells) {
        if (!gem || (_isLevelUp && !gem->isSpecial())) continue;
        Json::Value& entry = _saveListDiamondValue[count++];
        entry[CommonConstant::STR_KEY_ID] = gem->getDiamondId();
        entry[CommonConstant::STR_KEY_TYPE] = gem->getDiamondType();
    }
    _saveListDiamondValue.resize(count);
}

void DiamondBatch::setAutoShowHint(bool on) {
    unschedule(AUTO_HINT_KEY);
    if (on) schedule([this](float dt) { autoShowHint(dt); }, AUTO_HINT_INTERVAL, AUTO_HINT_KEY);
}

bool DiamondBatch::isAutoShowHintOn() const {
    return isScheduled(AUTO_HINT_KEY);
}

void DiamondBatch::autoShowHint(float) {
    // The view's showHint asks this board for the hint arrows.
    if (_isAutoHintArmed && _delegate) _delegate->showHint();
    _isAutoHintArmed = true;
}

}  // namespace Corundex
