/*
 * Splits the single number of a cell-list entry into cell kind, net flag and piece. Zero and
 * negatives are fixed codes for cells without a fixed piece, while positives add a piece number to
 * an offset that selects the cell.
 */
#include "saga/board/cell_info.h"

#include "saga/board/diamond_type.h"

namespace Buzzaria {

CellInfo decodeCellValue(int value) {
    switch (value) {
        case 0:
            return {CELL_NORMAL, false, ITEM_NONE};
        case -1:
            return {CELL_NONE, false, ITEM_NONE};
        case -2:
            return {CELL_GRASS, false, ITEM_NONE};
        case -3:
            return {CELL_WATER, false, ITEM_NONE};
        case -4:
            return {CELL_GRASS, true, ITEM_NONE};
        case -5:
            return {CELL_WATER, true, ITEM_NONE};
        case -6:
            return {CELL_NORMAL, true, ITEM_NONE};
        case -7:
            return {CELL_SICK_GRASS, false, ITEM_NONE};
        default:
            break;
    }
    if (value < 0) return {CELL_NONE, false, ITEM_NONE};
    if (value <= 100) return {CELL_NORMAL, false, value};
    if (value <= 200) return {CELL_NORMAL, true, value - 100};
    // Must come before the band lookup: it leaves 201..1000 there, which is exactly the eight
    // entries of BANDS.
    if (value > 1000) return {CELL_SICK_GRASS, false, value - 1000};

    struct Band {
        int cellType;
        bool net;
    };
    // Bands of one hundred from 201: 201..300 is the first.
    static constexpr Band BANDS[] = {
        {CELL_GRASS, false},  {CELL_GRASS, true},  {CELL_WATER, false}, {CELL_WATER, true},
        {CELL_NORMAL, false}, {CELL_NORMAL, true}, {CELL_WATER, false}, {CELL_WATER, false},
    };
    // 325 gives band 1, netted grass, and piece 325 - 300 = 25. Subtracting 201 rather than 200
    // keeps 300 in band 0, with piece 100.
    const int band = (value - 201) / 100;
    return {BANDS[band].cellType, BANDS[band].net, value - (band + 2) * 100};
}

// Narrower than the decoder: 7 decodes to a ladybug on a normal cell but is refused here.
bool isBuiltInCellValue(int value) {
    if (value >= -7 && value <= 6) return true;
    if (value >= 101 && value <= 124) return true;
    switch (value) {
        case 11:
        case 12:
        case 15:
        case 18:
        case 19:
        case 24:
        case 25:
        case 26:
        case 211:
        case 225:
        case 325:
        case 411:
        case 425:
        case 511:
        case 1011:
            return true;
        default:
            return false;
    }
}

}  // namespace Buzzaria
