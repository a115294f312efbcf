#include "saga/board/board_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Buzzaria::NO_ENTRY_PORT;

// 8 lines, row 7 first: 'x' a cell, '.' none.
Buzzaria::CellGrid cellsOf(const std::vector<std::string>& lines) {
    Buzzaria::CellGrid cells = Buzzaria::emptyCellGrid();
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (std::size_t column = 0; column < lines[line].size() && column < 8; ++column)
            if (lines[line][column] == 'x') cells[7 - line][column] = Buzzaria::CELL_NORMAL;
    return cells;
}

struct PortCase {
    const char* name;
    std::vector<std::string> cells;
    std::array<int, 8> ports;
};

const PortCase PORT_CASES[] = {
    {"a top cell at row 7 is the port whatever its neighbours",
     {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx",
      "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},
     {7, 7, 7, 7, 7, 7, 7, 7}},
    {"a column of rows 0 to 4 with nothing above its neighbours gets port 4",
     {"........", "........", "........", "...x....",
      "...x....", "...x....", "...x....", "...x...."},
     {-1, -1, -1, 4, -1, -1, -1, -1}},
    {"a left neighbour's cell at row 5 takes the port away",
     {"........", "........", "..x.....", "..xx....",
      "..xx....", "..xx....", "..xx....", "..xx...."},
     {-1, -1, 5, -1, -1, -1, -1, -1}},
    {"so does a right neighbour's, and only the highest cell counts",
     {"........", "..x.....", "..x.x...", "...xx...",
      "...x....", "........", "...x....", "...x...."},
     {-1, -1, 6, -1, 5, -1, -1, -1}},
    {"edge columns look at one neighbour only",
     {"x......x", "x......x", ".x....x.", ".x....x.",
      "........", "........", "........", "........"},
     {7, -1, -1, -1, -1, -1, -1, 7}},
};

TEST(EntryPorts, ColumnsGetThePortOfTheirHighestCell) {
    for (const PortCase& c : PORT_CASES) {
        SCOPED_TRACE(c.name);
        const Buzzaria::CellGrid cells = cellsOf(c.cells);
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(Buzzaria::entryPortRow(cells, column), c.ports[static_cast<std::size_t>(column)])
                << "column " << column;
    }
}

TEST(CellGrid, BoundsAndCellsOffTheBoard) {
    const Buzzaria::CellGrid cells = cellsOf({"........", "........", ".xxxxxx.", ".x....x.",
                                              "........", "..x.....", "........", "........"});
    const Buzzaria::CellBounds bounds = Buzzaria::cellBounds(cells);
    EXPECT_EQ(bounds.minRow, 2);
    EXPECT_EQ(bounds.maxRow, 5);
    EXPECT_EQ(bounds.minColumn, 1);
    EXPECT_EQ(bounds.maxColumn, 6);
    EXPECT_FALSE(bounds.empty());
    EXPECT_TRUE(Buzzaria::cellBounds(Buzzaria::emptyCellGrid()).empty());
    for (auto [row, column] : {std::pair{-1, 2}, {8, 2}, {2, -1}, {2, 8}})
        EXPECT_FALSE(Buzzaria::isCellAt(cells, row, column)) << row << "," << column;
    EXPECT_TRUE(Buzzaria::isCellAt(cells, 2, 2));
}

}  // namespace
