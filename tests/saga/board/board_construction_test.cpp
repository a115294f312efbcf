// Every built-in level built under several seeds, checked against the construction rules.
// CORUNDEX_SAGA_BOARD_SEEDS sets the number of seeds per level (the soak run uses many).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/base/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "saga/board/cell_info.h"
#include "saga/board/level_data.h"
#include "saga/board/piece_kind.h"
#include "tests/saga/board/saga_board_stage.h"

namespace {

using namespace Buzzaria;
using sagatest::SagaBoardStage;

// An unset variable, text that is no number, zero and negative values all give the default of 2,
// so a bad setting cannot turn the test into one that builds nothing.
int seedCount() {
    const char* text = std::getenv("CORUNDEX_SAGA_BOARD_SEEDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 2;
}

// The port row of a column by the rule, written out on its own.
int expectedPort(const PlayBoardLayer& board, int column) {
    // A cell in the top row settles it. The loop below can then start at row 6, which keeps row +
    // 1 on the board.
    if (board.isCellAt(7, column)) return 7;
    for (int row = 6; row >= 0; --row) {
        // The first cell met from the top decides: the column gets that row or no port, and lower
        // cells are not looked at. With cells up to row 4 here and a neighbour's cell at row 5,
        // the answer is no port.
        if (!board.isCellAt(row, column)) continue;
        for (int c : {column - 1, column, column + 1})
            if (c >= 0 && c < 8 && board.isCellAt(row + 1, c)) return NO_ENTRY_PORT;
        return row;
    }
    return NO_ENTRY_PORT;
}

// Whether the piece takes part in a line of three: static items, hyper cubes and empty cells
// end a run.
bool matchable(const DiamondSprite* piece) {
    // A null piece counts as not matchable, so the line search can pass in whatever getDiamondAt
    // returns.
    return piece && !piece->isCanNotDestroy() && !piece->isHyperCube();
}

::testing::AssertionResult checkBoard(const PlayBoardLayer& board, int level) {
    // Stops at the first broken rule and names the cell. The first loop compares each cell with
    // the level's list and records what the later checks need: the pieces seen and the cells whose
    // piece the list fixes.
    const std::vector<int> list = LevelData::getMapConfig(level);
    std::set<const DiamondSprite*> seen;
    std::array<std::array<bool, 8>, 8> fixed{};
    for (int e = 0; e < 64; ++e) {
        const CellInfo info = decodeCellValue(list[static_cast<std::size_t>(e)]);
        const int row = cellListRow(e), column = cellListColumn(e);
        const std::string where =
            " at row " + std::to_string(row) + " column " + std::to_string(column);
        if (board.getCellType(row, column) != info.cellType)
            return ::testing::AssertionFailure() << "cell kind" << where;
        if (board.getCellNet(row, column) != info.net)
            return ::testing::AssertionFailure() << "net flag" << where;
        const DiamondSprite* piece = board.getDiamondAt(row, column);
        if (info.cellType == CELL_NONE) {
            // Cells off the board must hold no piece, and the remaining checks, which all read the
            // piece, are skipped for them.
            if (piece) return ::testing::AssertionFailure() << "a piece off the board" << where;
            continue;
        }
        if (!piece) return ::testing::AssertionFailure() << "an empty cell" << where;
        // The set holds pointers, so a failed insert means the same piece object sits in two
        // cells.
        if (!seen.insert(piece).second)
            return ::testing::AssertionFailure() << "a piece in two cells" << where;
        // The piece keeps its own row and column besides its slot in the board, and its position
        // follows from them. All of these have to agree.
        if (piece->getParent() != &board || piece->getRowId() != row ||
            piece->getColumnId() != column ||
            piece->getPosition() != board.getDiamondPos(row, column))
            return ::testing::AssertionFailure() << "a piece out of its cell" << where;
        if (!piece->isNormal())
            return ::testing::AssertionFailure() << "a piece not at rest" << where;
        if (piece->isHaveNet() != info.net)
            return ::testing::AssertionFailure() << "the piece's net" << where;
        // A value above 0 names a piece the level data demands. Other board cells are left to the
        // random fill, and the line check below treats the two differently.
        if (info.piece > 0) {
            fixed[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
            if (piece->getDiamondType() != info.piece)
                return ::testing::AssertionFailure() << "a fixed piece changed" << where;
        }
        if (info.cellType == CELL_GRASS && piece->isSick())
            return ::testing::AssertionFailure() << "a sick piece on grass" << where;
        if (info.cellType == CELL_WATER && piece->getDiamondType() == ITEM_DRAGONFLY_EGG)
            return ::testing::AssertionFailure() << "a dragonfly egg on water" << where;
        // Pieces that cannot be infected are the one exception on sick grass.
        if (info.cellType == CELL_SICK_GRASS && !piece->isSick() && !piece->isCanNotInfection())
            return ::testing::AssertionFailure() << "a healthy piece on sick grass" << where;
        const int z = piece->getLocalZOrder();
        // Draw order is piece, skeleton, net. A piece that can be stunned uses 1, 2 and 3, the
        // others 0, 1 and 2.
        if (z != (piece->isCanStunItem() ? 1 : 0))
            return ::testing::AssertionFailure() << "z-order " << z << where;
        // The skeleton is a child of the board next to its piece, not of the piece, so its parent
        // and z-order have to be kept in step separately. A piece without a skeleton is accepted.
        if (engine::SkeletonAnimation* skeleton = piece->getSkeleton()) {
            if (skeleton->getParent() != &board || skeleton->getLocalZOrder() != z + 1)
                return ::testing::AssertionFailure()
                       << "the skeleton is not beside its piece" << where;
        }
        if (engine::SkeletonAnimation* net = piece->getNetSkeleton()) {
            if (net->getParent() != &board || net->getLocalZOrder() != z + 2)
                return ::testing::AssertionFailure() << "the net is not beside its piece" << where;
        }
    }
    // Every piece in a cell was found to be a child of the board, so a higher count here means a
    // leftover piece that no cell refers to.
    std::size_t pieceChildren = 0;
    for (engine::Node* child : board.getChildren())
        pieceChildren += dynamic_cast<DiamondSprite*>(child) ? 1 : 0;
    if (pieceChildren != seen.size())
        return ::testing::AssertionFailure()
               << pieceChildren << " piece children for " << seen.size() << " cells";

    // No line of three holds a piece of the random fill.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Looking right and up from each start cell is enough, because a line is found from
            // its lowest or leftmost cell.
            for (auto [dRow, dColumn] : {std::pair{0, 1}, std::pair{1, 0}}) {
                bool allFixed = true;
                int length = 0;
                const DiamondSprite* first = board.getDiamondAt(row, column);
                for (; length < 3; ++length) {
                    const DiamondSprite* piece =
                        board.getDiamondAt(row + length * dRow, column + length * dColumn);
                    // Near the edge the walk asks for row or column 8, where a null piece ends the
                    // run. The break comes before fixed is indexed, which has no entry 8.
                    if (!matchable(piece) || !matchable(first) || !piece->isSameColor(first)) break;
                    allFixed = allFixed &&
                               fixed[static_cast<std::size_t>(row + length * dRow)]
                                    [static_cast<std::size_t>(column + length * dColumn)];
                }
                // A line made wholly of fixed pieces comes from the level data and is accepted.
                // One random piece in it is enough to fail.
                if (length == 3 && !allFixed)
                    return ::testing::AssertionFailure()
                           << "a line of three from row " << row << " column " << column;
            }
        }
    }
    for (int column = 0; column < 8; ++column)
        if (board.getEntryPortRow(column) != expectedPort(board, column))
            return ::testing::AssertionFailure() << "the port of column " << column;
    return ::testing::AssertionSuccess();
}

TEST(BoardConstruction, EveryLevelBuildsByTheRulesUnderManySeeds) {
    const int seeds = seedCount();
    SagaBoardStage stage;
    for (int seed = 1; seed <= seeds; ++seed) {
        for (int level = 1; level <= LevelData::totalMap(); ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            // Gives each pair its own random stream as long as level numbers stay below 1000: seed
            // 2, level 40 uses 2040. The pair in the trace is thus enough to rebuild a failing
            // board.
            engine::RandomSource::gameplay().seed(static_cast<std::uint32_t>(seed * 1000 + level));
            // Emptied per level, so that a logged line is blamed on the level that caused it.
            stage.driver.clearLog();
            PlayBoardLayer* board = stage.buildLevel(level);
            ASSERT_NE(board, nullptr);
            ASSERT_TRUE(checkBoard(*board, level));
            // Built-in data never needs a fallback.
            for (const std::string& line : stage.driver.logLines())
                if (line.find("PlayBoardLayer::onE") == std::string::npos) {
                    // Lines containing "PlayBoardLayer::onE" are let through; any other line from
                    // the board class fails the level.
                    ASSERT_EQ(line.find("PlayBoardLayer::"), std::string::npos) << line;
                }
        }
        stage.step();
    }
}

TEST(BoardConstruction, ASeedReplaysItsBoard) {
    SagaBoardStage stage;
    std::map<std::uint32_t, std::vector<std::string>> grids;
    // The second 7 comes after a board built from 8, so the replay must depend on the seed alone
    // and not on what was built before.
    for (std::uint32_t seed : {7u, 8u, 7u}) {
        engine::RandomSource::gameplay().seed(seed);
        ASSERT_NE(stage.buildLevel(40), nullptr);
        const std::vector<std::string> grid = stage.grid();
        // For the repeated seed emplace inserts nothing and returns the first grid, which is the
        // one to compare with.
        auto [it, fresh] = grids.emplace(seed, grid);
        if (!fresh) {
            EXPECT_EQ(it->second, grid) << "seed " << seed;
        }
    }
    // Without this a fill that ignores the seed would pass as well.
    EXPECT_NE(grids[7], grids[8]);
}

}  // namespace
