/*
 * Draws boards as text and checks what is derived from their cells: the row where pieces enter a
 * column, the rectangle the cells span, and the lookup of single cells. Both tests go through
 * cellsOf, which turns a picture into a grid whose row 0 is the bottom line.
 */
#include "saga/board/board_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Buzzaria::NO_ENTRY_PORT;

// Lines separated by newlines, row 7 first: 'x' a cell, '.' none.
Buzzaria::CellGrid cellsOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The newline that closes the last row yields no extra line, so an eight-row picture gives
    // eight entries.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Buzzaria::CellGrid cells = Buzzaria::emptyCellGrid();
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (std::size_t column = 0; column < lines[line].size() && column < 8; ++column)
            if (lines[line][column] == 'x') cells[7 - line][column] = Buzzaria::CELL_NORMAL;
    return cells;
}

// In ports, -1 stands for a column without an entry port.
struct PortCase {
    const char* name;
    const char* cells;  // 8 rows, row 7 first
    std::array<int, 8> ports;
};

// In the third picture column 3 tops out at row 4 and column 2 has a cell at row 5, so column 3
// gets none, while column 2 has nothing at row 6 around it and gets 5.
const PortCase PORT_CASES[] = {
    {"a top cell at row 7 is the port whatever its neighbours",
     "xxxxxxxx\n"
     "xxxxxxxx\n"
     "xxxxxxxx\n"
     "xxxxxxxx\n"
     "xxxxxxxx\n"
     "xxxxxxxx\n"
     "xxxxxxxx\n"
     "xxxxxxxx\n",
     {7, 7, 7, 7, 7, 7, 7, 7}},
    {"a column of rows 0 to 4 with nothing above its neighbours gets port 4",
     "........\n"
     "........\n"
     "........\n"
     "...x....\n"
     "...x....\n"
     "...x....\n"
     "...x....\n"
     "...x....\n",
     {-1, -1, -1, 4, -1, -1, -1, -1}},
    {"a left neighbour's cell at row 5 takes the port away",
     "........\n"
     "........\n"
     "..x.....\n"
     "..xx....\n"
     "..xx....\n"
     "..xx....\n"
     "..xx....\n"
     "..xx....\n",
     {-1, -1, 5, -1, -1, -1, -1, -1}},
    {"so does a right neighbour's, and only the highest cell counts",
     "........\n"
     "..x.....\n"
     "..x.x...\n"
     "...xx...\n"
     "...x....\n"
     "........\n"
     "...x....\n"
     "...x....\n",
     {-1, -1, 6, -1, 5, -1, -1, -1}},
    {"edge columns look at one neighbour only",
     "x......x\n"
     "x......x\n"
     ".x....x.\n"
     ".x....x.\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n",
     {7, -1, -1, -1, -1, -1, -1, 7}},
};

TEST(EntryPorts, ColumnsGetThePortOfTheirHighestCell) {
    for (const PortCase& c : PORT_CASES) {
        SCOPED_TRACE(c.name);
        const Buzzaria::CellGrid cells = cellsOf(c.cells);
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(Buzzaria::entryPortRow(cells, column),
                      c.ports[static_cast<std::size_t>(column)])
                << "column " << column;
    }
}

TEST(CellGrid, BoundsAndCellsOffTheBoard) {
    const Buzzaria::CellGrid cells = cellsOf(
        "........\n"
        "........\n"
        ".xxxxxx.\n"
        ".x....x.\n"
        "........\n"
        "..x.....\n"
        "........\n"
        "........\n");
    // The single cell on the sixth line sets minRow: 7 - 5 = 2.
    const Buzzaria::CellBounds bounds = Buzzaria::cellBounds(cells);
    EXPECT_EQ(bounds.minRow, 2);
    EXPECT_EQ(bounds.maxRow, 5);
    EXPECT_EQ(bounds.minColumn, 1);
    EXPECT_EQ(bounds.maxColumn, 6);
    EXPECT_FALSE(bounds.empty());
    EXPECT_TRUE(Buzzaria::cellBounds(Buzzaria::emptyCellGrid()).empty());
    // One step past each of the four edges must read as no cell, without the caller checking the
    // range first.
    for (auto [row, column] : {std::pair{-1, 2}, {8, 2}, {2, -1}, {2, 8}})
        EXPECT_FALSE(Buzzaria::isCellAt(cells, row, column)) << row << "," << column;
    EXPECT_TRUE(Buzzaria::isCellAt(cells, 2, 2));
}

}  // namespace
