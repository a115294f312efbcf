/*
 * Builds boards from small text grids or level records on a headless stage and checks what comes
 * out: where cells lie, where pieces may enter, how the first fill picks them, what gets drawn and
 * who is told of a touch or a removal. A test makes a stage, lets it build a board, then reads the
 * board, the recording delegate or the log. Log counts matter as much as pieces, since a fallback
 * has to be reported once and a normal build not at all. The gameplay random source, the cell
 * width and the list of cell pictures are shared between boards, so tests that touch them seed,
 * restore or recount them.
 */
#include "saga/board/play_board_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/recording_renderer.h"
#include "saga/board/level_data.h"
#include "tests/saga/board/saga_board_stage.h"

namespace {

using namespace Buzzaria;
using sagatest::SagaBoardStage;

// Expected positions are written as multiples of this width. It is also the value put back after a
// test has spoilt the shared cell width.
constexpr float CELL = sagatest::CELL_UNITS;

// Rows of a grid: the given lines on top, the rest without cells.
std::vector<std::string> grid(std::vector<std::string> top) {
    while (top.size() < 8) top.push_back(". . . . . . . .");
    // The first string is row 7, the top of the board, so grid({"1 2"}) puts its pieces at (7, 0)
    // and (7, 1). An empty list gives eight lines without a cell.
    return top;
}

// Splits on runs of white space, so double blanks give no empty tokens and the index of a token is
// its column.
std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string token; in >> token;) out.push_back(token);
    return out;
}

// The board's lines beyond its scene enter and exit lines.
std::size_t boardLogLines(const SagaBoardStage& stage) {
    // The prefix onE matches both scene lines, enter and exit. Lines counted by the second call
    // are counted by the first too, so the unsigned subtraction cannot wrap.
    return stage.driver.countLogLines("PlayBoardLayer::") -
           stage.driver.countLogLines("PlayBoardLayer::onE");
}

TEST(PlayBoardGeometry, LevelOneIsCentredSixBySixAndAllFixed) {
    SagaBoardStage stage;
    // The seed has to be set before the build; the comparison with a fresh source at the end rests
    // on both starting from 5.
    engine::RandomSource::gameplay().seed(5);
    PlayBoardLayer* board = stage.buildLevel(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getMinRow(), 1);
    EXPECT_EQ(board->getMaxRow(), 6);
    EXPECT_EQ(board->getMinColumn(), 1);
    EXPECT_EQ(board->getMaxColumn(), 6);
    const engine::Rect rect = board->getPlayRect();
    // Rows and columns 1 to 6 are inclusive at both ends, so the side is 6 - 1 + 1 = 6 cells.
    EXPECT_FLOAT_EQ(rect.size.width, 6 * CELL);
    EXPECT_FLOAT_EQ(rect.size.height, 6 * CELL);
    EXPECT_EQ(board->getPlayBoardSize(), rect.size);
    EXPECT_FLOAT_EQ(rect.getMidX(), stage.available.width / 2);
    EXPECT_FLOAT_EQ(rect.getMidY(), stage.available.height / 2);
    // The board position is the centre of the lowest left cell, half a cell in from the corner of
    // the play rectangle, not the corner itself.
    EXPECT_EQ(board->getPlayBoardPos(), board->getDiamondPos(1, 1));
    EXPECT_EQ(board->getDiamondPos(1, 1),
              (engine::Vec2{rect.getMinX() + CELL / 2, rect.getMinY() + CELL / 2}));
    // Every piece is the level's own; the gameplay source was never drawn.
    const std::vector<int> cells = LevelData::getMapConfig(1);
    // A cell value above zero is the kind of a fixed piece; for other values no piece is expected.
    // A cell left to the random fill would hold a piece and fail here.
    for (int e = 0; e < 64; ++e) {
        const DiamondSprite* piece = board->getDiamondAt(cellListRow(e), cellListColumn(e));
        const int value = cells[static_cast<std::size_t>(e)];
        EXPECT_EQ(piece ? piece->getDiamondType() : -1, value > 0 ? value : -1) << e;
    }
    // Equal next values mean the build took no number from the shared source. A single draw would
    // have moved it one step ahead of the fresh one.
    engine::RandomSource fresh(5);
    EXPECT_EQ(engine::RandomSource::gameplay().next(), fresh.next());
    EXPECT_EQ(board->getLevel(), 1);
    EXPECT_TRUE(board->getIsCanTouch());
    EXPECT_FALSE(board->isMoveCounted());
    EXPECT_TRUE(board->isScheduled("autoShowHint"));
    EXPECT_TRUE(board->isScheduled("autoShowIdle"));
}

