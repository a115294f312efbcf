/*
 * Checks that the level text format parses into the records the game is built with. One test reads
 * levels.txt from the source tree and compares it field by field with the built-in tables, so
 * editing one without the other fails. The rest work on ONE_LEVEL, a small source in which each
 * value can be followed by eye. It is first parsed as it stands, then copied and damaged in one
 * place at a time to see which message comes back. The last test covers the lookups between names
 * and list positions.
 */
#include "saga/board/level_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "saga/board/diamond_type.h"

namespace {

using namespace Buzzaria;

// Reads in binary mode so line endings reach the parser unchanged. A file that cannot be opened
// gives an empty string, not an exception, so callers have to check for that.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Built from the path of this source file, so the data is found in the source tree and not next to
// the test binary.
const std::filesystem::path SAGA_BOARD =
    std::filesystem::path(__FILE__).parent_path() / "../../../saga/board";

const char* const ONE_LEVEL = R"(energy 1 2 3 4 5 6 7
chapter 1 levels 1-1
level 1
type 2
moves 9
target snail 4 spider 6
target lotus 1
spawn spider 10 ant 30 sick_ant 20 bee 40   # any order
stars 50 90 130
booster racket wand
board
  . . . . . . . .
  . 1 2 -6 0 . . .
  . . . . . . . .
  . . . . . . . .
  . . . . 11 . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . 1011
)";

TEST(LevelSource, TheCompiledTablesAreTheSource) {
    const std::string text = readText(SAGA_BOARD / "levels.txt");
    ASSERT_FALSE(text.empty());
    const LevelSource source = LevelSource::parse(text, "levels.txt");
    ASSERT_EQ(source.error, "");
    const std::span<const LevelRecord> built = builtInLevelRecords();
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(source.levels.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const LevelRecord& a = source.levels[i].record;
        const LevelRecord& b = built[i];
        EXPECT_EQ(a.playType, b.playType);
        EXPECT_EQ(a.totalMove, b.totalMove);
        EXPECT_EQ(a.targets, b.targets);
        EXPECT_EQ(a.spawnPercents, b.spawnPercents);
        EXPECT_EQ(a.cells, b.cells);
        EXPECT_EQ(a.initItems, b.initItems);
        EXPECT_EQ(a.supportItems, b.supportItems);
        EXPECT_EQ(a.supportItemEnergies, b.supportItemEnergies);
        EXPECT_EQ(a.starPercents, b.starPercents);
    }
    ASSERT_EQ(source.chapters.size(), builtInLevelChapters().size());
}

