/*
 * Runs the level and map rules first over the built-in data, which must break none, and then over
 * damaged copies, where a particular violation has to turn up. The damage is kept in tables that
 * pair a small change with part of the expected message, and one loop per table applies them.
 * Messages are searched as substrings across the whole violation list, so a change may break
 * further rules without failing the test. Each case works on a fresh copy, which keeps the shared
 * built-in tables intact and the cases independent of each other.
 */
#include "saga/board/level_validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "saga/board/cell_info.h"
#include "saga/board/diamond_type.h"
#include "saga/board/map_item_type.h"

namespace {

using namespace Buzzaria;

// Puts each violation on its own indented line for failure output; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// Matches part of a line, so the tables need only the distinctive piece of a message and not its
// full wording.
bool mentions(const std::vector<std::string>& violations, const std::string& text) {
    for (const std::string& v : violations) {
        if (v.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelValidator, BuiltInLevelsAndMapBreakNoRule) {
    const DataCheck check = LevelValidator::checkBuiltInData();
    ASSERT_EQ(check.levels.size(), 127u);
    // Uses EXPECT inside the loop so one run reports every level that breaks a rule, not just the
    // first.
    for (const LevelCheck& level : check.levels) {
        EXPECT_TRUE(level.violations.empty())
            << "level " << level.level << joined(level.violations);
        EXPECT_FALSE(level.summary.empty());
    }
    EXPECT_TRUE(check.setViolations.empty()) << joined(check.setViolations);
    EXPECT_TRUE(check.mapViolations.empty()) << joined(check.mapViolations);
    EXPECT_EQ(check.violationCount(), 0);
}

void setCell(LevelRecord& r, int row, int column, int value) {
    r.cells[static_cast<std::size_t>(cellListEntry(row, column))] = value;
}

// Replaces the board with 8 rows of 8 characters, top row first: '.' no cell, 'o' a plain cell,
// 'C' a honey comb, '1' to '6' fixed insects.
void drawBoard(LevelRecord& r, const char* grid) {
    // The adjacent literals at the call sites join into one string without separators, so a grid
    // must supply CELL_LIST_SIZE characters; a shorter one would be read past its end. Digits
    // become their own value, '3' giving 3, and a plain cell becomes 0, which leaves its piece to
    // the random fill.
    for (int e = 0; e < CELL_LIST_SIZE; ++e) {
        const char ch = grid[e];
        r.cells[static_cast<std::size_t>(e)] = ch == '.'   ? -1
                                               : ch == 'o' ? 0
                                               : ch == 'C' ? ITEM_HONEY_COMB
                                                           : ch - '0';
    }
}

// The level number matters as much as the change, because some rules depend on it: play type 2 is
// right for level 2 and wrong for level 40.
struct LevelFault {
    const char* name;
    int level;
    std::function<void(LevelRecord&)> breakIt;
    const char* expected;
};

const LevelFault LEVEL_FAULTS[] = {
    {"play type of a tutorial level", 2, [](LevelRecord& r) { r.playType = 0; },
     "play type 0, expected 2"},
    {"play type of a normal level", 40, [](LevelRecord& r) { r.playType = 2; },
     "play type 2, expected 0"},
    {"too few moves", 40, [](LevelRecord& r) { r.totalMove = 2; }, "outside 3..33"},
    {"too many moves", 40, [](LevelRecord& r) { r.totalMove = 34; }, "outside 3..33"},
    {"a first-twenty move limit", 7, [](LevelRecord& r) { r.totalMove = 14; }, "this level has 13"},
    {"no target", 40, [](LevelRecord& r) { r.targets.fill(0); }, "0 targets"},
    {"six targets", 40,
     [](LevelRecord& r) {
         // Fills the first six target entries, whatever the level had there, so at least six are
         // non-zero.
         for (int i = 0; i < 6; ++i) r.targets[static_cast<std::size_t>(i)] = 5;
     },
     "6 targets"},
    {"a hyper cube target", 40, [](LevelRecord& r) { r.targets[ITEM_MAGIC - 1] = 3; },
     "magic cannot be a target"},
    {"spawn not rising", 40,
     [](LevelRecord& r) {
         // Spawn entries are running totals. Here the second total, 40, lies below the first, 50,
         // while the list still ends at 100, so the order is what is wrong.
         r.spawnPercents.fill(0);
         r.spawnPercents[0] = 50;
         r.spawnPercents[1] = 40;
         r.spawnPercents[3] = 100;
     },
     "does not rise"},
    {"spawn short of 100", 40,
     [](LevelRecord& r) {
         // The totals rise properly but stop at 90, which leaves the draws 90 to 99 without an
         // entry.
         r.spawnPercents.fill(0);
         r.spawnPercents[0] = 30;
         r.spawnPercents[1] = 60;
         r.spawnPercents[3] = 90;
     },
     "last spawn entry 90"},
    {"two kinds only", 40,
     [](LevelRecord& r) {
         // Two non-zero entries that split the draws in half: the list rises and ends at 100, so
         // only the number of kinds is left to object to.
         r.spawnPercents.fill(0);
         r.spawnPercents[3] = 50;
         r.spawnPercents[30] = 100;
     },
     "spawns 2 kinds"},
    {"spawning lotus", 40,
     [](LevelRecord& r) {
         // Position 10 stands for the lotus and gets the last ten draws, 90 to 99. The other
         // entries keep the list rising to 100 with enough kinds.
         r.spawnPercents.fill(0);
         r.spawnPercents[0] = 30;
         r.spawnPercents[1] = 60;
         r.spawnPercents[3] = 90;
         r.spawnPercents[10] = 100;
     },
     "lotus cannot be spawned"},
    {"too few cells", 40,
     [](LevelRecord& r) {
         // Three rows of four and one of three make 15 cells.
         drawBoard(r,
                   "........"
                   "........"
                   "..oooo.."
                   "..oooo.."
                   "..oooo.."
                   "...ooo.."
                   "........"
                   "........");
     },
     "15 cells"},
    {"a cell code no level uses", 40, [](LevelRecord& r) { r.cells[20] = 7; }, "cell code 7"},
    {"initial random items", 40, [](LevelRecord& r) { r.initItems[35] = 1; },
     "initial random items"},
    {"a booster out of place", 40, [](LevelRecord& r) { r.supportItems[2] = 1; }, "hands out wand"},
    {"a booster missing", 6, [](LevelRecord& r) { r.supportItems[1] = 0; }, "must hand out racket"},
    {"a wrong energy", 40, [](LevelRecord& r) { r.supportItemEnergies[5] = 1400; },
     "energy of medicine is 1400"},
    {"default stars on a normal level", 40,
     [](LevelRecord& r) {
         // Zeros ask for the default stars, which level 40 may not use; the next case is the
         // reverse, own values on level 32, which has to keep the zeros.
         r.starPercents = {0, 0, 0};
     },
     "must all be given"},
    {"own stars on a default-star level", 32,
     [](LevelRecord& r) {
         r.starPercents = {100, 150, 200};
     },
     "must all be 0"},
    {"falling stars", 40,
     [](LevelRecord& r) {
         r.starPercents = {100, 200, 150};
     },
     "must rise"},
    {"a first star beyond a pass", 40,
     [](LevelRecord& r) {
         // The values rise, so the order rule is content and the message has to come from the
         // limit on the first star.
         r.starPercents = {120, 150, 200};
     },
     "first star"},
    {"a queen nothing can make", 40, [](LevelRecord& r) { r.targets[ITEM_BEE_QUEEN - 1] = 1; },
     "target bee_queen 1 cannot be reached"},
    {"more lotus wanted than placed", 13, [](LevelRecord& r) { r.targets[ITEM_LOTUS - 1] = 3; },
     "only 2 lotus"},
    {"a kind that never comes", 40, [](LevelRecord& r) { r.targets[ITEM_SCORPION - 1] = 10; },
     "target scorpion 10 cannot be reached"},
    {"a cell under a hole", 40,
     [](LevelRecord& r) {
         // The empty row cuts the lower block off from the row above it. Reported cells are (row,
         // column) with row 0 at the bottom, so (2, 2) is the left end of the lowest row drawn
         // with cells.
         drawBoard(r,
                   "........"
                   ".oooooo."
                   "........"
                   ".oooooo."
                   "..oooo.."
                   "..oooo.."
                   "........"
                   "........");
     },
     "cells no new piece can reach: (2, 2)"},
    {"honey combs walling off a corner", 40,
     [](LevelRecord& r) {
         // (2, 2) has one comb directly above it, the other diagonally above to the right, and no
         // cell on its left. Its right neighbour (2, 3) still has an open cell diagonally above
         // it.
         drawBoard(r,
                   "........"
                   "........"
                   "..oooo.."
                   "..oooo.."
                   "..CCoo.."
                   "..oooo.."
                   "........"
                   "........");
     },
     "cells no new piece can reach: (2, 2)"},
    {"a ready-made line", 40,
     [](LevelRecord& r) {
         // Three equal fixed insects side by side, so the line exists before the player moves.
         setCell(r, 0, 0, 1);
         setCell(r, 0, 1, 1);
         setCell(r, 0, 2, 1);
     },
     "already form a line"},
    {"a fill with no piece left", 40,
     [](LevelRecord& r) {
         // Only ant, bee and firefly can come, with shares of 34, 33 and 33. At (2, 2) each of
         // them would complete a line of three with the two fixed insects next to it, so no kind
         // is left to place.
         r.spawnPercents.fill(0);
         r.spawnPercents[0] = 34;
         r.spawnPercents[1] = 67;
         r.spawnPercents[2] = 100;
         // Ants above, bees to the right and fireflies below (2, 2).
         drawBoard(r,
                   "........"
                   "........"
                   "..oooo.."
                   "..1ooo.."
                   "..1ooo.."
                   "ooo22o.."
                   "..3....."
                   "..3.....");
     },
     "the random fill can find no piece for (2, 2)"},
    {"a broken tutorial move", 4, [](LevelRecord& r) { setCell(r, 6, 3, ITEM_SNAIL); },
     "tutorial move"},
    {"a tutorial cell left to chance", 1, [](LevelRecord& r) { setCell(r, 5, 5, 0); },
     "tutorial cell (5, 5)"},
};

TEST(LevelValidator, EachRuleCatchesItsFault) {
    for (const LevelFault& fault : LEVEL_FAULTS) {
        SCOPED_TRACE(fault.name);
        LevelRecord record = *builtInLevelRecord(fault.level);
        // The untouched record must pass first. Otherwise the message searched for below might
        // have been there before the change.
        ASSERT_TRUE(LevelValidator::checkLevel(fault.level, record).violations.empty());
        fault.breakIt(record);
        const LevelCheck check = LevelValidator::checkLevel(fault.level, record);
        EXPECT_TRUE(mentions(check.violations, fault.expected))
            << "expected '" << fault.expected << "' in" << joined(check.violations);
    }
}

TEST(LevelValidator, BoardsWithoutAnyMoveAreFound) {
    // Alternating stripes: no swap lines up three.
    LevelRecord record = *builtInLevelRecord(40);
    // No cell is drawn as 'o', so nothing is left to chance and all 32 starting boards come out
    // the same.
    drawBoard(record,
              "........"
              "........"
              "..3434.."
              "..1212.."
              "..3434.."
              "..1212.."
              "........"
              "........");
    const LevelCheck check = LevelValidator::checkLevel(40, record);
    EXPECT_TRUE(mentions(check.violations, "32 of 32 starting boards have no move"))
        << joined(check.violations);
}

TEST(LevelValidator, LevelSetNeedsAllLevelsInFiveChapters) {
    const std::span<const LevelRecord> levels = builtInLevelRecords();
    const std::span<const LevelChapter> chapters = builtInLevelChapters();
    EXPECT_TRUE(LevelValidator::checkLevelSet(levels, chapters).empty());
    EXPECT_TRUE(mentions(LevelValidator::checkLevelSet(levels.first(126), chapters),
                         "126 levels, expected 127"));
    std::vector<LevelChapter> gap(chapters.begin(), chapters.end());
    // Moving the start of the third chapter up by one leaves a level between it and the second
    // that belongs to no chapter.
    gap[2].firstLevel += 1;
    EXPECT_TRUE(mentions(LevelValidator::checkLevelSet(levels, gap), "does not follow on"));
    EXPECT_TRUE(mentions(LevelValidator::checkLevelSet(levels, chapters.first(4)),
                         "five and cover levels 1 to 127"));
}

// Takes both lists because a change may concern either one. The anonymous namespace keeps this
// type apart from the MapFault of the map source tests, which has other fields.
struct MapFault {
    const char* name;
    std::function<void(std::vector<MapItemInfo>& planets, std::vector<MapItemInfo>& items)> breakIt;
    const char* expected;
};

// Returns a reference into the given vector, so assigning through it changes the list under test;
// it is valid only until the vector reallocates. A level without a node throws, which fails the
// test instead of changing some other item.
MapItemInfo& node(std::vector<MapItemInfo>& items, int level) {
    for (MapItemInfo& item : items) {
        if (item.kind == MAP_ITEM_NODE && item.level == level) return item;
    }
    throw std::logic_error("no node");
}

// The items start with 127 nodes, so index 127 is the first dot, 127 + 98 the first pink one and
// 127 + 238 the first barrier. Messages count from one, hence p[3] is planet 4 and i[127] is map
// item 128. Node 60 is moved the same way in two cases because that single change has to be
// reported by two separate rules.
const MapFault MAP_FAULTS[] = {
    {"a planet moved", [](auto& p, auto&) { p[3].x += 1; }, "planet 4 must be planet_2_2"},
    {"a planet missing", [](auto& p, auto&) { p.pop_back(); }, "13 planets"},
    {"an item missing", [](auto&, auto& i) { i.pop_back(); }, "447 map items"},
    {"dots out of order", [](auto&, auto& i) { std::swap(i[127], i[127 + 98]); },
     "map item 128 is small_node_pink"},
    {"a blue dot drawn low", [](auto&, auto& i) { i[127 + 98 + 54].zOrder = 0; },
     "must have z-order 1"},
    {"a node off its planet", [](auto&, auto& i) { node(i, 50).x = 730; },
     "node 50 hangs over the edge of planet_2"},
    {"a node on a planet's border", [](auto&, auto& i) { node(i, 18).y = 640; },
     "node 18 hangs over the edge of planet_1_2"},
    {"a node in the void", [](auto&, auto& i) { node(i, 60).x = -200; },
     "node 60 stands on no planet"},
    {"a node outside the map", [](auto&, auto& i) { node(i, 60).x = -200; },
     "lies outside the map"},
    {"node 2 moved", [](auto&, auto& i) { node(i, 2).y += 5; }, "node 2 must stand at (656, 73)"},
    {"nodes out of order", [](auto&, auto& i) { std::swap(i[4].level, i[5].level); },
     "node 5 holds level 6"},
    {"a gate asking too much", [](auto&, auto& i) { i[127 + 238].targetStar = 67; },
     "barrier 1 must be at (240, 758)"},
    {"the drifting cloud gone",
     [](auto&, auto& i) {
         // Stops every cloudy2, since one that still drifted would satisfy the rule.
         for (auto& item : i)
             if (item.kind == MAP_ITEM_CLOUDY2) item.moveAmplitude = 0;
     },
     "drifting cloudy2"},
};

TEST(LevelValidator, EachMapRuleCatchesItsFault) {
    const std::span<const MapItemInfo> planets = builtInPlanetItems();
    const std::span<const MapItemInfo> items = builtInItemsOnPlanets();
    const std::span<const LevelChapter> chapters = builtInLevelChapters();
    for (const MapFault& fault : MAP_FAULTS) {
        SCOPED_TRACE(fault.name);
        // The built-in spans are read-only views, and a change must not carry over into the next
        // case.
        std::vector<MapItemInfo> p(planets.begin(), planets.end());
        std::vector<MapItemInfo> i(items.begin(), items.end());
        fault.breakIt(p, i);
        const std::vector<std::string> violations = LevelValidator::checkMap(p, i, chapters);
        EXPECT_TRUE(mentions(violations, fault.expected))
            << "expected '" << fault.expected << "' in" << joined(violations);
    }
}

TEST(LevelValidator, ChaptersMustMatchTheGates) {
    std::vector<LevelChapter> chapters(builtInLevelChapters().begin(),
                                       builtInLevelChapters().end());
    // Both sides of the border move together, so the chapters still follow on without a gap. What
    // no longer fits is barrier 1, which covers levels 1 to 22.
    chapters[0].lastLevel = 21;
    chapters[1].firstLevel = 22;
    const std::vector<std::string> violations =
        LevelValidator::checkMap(builtInPlanetItems(), builtInItemsOnPlanets(), chapters);
    EXPECT_TRUE(mentions(violations, "chapter 1 does not match the levels of barrier 1"))
        << joined(violations);
}

}  // namespace