TEST(PlayBoardGeometry, TouchLookupEndsAtTheBoardsEdges) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildLevel(1);
    ASSERT_NE(board, nullptr);
    // The origin is the lower left corner of position (0, 0), which lies outside level 1's own
    // cells. The lookup therefore works on the whole 8 by 8 grid and does not ask whether a cell
    // exists.
    const engine::Vec2 o = board->getOrigin();
    struct Point {
        const char* name;
        engine::Vec2 point;
        int index;
    };
    // An index is row * 8 + column, so row 3 column 2 gives 26 and the top right position gives
    // 63. The huge values and the NaN cannot be converted to int with a defined result, so they
    // have to be turned away while still floats.
    const Point points[] = {
        {"one pixel left of the origin", {o.x - 0.5f, o.y + 1}, -1},
        {"below the origin", {o.x + 1, o.y - 0.5f}, -1},
        {"the origin", o, 0},
        {"row 3 column 2", {o.x + 2.5f * CELL, o.y + 3.5f * CELL}, 3 * 8 + 2},
        {"row 8, above the top edge", {o.x + 1, o.y + 8 * CELL + 1}, -1},
        {"column 8, right of the edge", {o.x + 8 * CELL + 1, o.y + 1}, -1},
        {"the top-right position", {o.x + 7.5f * CELL, o.y + 7.5f * CELL}, 63},
        {"far above", {o.x + 1, 1e30f}, -1},
        {"far right", {3e38f, o.y + 1}, -1},
        {"not a number", {std::nanf(""), o.y + 1}, -1},
    };
    for (const Point& p : points)
        EXPECT_EQ(board->getDiamondPositionOnTouch(p.point), p.index) << p.name;
    EXPECT_EQ(board->getDiamondSpriteOnTouch(board->getDiamondPos(2, 3)),
              board->getDiamondAt(2, 3));
    EXPECT_EQ(board->getDiamondSpriteOnTouch({o.x - 1, o.y}), nullptr);
    // 64 is one past the last position and -1 is what a missed touch returns, so the result of a
    // lookup can be passed on unchecked and ends in null.
    EXPECT_EQ(board->getDiamondAtPosition(64), nullptr);
    EXPECT_EQ(board->getDiamondAtPosition(-1), nullptr);
    // Rows above the board continue the grid.
    EXPECT_EQ(board->getDiamondPos(9, 0), (engine::Vec2{o.x + CELL / 2, o.y + 9.5f * CELL}));
}

TEST(PlayBoardGeometry, BannerFitsOnlyAboveTheBoardAndACell) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildLevel(1);
    ASSERT_NE(board, nullptr);
    // The free height is what six rows leave, less one further cell. A banner of exactly this
    // height is refused, which pins the comparison as strict.
    const float room = stage.available.height - 6 * CELL - CELL;
    EXPECT_TRUE(board->checkCanShowAdsBanner(room - 1));
    EXPECT_FALSE(board->checkCanShowAdsBanner(room));
}

TEST(PlayBoardPorts, PortsReceptionAndEndsOfRowsAndColumns) {
    SagaBoardStage stage;
    // Column 0 has no cell; column 1's cells are rows 0 to 4 under open sky; column 2 is
    // shadowed by column 3's cell at row 5; column 3 holds a honey comb at row 4.
    PlayBoardLayer* board = stage.buildGrid(grid({
        ". . . . . . . .",
        ". . . . . . . .",
        ". . . 0 . . . .",
        ". 0 0 12 . . . .",
        ". 0 0 0 . . . .",
        ". 0 0 0 . . . .",
        ". 0 0 0 . . . .",
        ". 0 0 0 . . . .",
    }));
    ASSERT_NE(board, nullptr);
    struct Column {
        int column, port, portAtColumn;
    };
    // The two getters differ only where a column has no port: the first answers -1, the second
    // falls back to the top row, 7. Columns 1 and 3 give their port row from both.
    for (const Column& c : {Column{0, -1, 7}, Column{1, 4, 4}, Column{2, -1, 7}, Column{3, 5, 5}}) {
        EXPECT_EQ(board->getEntryPortRow(c.column), c.port) << c.column;
        EXPECT_EQ(board->getEntryPortRowAtColumn(c.column), c.portAtColumn) << c.column;
    }
    EXPECT_TRUE(board->checkCellIsEntryPort(4, 1));
    EXPECT_FALSE(board->checkCellIsEntryPort(4, 2));
    struct Reception {
        int row, column;
        bool receives;
    };
    // The comb's own cell (4, 3) counts as reached from the port at row 5, but (3, 3) and (0, 3)
    // below it do not. A blocker cuts off what lies under it, not itself. Column 2 has cells but
    // no port, and (0, 0) has no cell.
    for (const Reception& r : {Reception{0, 1, true}, Reception{4, 1, true}, Reception{1, 2, false},
                               Reception{5, 3, true}, Reception{4, 3, true}, Reception{3, 3, false},
                               Reception{0, 3, false}, Reception{0, 0, false}})
        EXPECT_EQ(board->checkCellCanReceivedFromEntryPort(r.row, r.column), r.receives)
            << r.row << "," << r.column;

    // The minimum is the first cell and the maximum is one past the last: row 0 has cells in
    // columns 1 to 3 and gives 1 and 4. The empty row 7 gives 8 and 1, so a loop from minimum to
    // maximum does not run.
    EXPECT_EQ(board->getMinColumIndex(0), 1);
    EXPECT_EQ(board->getMaxColumnIndex(0), 4);
    EXPECT_EQ(board->getMinColumIndex(7), 8);
    EXPECT_EQ(board->getMaxColumnIndex(7), 1);
    EXPECT_EQ(board->getMinRowIndex(3), 0);
    EXPECT_EQ(board->getMaxRowIndex(3), 6);
    EXPECT_EQ(board->getMinRowIndex(0), 8);
    EXPECT_EQ(board->getMaxRowIndex(0), 1);
    const DiamondSprite* piece = board->getDiamondAt(2, 2);
    ASSERT_NE(piece, nullptr);
    // The ends follow the same half-open rule. For the piece at (2, 2) the left and bottom ends
    // are the centres of the last cells, while right and top lie one cell beyond, at column 4 and
    // row 5.
    EXPECT_EQ(board->getLeftRowPos(piece), board->getDiamondPos(2, 1));
    EXPECT_EQ(board->getRightRowPos(piece), board->getDiamondPos(2, 4));
    EXPECT_EQ(board->getBottomColumnPos(piece), board->getDiamondPos(0, 2));
    EXPECT_EQ(board->getTopColumnPos(piece), board->getDiamondPos(5, 2));
}

