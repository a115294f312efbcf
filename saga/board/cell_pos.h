#pragma once
// A board position: row 0 at the bottom, column 0 at the left.

namespace Buzzaria {

struct CELL_POS {
    int row;
    int column;
    constexpr bool operator==(const CELL_POS&) const = default;
};

}  // namespace Buzzaria
