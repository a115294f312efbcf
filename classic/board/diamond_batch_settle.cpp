// What the board looks at once it is still: whether any move is left, the rebuild of a stuck
// board, the snapshot and the saved game, and the automatic hint's clock.
#include "classic/board/carried_special_diamonds.h"
#include "classic/board/classic_save_record.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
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

void DiamondBatch::resetAllMap() {
    CarriedSpecialDiamonds::clearListSpecialDiamonds();
    hiddenHintArrow();
    // Records of the specials (colour and power), read before the pool hands its gems out again.
    engine::RefVector<DiamondSprite> records;
    for (DiamondSprite* gem : _cells) {
        if (!gem || !gem->isSpecial()) continue;
        DiamondSprite* record = DiamondSprite::create(DIAMOND_COLOR_1);
        if (!record) continue;
        record->setDiamondId(gem->getDiamondId());
        record->setSpecialType(gem->getSpecialType());
        records.pushBack(record);
    }
    returnAllDiamondsToPool();
    initMapping(DiamondList(records.begin(), records.end()));
    landDiamonds();
}

void DiamondBatch::createSaveCurrentData() {
    // Taken at every settle: the entries are rewritten in place, the array kept.
    if (!_saveListDiamondValue.isArray()) _saveListDiamondValue = Json::Value(Json::arrayValue);
    Json::ArrayIndex count = 0;
    std::vector<DiamondData> carried;
    for (DiamondSprite* gem : _cells) {
        if (!gem || (_isLevelUp && !gem->isSpecial())) continue;
        Json::Value& entry = _saveListDiamondValue[count++];
        entry[CommonConstant::STR_KEY_ID] = gem->getDiamondId();
        entry[CommonConstant::STR_KEY_TYPE] = gem->getDiamondType();
        if (_isLevelUp) carried.emplace_back(gem->getDiamondId(), gem->getDiamondType());
    }
    _saveListDiamondValue.resize(count);
    if (_isLevelUp) {
        CarriedSpecialDiamonds::clearListSpecialDiamonds();
        CarriedSpecialDiamonds::setListSpecialDiamonds(std::move(carried));
    }
}

void DiamondBatch::saveData() {
    Json::Value value(Json::objectValue);
    value[CommonConstant::STR_KEY_CLASSIC_DATA] = buildClassicRecord(_saveListDiamondValue);
    CXCommonFunction::saveEncryptedJsonValue(CommonConstant::STR_KEY_CLASSIC_DATA, value);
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