TEST(PlayBoardFill, ABlockedCellFallsBackToASpawnKindWithOneLogLine) {
    SagaBoardStage stage;
    // The middle cell makes a line with ants on its left and bees on its right.
    PlayBoardLayer* board = stage.buildGrid(grid({"1 1 0 2 2 . . ."}), "ant 50 bee 50");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(stage.driver.countLogLines("PlayBoardLayer::createInitRandomDiamond"), 1u);
    // The total equals the count of the fallback line, so nothing else was logged during the
    // build.
    EXPECT_EQ(boardLogLines(stage), 1u);
    const DiamondSprite* middle = board->getDiamondAt(7, 2);
    ASSERT_NE(middle, nullptr);
    // The ant completes a line with the two on its left. The fill accepts that rather than leave
    // the cell empty, because a bee would make a line as well.
    EXPECT_EQ(middle->getDiamondType(), ITEM_ANT);
    EXPECT_EQ(middle->getParent(), board);
}

TEST(PlayBoardFill, GrassWithAnAllSickSpawnGetsAHealthyPiece) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(grid({"0 0 -2 0 0 . . .", "0 0 0 0 0 . . ."}),
                                            "sick_ant 34 sick_bee 33 sick_firefly 33");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(stage.driver.countLogLines("PlayBoardLayer::createInitRandomDiamond"), 1u);
    EXPECT_EQ(boardLogLines(stage), 1u);
    const DiamondSprite* onGrass = board->getDiamondAt(7, 2);
    ASSERT_NE(onGrass, nullptr);
    EXPECT_FALSE(onGrass->isSick());
    // The replacement has to be healthy without completing a line. The cast is needed because the
    // search takes a pointer to a non-const piece.
    EXPECT_TRUE(board->getListDestroy(const_cast<DiamondSprite*>(onGrass)).empty());
    // A plain cell of the same board still gets a sick piece, so the healthy one on the grass
    // comes from the cell's rule and not from the spawn list.
    EXPECT_TRUE(board->getDiamondAt(6, 0)->isSick());
}

TEST(PlayBoardFill, WaterNeverGetsADragonflyEggAndGrassNeverASickPiece) {
    SagaBoardStage stage;
    // One random fill could keep the rules by luck, so five seeds are tried. The log is cleared
    // for each, which makes the count below belong to one board.
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        engine::RandomSource::gameplay().seed(seed);
        stage.driver.clearLog();
        PlayBoardLayer* board = stage.buildGrid(
            grid({"-3 -3 -3 -3 -2 -2 -2 -2", "-3 -3 -3 -3 -2 -2 -2 -2", "0 0 0 0 0 0 0 0"}),
            "dragonfly_egg 40 sick_ant 30 bee 15 firefly 15");
        ASSERT_NE(board, nullptr);
        for (int column = 0; column < 8; ++column) {
            for (int row : {6, 7}) {
                const DiamondSprite* piece = board->getDiamondAt(row, column);
                ASSERT_NE(piece, nullptr);
                if (column < 4) {
                    EXPECT_NE(piece->getDiamondType(), ITEM_DRAGONFLY_EGG);
                } else {
                    EXPECT_FALSE(piece->isSick());
                }
            }
        }
        // Bee and firefly suit both cell types, so the fill has to find a piece without its logged
        // fallback. The message reads the first log line only when the check fails, and then there
        // is one.
        EXPECT_EQ(boardLogLines(stage), 0u) << stage.driver.logLines().front();
    }
}

TEST(PlayBoardFill, CellSicknessStepAtTheEnd) {
    SagaBoardStage stage;
    // Sick grass infects a fixed healthy snail and a random piece but not a lotus; grass cures
    // a fixed sick ant.
    PlayBoardLayer* board = stage.buildGrid(grid({"1004 1011 -7 201s 0 . . ."}));
    ASSERT_NE(board, nullptr);
    // 1004 is sick grass under a healthy snail, and 201s further on is grass under a sick ant. The
    // cell's effect on its piece shows only once the board is built, not in the codes given.
    EXPECT_TRUE(board->getDiamondAt(7, 0)->isSick());
    EXPECT_FALSE(board->getDiamondAt(7, 1)->isSick());
    EXPECT_EQ(board->getDiamondAt(7, 1)->getDiamondType(), ITEM_LOTUS);
    EXPECT_TRUE(board->getDiamondAt(7, 2)->isSick());
    EXPECT_FALSE(board->getDiamondAt(7, 3)->isSick());
    EXPECT_EQ(board->getDiamondAt(7, 3)->getDiamondType(), ITEM_ANT);
    // The grid is read back from the finished board, so the snail has gained the suffix s while
    // the lotus beside it has not.
    EXPECT_EQ(tokens(stage.grid()[0])[0], "1004s");
    EXPECT_EQ(tokens(stage.grid()[0])[1], "1011");
}