TEST(LevelSource, ReadsEveryStatement) {
    const LevelSource source = LevelSource::parse(ONE_LEVEL, "one.txt");
    ASSERT_EQ(source.error, "");
    ASSERT_EQ(source.levels.size(), 1u);
    ASSERT_EQ(source.chapters.size(), 1u);
    EXPECT_EQ(source.chapters[0].lastLevel, 1);
    const LevelRecord& r = source.levels[0].record;
    EXPECT_EQ(source.levels[0].line, 3);
    EXPECT_EQ(r.playType, 2);
    EXPECT_EQ(r.totalMove, 9);
    EXPECT_EQ(r.targets[ITEM_SNAIL - 1], 4);
    EXPECT_EQ(r.targets[ITEM_SPIDER - 1], 6);
    EXPECT_EQ(r.targets[ITEM_LOTUS - 1], 1);
    // Shares add up in position order: ant, bee, spider, sick ant.
    std::array<int, 36> spawn{};
    // Ant 30, then bee 30 + 40 = 70, spider 70 + 10 = 80 and sick ant 80 + 20 = 100. Positions
    // without a share stay 0.
    spawn[0] = 30, spawn[1] = 70, spawn[25] = 80, spawn[26] = 100;
    EXPECT_EQ(r.spawnPercents, spawn);
    EXPECT_EQ(r.starPercents, (std::array<int, 3>{50, 90, 130}));
    EXPECT_EQ(r.supportItems, (std::array<int, 7>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(r.supportItemEnergies, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
    // Cells are stored row by row from the top, eight to a row: second row, second column is 8 + 1
    // = 9, and the 11 in the fifth row is 4 * 8 + 4 = 36. A '.' is stored as -1.
    EXPECT_EQ(r.cells[9], 1);
    EXPECT_EQ(r.cells[11], -6);
    EXPECT_EQ(r.cells[12], 0);
    EXPECT_EQ(r.cells[36], 11);
    EXPECT_EQ(r.cells[63], 1011);
    EXPECT_EQ(r.cells[0], -1);
}

struct SourceFault {
    const char* name;
    std::string from, to;  // replaced in ONE_LEVEL
    const char* error;
};

// Only the first match of 'from' is replaced, so it must hit the intended statement. "level 1"
// does, since the chapter line above it reads "levels 1-1".
const SourceFault SOURCE_FAULTS[] = {
    {"an unknown piece", "target lotus 1", "target lotos 1", "one.txt:7: unknown piece 'lotos'"},
    {"a count that is not a number", "moves 9", "moves nine", "one.txt:5: not a number: 'nine'"},
    {"a short board row", "  . 1 2 -6 0 . . .", "  . 1 2 -6 0 . .",
     "one.txt:13: a board row holds 8 cells, this one 7"},
    {"a bad cell code", "  . . . . 11 . . .", "  . . . . L . . .",
     "one.txt:16: not a cell code: 'L'"},
    {"a missing move limit", "moves 9\n", "", "level 1 has no 'moves'"},
    {"a spawn given twice", "stars 50", "spawn ant 100\nstars 50", "'spawn' given twice"},
    {"a target given twice", "target lotus 1", "target snail 1", "piece 'snail' given twice"},
    {"an unknown booster", "booster racket wand", "booster racket broom",
     "unknown booster 'broom'"},
    {"an unknown statement", "type 2", "kind 2", "one.txt:4: unknown statement 'kind'"},
    {"a statement outside a level", "chapter 1 levels 1-1", "moves 3",
     "one.txt:2: 'moves' belongs inside a level"},
    {"a bad chapter", "chapter 1 levels 1-1", "chapter 1 levels 3-1", "a chapter reads"},
    {"a level that is not the first", "level 1", "level 2", "level 1 is missing"},
    {"a board cut short", "  . . . . . . . 1011\n", "", "the board needs 8 rows"},
};

TEST(LevelSource, FaultsNameTheirLine) {
    for (const SourceFault& fault : SOURCE_FAULTS) {
        SCOPED_TRACE(fault.name);
        std::string text = ONE_LEVEL;
        const std::size_t at = text.find(fault.from);
        // Fails here if ONE_LEVEL was edited and no longer holds the text; replace() would throw
        // on npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, fault.from.size(), fault.to);
        const LevelSource source = LevelSource::parse(text, "one.txt");
        EXPECT_NE(source.error.find(fault.error), std::string::npos) << source.error;
        // A failed parse hands out no levels at all, not even those read before the error.
        EXPECT_TRUE(source.levels.empty());
    }
}

TEST(LevelSource, ALevelGivenTwiceIsAFault) {
    std::string text = ONE_LEVEL;
    const std::size_t level = text.find("level 1\n");
    // Appends everything from the level statement to the end, so the energy and chapter lines are
    // not repeated and the second level 1 is the only thing wrong.
    text += text.substr(level);
    const LevelSource source = LevelSource::parse(text, "two.txt");
    EXPECT_NE(source.error.find("level 1 given twice"), std::string::npos) << source.error;
}

TEST(LevelSource, NamesOfSpawnPositionsAndBoosters) {
    EXPECT_EQ(spawnPositionName(0), "ant");
    EXPECT_EQ(spawnPositionName(25), "spider");
    EXPECT_EQ(spawnPositionName(34), "sick_honey_drop");
    EXPECT_EQ(spawnPositionName(35), "sick_spider");
    EXPECT_EQ(spawnPositionName(36), "");
    // Each position must have its own name, or the way back would land on another position.
    for (int p = 0; p < 36; ++p) EXPECT_EQ(spawnPositionFromName(spawnPositionName(p)), p);
    EXPECT_EQ(spawnPositionFromName("sick_lotus"), std::nullopt);
    EXPECT_EQ(supportItemName(4), "increase_move");
    EXPECT_EQ(supportItemFromName("medicine"), 5);
    EXPECT_EQ(supportItemName(7), "");
}

}  // namespace
