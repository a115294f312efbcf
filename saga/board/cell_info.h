#pragma once
// Decoding of one cell-list entry into its cell kind, spider-net flag and fixed piece.

namespace Buzzaria {

struct CellInfo {
    int cellType;  // CellType
    bool net;
    int piece;  // DiamondType; 0 means the cell is filled at random
    constexpr bool operator==(const CellInfo&) const = default;
};

// Entry 0..63 of a cell list describes board row 7 - entry / 8, column entry % 8.
constexpr int cellListRow(int entry) {
    return 7 - entry / 8;
}
constexpr int cellListColumn(int entry) {
    return entry % 8;
}
// Entry of the cell list for (row, column); row 0 is the bottom row.
constexpr int cellListEntry(int row, int column) {
    return (7 - row) * 8 + column;
}

// Negative values below -7 leave the position without a cell.
CellInfo decodeCellValue(int value);

// Whether the built-in levels may use this value: -7..6, 11, 12, 15, 18, 19, 24, 25, 26,
// 101..124, 211, 225, 325, 411, 425, 511 and 1011.
bool isBuiltInCellValue(int value);

}  // namespace Buzzaria