TEST(PlayBoardFill, FixedPiecesStayEvenInLinesAndCreaturesStandHigher) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(grid({"1 1 1 24 25 101 0 0"}));
    ASSERT_NE(board, nullptr);
    for (int column : {0, 1, 2})
        EXPECT_EQ(board->getDiamondAt(7, column)->getDiamondType(), ITEM_ANT);
    // Kinds 24 and 25 get the creature order, while the ant at column 0 keeps the ordinary one.
    EXPECT_EQ(board->getDiamondAt(7, 3)->getLocalZOrder(), PlayBoardLayer::CREATURE_Z_ORDER);
    EXPECT_EQ(board->getDiamondAt(7, 4)->getLocalZOrder(), PlayBoardLayer::CREATURE_Z_ORDER);
    EXPECT_EQ(board->getDiamondAt(7, 0)->getLocalZOrder(), PlayBoardLayer::DIAMOND_Z_ORDER);
    EXPECT_TRUE(board->getDiamondAt(7, 5)->isHaveNet());
    // The ant belongs to a ready line of three, yet it stays at rest: building the board does not
    // start a destruction.
    EXPECT_EQ(board->getDiamondAt(7, 0)->getDiamondState(), DIAMOND_STATE_NORMAL);
    // The fixed line is found by the match rule: up, down, right, left, then the piece.
    const DiamondList group = board->getListDestroy(board->getDiamondAt(7, 1));
    // For the middle ant the search finds nothing above or below, then the right one, then the
    // left one, and adds the piece itself last. The order is checked as well as the members.
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0], board->getDiamondAt(7, 2));
    EXPECT_EQ(group[1], board->getDiamondAt(7, 0));
    EXPECT_EQ(group[2], board->getDiamondAt(7, 1));
    EXPECT_TRUE(board->getListDestroy(board->getDiamondAt(7, 3)).empty());
}

TEST(PlayBoardFill, FixedPiecesOfNoKindLeaveTheirCellToTheFill) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(grid({"99 1500 0 0 . . . ."}));
    ASSERT_NE(board, nullptr);
    // One line is logged for 99 and one for 1500, since neither leads to a known piece.
    EXPECT_EQ(stage.driver.countLogLines("PlayBoardLayer::createCellWithSpecificItems"), 2u);
    EXPECT_EQ(boardLogLines(stage), 2u);
    ASSERT_NE(board->getDiamondAt(7, 0), nullptr);
    ASSERT_NE(board->getDiamondAt(7, 1), nullptr);
    EXPECT_LE(board->getDiamondAt(7, 0)->getDiamondType(), ITEM_SNAIL);
    // 1500 loses its piece but keeps its ground: the cell is still sick grass, and the piece put
    // there by the fill is infected like any other ordinary one.
    EXPECT_EQ(board->getCellType(7, 1), CELL_SICK_GRASS);
    EXPECT_TRUE(board->getDiamondAt(7, 1)->isSick());
}

TEST(PlayBoardFill, InitialItemsGoWhereTheyFitAndTheRestAreDropped) {
    SagaBoardStage stage;
    // One free cell: the first ant takes it, the second has nowhere to go.
    Buzzaria::LevelRecord record =
        sagatest::recordFromGrid(grid({"2 3 0 3 2 . . ."}), "ant 25 bee 25 firefly 25 snail 25");
    // Entry 0 counts pieces of kind 1, the ant. Two are asked for, but column 2 is the only cell
    // without a fixed piece.
    record.initItems[0] = 2;
    PlayBoardLayer* board = stage.build(LevelInfo::create(1, record));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getDiamondAt(7, 2)->getDiamondType(), ITEM_ANT);
    EXPECT_EQ(stage.driver.countLogLines("PlayBoardLayer::fillInitRandomItems"), 1u);
    EXPECT_EQ(boardLogLines(stage), 1u);
    // A count far beyond the board gives one line too.
    record.initItems[0] = 1000000;
    // One of the million ants is placed and 1000000 - 1 = 999999 remain, reported in a single
    // line. The log is cleared first because the earlier build left a line of its own.
    stage.driver.clearLog();
    ASSERT_NE(stage.build(LevelInfo::create(1, record)), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("no free cell for 999999 piece(s) of kind 1"), 1u);
    EXPECT_EQ(boardLogLines(stage), 1u);

    // A sick item refuses grass and a line; it finds the one cell left for it.
    record =
        sagatest::recordFromGrid(grid({"-2 4 4 0 0 -2 . ."}), "ant 25 bee 25 firefly 25 snail 25");
    record.initItems[29] = 1;  // a sick snail
    // Columns 0 and 5 are grass, and at column 3 the snail would complete 4 4 4, so only column 4
    // is left. Several seeds show that the search ends there whatever cell it tries first, and
    // without a log line.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        engine::RandomSource::gameplay().seed(seed);
        stage.driver.clearLog();
        board = stage.build(LevelInfo::create(1, record));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(boardLogLines(stage), 0u);
        const DiamondSprite* placed = board->getDiamondAt(7, 4);
        EXPECT_EQ(placed->getDiamondType(), ITEM_SNAIL) << seed;
        EXPECT_TRUE(placed->isSick()) << seed;
    }
}

TEST(PlayBoardFill, SpawnListWithoutEntriesGivesHealthyAntsLoggedOnce) {
    SagaBoardStage stage;
    Buzzaria::LevelRecord record = sagatest::recordFromGrid(grid({"0 . . . . . . ."}), "ant 100");
    // The record is made with a valid spawn text and emptied afterwards, so the board meets a list
    // in which no kind can be drawn.
    record.spawnPercents.fill(0);
    PlayBoardLayer* board = stage.build(LevelInfo::create(1, record));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getDiamondAt(7, 0)->getDiamondType(), ITEM_ANT);
    // These three draws come on top of the one that filled the cell, and the message still appears
    // once: it is logged per board, not per draw.
    for (int draw = 0; draw < 3; ++draw) {
        DiamondSprite* piece = board->getRandomDiamond();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getDiamondType(), ITEM_ANT);
        EXPECT_FALSE(piece->isSick());
    }
    EXPECT_EQ(stage.driver.countLogLines("PlayBoardLayer::getRandomDiamond"), 1u);
}

TEST(PlayBoardFill, RandomPiecesComeFromTheSpawnList) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(grid({"0 . . . . . . ."}), "sick_bee 50 spider 50");
    ASSERT_NE(board, nullptr);
    std::map<std::pair<int, bool>, int> seen;
    // At 50 percent each kind is expected about 100 times in 200 draws, with a spread near 7. More
    // than 60 therefore leaves ample room for chance but still fails on a wrong share.
    for (int draw = 0; draw < 200; ++draw) {
        DiamondSprite* piece = board->getRandomDiamond();
        ASSERT_NE(piece, nullptr);
        ++seen[{piece->getDiamondType(), piece->isSick()}];
    }
    // The size is checked before the lookups below, because operator[] would add a missing key and
    // hide the difference.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT((seen[{ITEM_BEE, true}]), 60);
    EXPECT_GT((seen[{ITEM_SPIDER, false}]), 60);
}

TEST(PlayBoardCreate, BrokenRecordsGiveNoBoard) {
    SagaBoardStage stage;
    Buzzaria::LevelRecord record = sagatest::recordFromGrid(grid({}), "ant 50 bee 50");
    // A grid of eight blank lines makes a valid record, but a board without a single cell is
    // refused and the reason logged.
    EXPECT_EQ(stage.build(LevelInfo::create(1, record)), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("has no cell"), 1u);
    EXPECT_EQ(stage.build(nullptr), nullptr);

    // The width is shared by later boards and has to be put back. The checks up to that point are
    // EXPECT, which go on after a failure, so the restoring line is reached.
    CommonConstant::CELL_WIDTH = 0;
    stage.driver.clearLog();
    EXPECT_EQ(stage.buildLevel(1), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("PlayBoardLayer::init: cell size"), 1u);
    CommonConstant::CELL_WIDTH = -3;
    EXPECT_EQ(stage.buildLevel(1), nullptr);
    CommonConstant::CELL_WIDTH = CELL;
    // A board can be built again at once, so the two refusals left nothing behind that blocks the
    // next build.
    EXPECT_NE(stage.buildLevel(1), nullptr);
}

TEST(PlayBoardCreate, ShortListsReadAsZero) {
    SagaBoardStage stage;
    LevelLists lists;
    // The list starts at the top left: its three entries are (7, 0), (7, 1) and (7, 2). The other
    // 61 read as 0, a plain cell with a random piece.
    lists.cellInfo = {-1, -1, 5};
    lists.percentSpawn = {25, 50, 75, 100};
    lists.initItemWithRandomPos = {};
    PlayBoardLayer* board = stage.build(LevelInfo::create(3, 0, 10, lists));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getCellType(7, 0), CELL_NONE);
    EXPECT_EQ(board->getDiamondAt(7, 2)->getDiamondType(), ITEM_SCORPION);
    // The missing entries are plain cells filled from the four kinds spawned.
    EXPECT_EQ(board->getCellType(0, 0), CELL_NORMAL);
    // (0, 7) is the last entry of the list and far beyond the three given, so a piece here shows
    // that the filling went on to the end.
    ASSERT_NE(board->getDiamondAt(0, 7), nullptr);
    EXPECT_LE(board->getDiamondAt(0, 7)->getDiamondType(), ITEM_SNAIL);
    // One line per short list names its length and the length wanted; 64 is the 8 by 8 board.
    EXPECT_EQ(stage.driver.countLogLines("cell list has 3 of 64"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("spawn list has 4 of 36"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("initial item list has 0 of 36"), 1u);
}

TEST(PlayBoardCells, CellPicturesAndTheSharedListFollowTheBoards) {
    SagaBoardStage stage;
    // A piece is a Sprite too, so pieces are sorted out by their own type, and the layer order
    // then separates cell pictures from other sprites of the board.
    const auto cellsOf = [](const PlayBoardLayer* board) {
        std::vector<engine::Sprite*> pictures;
        for (engine::Node* child : board->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && !dynamic_cast<DiamondSprite*>(sprite) &&
                child->getLocalZOrder() == PlayBoardLayer::CELL_PICTURE_Z_ORDER)
                pictures.push_back(sprite);
        return pictures;
    };
    PlayBoardLayer* board = stage.buildGrid(grid({"-2 -3 -7 0 . . . ."}));
    ASSERT_NE(board, nullptr);
    const std::vector<engine::Sprite*> pictures = cellsOf(board);
    // Three special cells give three pictures; the plain cell in column 3 has none.
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(CommonConstant::listStaticsCells.size(), 3u);
    for (std::size_t column = 0; column < pictures.size(); ++column) {
        EXPECT_FLOAT_EQ(pictures[column]->getBoundingBox().size.width, CELL);
        EXPECT_EQ(pictures[column]->getPosition(),
                  board->getDiamondPos(7, static_cast<int>(column)));
    }
    // Grass shows its picture; water and sick grass hide it under a looping skeleton.
    EXPECT_TRUE(pictures[0]->isVisible());
    EXPECT_FALSE(pictures[1]->isVisible());
    EXPECT_FALSE(pictures[2]->isVisible());
    int skeletons = 0;
    for (engine::Node* child : board->getChildren()) {
        auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child);
        // Other skeletons may hang on the board, so only those in the layer of the cell pictures
        // are counted.
        if (!skeleton || child->getLocalZOrder() != PlayBoardLayer::CELL_PICTURE_Z_ORDER) continue;
        ++skeletons;
        ASSERT_NE(skeleton->getCurrent(0), nullptr);
        // A skeleton stands on the lower edge of its cell, half a cell below the centre. Column 1
        // serves for both because cells of one row share their height.
        EXPECT_EQ(skeleton->getPosition().y, board->getDiamondPos(7, 1).y - CELL / 2);
    }
    EXPECT_EQ(skeletons, 2);

    // A second board does not keep the first one's pictures in the shared list.
    board = stage.buildGrid(grid({"-2 0 0 . . . . ."}));
    ASSERT_NE(board, nullptr);
    stage.step();
    // One grass picture is left. Had the first board's entries stayed, the list would hold 3 + 1 =
    // 4.
    EXPECT_EQ(CommonConstant::listStaticsCells.size(), 1u);
    stage.board->removeFromParent();
    // The stage's pointer is cleared along with the removal, so it does not go on naming a board
    // that has left the scene.
    stage.board = nullptr;
    stage.step();
    EXPECT_EQ(CommonConstant::listStaticsCells.size(), 0u);
}

TEST(PlayBoardCells, MissingPicturesAreLoggedOnceAndTheBoardGoesOn) {
    sagatest::AssetOptions options;
    options.missingFrames = {"cell_grass.png", "Tile_1_large_line.png"};
    options.missingStems = {"cell_water"};
    SagaBoardStage stage(1, options);
    PlayBoardLayer* board = stage.buildGrid(grid({"-2 -2 -3 0 . . . .", "-2 -2 -3 0 . . . ."}));
    ASSERT_NE(board, nullptr);
    // Four grass cells lack the same frame and still give one line, as do the two water cells
    // without their skeleton.
    EXPECT_EQ(stage.driver.countLogLines("cell_grass.png"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("Tile_1_large_line.png"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("cell_water_spine"), 1u);
    EXPECT_NE(board->getDiamondAt(7, 0), nullptr);
    // The water pictures only.
    EXPECT_EQ(CommonConstant::listStaticsCells.size(), 2u);
}

TEST(PlayBoardBackground, BakedIntoTwoTargetsThenCachedAndClippedOnTheNextFrame) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildLevel(12);
    ASSERT_NE(board, nullptr);
    engine::RenderTexture* background = board->getBackgroundTexture();
    engine::RenderTexture* lines = board->getBackgroundLineTexture();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(background->getParent(), board);
    EXPECT_EQ(background->getLocalZOrder(), PlayBoardLayer::BACKGROUND_Z_ORDER);
    EXPECT_EQ(lines->getLocalZOrder(), PlayBoardLayer::BACKGROUND_LINE_Z_ORDER);
    EXPECT_EQ(background->getSprite()->getOpacity(), PlayBoardLayer::BACKGROUND_OPACITY);
    EXPECT_EQ(background->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    // The clip is not part of the build; it appears after the step below. Code that needs it must
    // allow for null in the first frame.
    EXPECT_EQ(board->getBoardClip(), nullptr);

    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // The entry is dropped before the step, so finding it again afterwards shows that the step
    // stored it and not some earlier board.
    cache->removeTextureForKey(PlayBoardLayer::GAME_BACKGROUND_KEY);
    stage.step();
    engine::ClippingNode* clip = board->getBoardClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), board);
    EXPECT_EQ(clip->getLocalZOrder(), PlayBoardLayer::BOARD_CLIP_Z_ORDER);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);
    EXPECT_NE(cache->getTextureForKey(PlayBoardLayer::GAME_BACKGROUND_KEY), nullptr);
    EXPECT_NE(cache->getTextureForKey(PlayBoardLayer::GAME_BACKGROUND_LINE_KEY), nullptr);
    // The stencil covers the board and the squares' overhang (2 units of the test art).
    const engine::Rect stencil = clip->getStencil()->getBoundingBox();
    const engine::Rect rect = board->getPlayRect();
    EXPECT_FLOAT_EQ(stencil.size.width, rect.size.width + 2 * 2);
    EXPECT_FLOAT_EQ(stencil.getMidX(), rect.getMidX());
    EXPECT_FLOAT_EQ(stencil.getMidY(), rect.getMidY());
}

TEST(PlayBoardStage, TheRecordingSceneDestroysCountsAndSpendsMoves) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(grid({"1 2s 3 4 . . . ."}),
                                            "ant 25 bee 25 firefly 25 snail 25", 5, "ant 1 bee 1");
    ASSERT_NE(board, nullptr);
    // Both pointers are taken before the removal, because the ports put other pieces into these
    // cells afterwards and a later lookup would return those.
    DiamondSprite* ant = board->getDiamondAt(7, 0);
    DiamondSprite* sickBee = board->getDiamondAt(7, 1);
    stage.delegate.showGetScoreWhenDestroyDiamond({0, 0}, nullptr, {ant, sickBee}, false);
    // The scan-line effect takes its second, then the board takes the pieces off (and its
    // ports send new ones).
    const double taken = stage.runUntil([&] { return sickBee->getParent() != board; });
    EXPECT_NEAR(taken, DiamondSprite::SCAN_LINE_DURATION, 0.05);
    EXPECT_EQ(ant->getParent(), nullptr);
    EXPECT_NE(board->getDiamondAt(7, 0), ant);
    EXPECT_NE(board->getDiamondAt(7, 1), sickBee);
    EXPECT_EQ(stage.delegate.count("countDiamondDestroyed"), 2u);
    EXPECT_TRUE(stage.delegate.reportedTwice.empty());
    EXPECT_EQ(stage.delegate.countedByKind[ITEM_ANT], 1);
    // The sick bee was removed and reported like the ant, but it does not count towards the bee
    // goal. With goals of one ant and one bee the level is therefore not passed yet.
    EXPECT_EQ(stage.delegate.countedByKind[ITEM_BEE], 0);
    EXPECT_FALSE(stage.delegate.isPassedLevel());
    // A piece finished again is not reported again by the board; the scene would flag it.
    board->finishDestroyEffect(ant);
    EXPECT_EQ(stage.delegate.count("countDiamondDestroyed"), 2u);
    // Telling the delegate directly skips the board's own guard, which shows that the recorder
    // does notice a second report. Without this the empty lists checked elsewhere would prove
    // little.
    stage.delegate.countDiamondDestroyed(ant);
    EXPECT_EQ(stage.delegate.reportedTwice.size(), 1u);

    stage.delegate.usingAnMove();
    EXPECT_EQ(stage.info->getTotalMove(), 4);
    // The missing bee is entered by hand, which meets both goals, 1 of 1 each, and the level
    // counts as passed.
    stage.delegate.countedByKind[ITEM_BEE] = 1;
    EXPECT_TRUE(stage.delegate.isPassedLevel());
}

TEST(PlayBoardStage, PiecesCallBackIntoTheirBoard) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildGrid(grid({"1 2 3 4 . . . ."}));
    ASSERT_NE(board, nullptr);
    DiamondSprite* ant = board->getDiamondAt(7, 0);
    DiamondSprite* bee = board->getDiamondAt(7, 1);
    // A drop ends in finishDropDiamondToACell, a swap there and back in finishSwap: both
    // leave the piece at rest.
    ant->dropToACell(0.2f, 3, board->getDiamondPos(7, 0), board);
    EXPECT_TRUE(ant->isDropping());
    EXPECT_NEAR(stage.runUntil([&] { return ant->isNormal(); }), 0.2, 0.05);
    bee->swapAndBack(0.2f, board->getDiamondPos(7, 2), board);
    EXPECT_TRUE(bee->isSwapping());
    // The time given is for one way, so there and back takes 0.2 + 0.2 = 0.4 seconds.
    EXPECT_NEAR(stage.runUntil([&] { return bee->isNormal(); }), 0.4, 0.05);
    // The bee ends in its own column 1, not in column 2 where it turned round.
    EXPECT_EQ(bee->getPosition(), board->getDiamondPos(7, 1));
}

TEST(PlayBoardStage, GridsReadBackInTheLevelSourceCodes) {
    SagaBoardStage stage;
    const std::vector<std::string> rows =
        grid({"1 101 -6 211 . . 1011 26s", "403 503 -5 0 . . . ."});
    PlayBoardLayer* board = stage.buildGrid(rows);
    ASSERT_NE(board, nullptr);
    const std::vector<std::string> back = stage.grid();
    const std::vector<std::string> top = tokens(back[0]);
    const std::vector<std::string> second = tokens(back[1]);
    ASSERT_EQ(top.size(), 8u);
    EXPECT_EQ(top[0], "1");
    EXPECT_EQ(top[1], "101");
    // A random piece under the net of a plain cell: 100 + its kind.
    EXPECT_EQ(top[2].size(), 3u);
    // -6 asks for a random kind, so only the leading 1 of the code is known in advance; the two
    // digits after it depend on the draw.
    EXPECT_EQ(top[2][0], '1');
    EXPECT_EQ(top[3], "211");
    EXPECT_EQ(top[4], ".");
    EXPECT_EQ(top[6], "1011");
    EXPECT_EQ(top[7], "26s");
    EXPECT_EQ(second[0], "403");
    EXPECT_EQ(second[1], "503");
    // -5 works like -6 but on the ground of the neighbouring 503, so it reads back as 500 plus the
    // kind drawn.
    EXPECT_EQ(second[2][0], '5');
    EXPECT_EQ(back[2], ". . . . . . . .");
    EXPECT_TRUE(board->getDiamondAt(7, 2)->isHaveNet());
    EXPECT_TRUE(board->getDiamondAt(6, 2)->isHaveNet());
}

TEST(PlayBoardInput, TouchesAreClaimedOnlyInsideThePlayRect) {
    SagaBoardStage stage;
    PlayBoardLayer* board = stage.buildLevel(1);
    ASSERT_NE(board, nullptr);
    // A listener behind the board sees only the touches the board does not claim.
    int behind = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        // Returning true claims the touch, but this runs only when the board has let the touch
        // through, which makes the counter a measure of what the board did not claim.
        ++behind;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, stage.view);
    const engine::Rect rect = board->getPlayRect();
    stage.driver.tap(board->convertToWorldSpace({rect.getMidX(), rect.getMidY()}));
    EXPECT_EQ(stage.delegate.count("userTouchOnPlay"), 1u);
    EXPECT_EQ(behind, 0);
    stage.driver.tap(board->convertToWorldSpace({rect.getMinX() - 2, rect.getMidY()}));
    // A tap two units left of the rectangle is still reported to the delegate, so the count rises
    // to 2, but it is not claimed and reaches the listener behind.
    EXPECT_EQ(stage.delegate.count("userTouchOnPlay"), 2u);
    EXPECT_EQ(behind, 1);
}

TEST(PlayBoardBackground, TilesAreCentredOnTheCornersOfTheCells) {
    SagaBoardStage stage(1, {}, true);
    engine::testing::RecordingRenderer* renderer = stage.renderer;
    // One lone cell: its grey square, then at each of its four corners a single-cell tile, its
    // large picture and, in the second target, its line.
    PlayBoardLayer* board = stage.buildGrid(grid({". . . . . . . .", ". . 0 . . . . ."}));
    ASSERT_NE(board, nullptr);
    struct Quad {
        engine::Vec2 centre;
        bool flipX, flipY;
    };
    std::vector<Quad> quads;
    for (const engine::testing::RecordedDraw& draw : renderer->draws) {
        // Quads of the bake: bottom-left, bottom-right, top-right, top-left; v = 0 is the top
        // row of the picture.
        for (std::size_t v = 0; v + 3 < draw.vertices.size(); v += 4) {
            // The centre is the mean of two opposite corners. A picture is mirrored sideways when
            // u falls from left to right, and upside down when v is smaller at the bottom than at
            // the top, since v = 0 is the picture's top row.
            const engine::Vertex* q = &draw.vertices[v];
            quads.push_back(
                {{(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2}, q[0].u > q[1].u, q[0].v < q[3].v});
        }
    }
    // The lone cell is in the second line of the grid, which is row 6, at column 2.
    const engine::Vec2 cell = board->getDiamondPos(6, 2);
    const auto at = [&](engine::Vec2 point) {
        std::vector<Quad> found;
        // Positions come out of float sums, so centres are compared with a small tolerance instead
        // of exactly.
        for (const Quad& quad : quads)
            if (std::abs(quad.centre.x - point.x) < 0.01f &&
                std::abs(quad.centre.y - point.y) < 0.01f)
                found.push_back(quad);
        return found;
    };
    // The piece itself is drawn in the frames that follow, not in the bake.
    EXPECT_EQ(quads.size(), 1u + 4 * 3) << "quads drawn into the two targets";
    EXPECT_EQ(at(cell).size(), 1u);
    // The unmirrored tile 1 has its cell upper-left of the corner.
    struct Corner {
        float dx, dy;
        bool flipX, flipY;
    };
    // The offset leads from the cell to its corner. At the lower right corner the cell lies upper
    // left, as in the unmirrored tile; at the lower left one it lies upper right and needs flipX,
    // at the upper right one flipY, and at the upper left one both.
    for (const Corner& corner :
         {Corner{CELL / 2, -CELL / 2, false, false}, Corner{-CELL / 2, -CELL / 2, true, false},
          Corner{CELL / 2, CELL / 2, false, true}, Corner{-CELL / 2, CELL / 2, true, true}}) {
        const std::vector<Quad> tiles = at({cell.x + corner.dx, cell.y + corner.dy});
        // The three quads on a corner are the tile, its large picture and its line. They have to
        // share one mirroring, or the line would not follow the edge of the tile.
        EXPECT_EQ(tiles.size(), 3u) << corner.dx << "," << corner.dy;
        for (const Quad& tile : tiles) {
            EXPECT_EQ(tile.flipX, corner.flipX) << corner.dx << "," << corner.dy;
            EXPECT_EQ(tile.flipY, corner.flipY) << corner.dx << "," << corner.dy;
        }
    }
}

}  // namespace
