/*
 * Checks the map text format from both ends: map.txt must parse into the same values that
 * MapPathData serves, and small inline texts pin down how MapSource::parse orders items, places
 * dots and words its faults. The parser reports failure through source.error, so the tests look at
 * that string before they index the planet and item lists. The last test covers the helpers that
 * split lines and read numbers. Changing a value in map.txt without the compiled tables, or the
 * reverse, makes the first test fail.
 */
#include "saga/board/map_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "saga/board/map_item_type.h"
#include "saga/board/map_path_data.h"
#include "saga/board/source_text.h"

namespace {

using namespace Buzzaria;

// Binary mode keeps the line ends as they are in the file. A file that can't be opened gives an
// empty string, so a wrong path shows up in the caller's checks.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Floats are compared exactly, because both sides should hold the same values and not just near
// ones. A field added to MapItemInfo must be added here too, or a difference in it goes unnoticed.
bool sameItem(const MapItemInfo& a, const MapItemInfo& b) {
    return a.x == b.x && a.y == b.y && a.kind == b.kind && a.flipped == b.flipped &&
           a.rotation == b.rotation && a.scaleRatio == b.scaleRatio &&
           a.realScaleRatio == b.realScaleRatio && a.zOrder == b.zOrder && a.level == b.level &&
           a.moveAmplitude == b.moveAmplitude && a.moveTime == b.moveTime &&
           a.moveLeftFirst == b.moveLeftFirst && a.minLevel == b.minLevel &&
           a.maxLevel == b.maxLevel && a.targetStar == b.targetStar;
}

TEST(MapSource, TheCompiledTablesAreTheSource) {
    const std::string text =
        readText(std::filesystem::path(__FILE__).parent_path() / "../../../saga/board/map.txt");
    const MapSource source = MapSource::parse(text, "map.txt");
    ASSERT_EQ(source.error, "");
    const std::vector<MapItemInfo> planets = MapPathData::getListPlanetItemInfo();
    const std::vector<MapItemInfo> items = MapPathData::getListItemOnPlanetInfo();
    // Equal sizes are asserted first, since the loops below index both lists with one counter.
    ASSERT_EQ(source.planets.size(), planets.size());
    ASSERT_EQ(source.items.size(), items.size());
    for (std::size_t i = 0; i < planets.size(); ++i)
        EXPECT_TRUE(sameItem(source.planets[i], planets[i])) << i;
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(sameItem(source.items[i], items[i])) << i;
}

TEST(MapSource, GivenRowsOfTheMap) {
    EXPECT_EQ(MapPathData::getMapPathSize(), engine::Size(768, 5600));
    const std::vector<MapItemInfo> planets = MapPathData::getListPlanetItemInfo();
    ASSERT_EQ(planets.size(), 14u);
    EXPECT_EQ(mapItemPictureName(planets[0].kind), "planet_1_2");
    EXPECT_EQ(planets[0].position(), engine::Vec2(245, 688));
    EXPECT_EQ(planets[0].zOrder, -2);
    EXPECT_EQ(mapItemPictureName(planets[13].kind), "planet_4");
    EXPECT_EQ(planets[13].position(), engine::Vec2(-54, 2891));
    EXPECT_EQ(planets[13].zOrder, -10);

    const std::vector<MapItemInfo> items = MapPathData::getListItemOnPlanetInfo();
    ASSERT_EQ(items.size(), 448u);
    // Nodes fill the front of the list in level order, so level 127 sits at index 126.
    for (int level = 1; level <= 127; ++level) {
        EXPECT_EQ(items[static_cast<std::size_t>(level - 1)].kind, MAP_ITEM_NODE);
        EXPECT_EQ(items[static_cast<std::size_t>(level - 1)].level, level);
    }
    EXPECT_EQ(items[0].position(), engine::Vec2(590, 13));
    EXPECT_EQ(items[2].position(), engine::Vec2(676, 231));
    EXPECT_EQ(items[126].position(), engine::Vec2(289, 4735));
    // The 127 nodes are followed by 238 dots, which puts the first barrier at index 365.
    const MapItemInfo& gate = items[127 + 238];
    EXPECT_EQ(gate.kind, MAP_ITEM_BARRIER);
    EXPECT_EQ(gate.position(), engine::Vec2(240, 758));
    EXPECT_EQ(gate.minLevel, 1);
    EXPECT_EQ(gate.maxLevel, 22);
    EXPECT_EQ(gate.targetStar, 50);
    EXPECT_EQ(items[127 + 238 + 4].targetStar, 60);
}

const char* const PATH = R"(
item tree_1 10 20 flip rot 5 scale 0.5 real 0.75 z -1
node 2 400 0
dots small_node_blue 3 z 1
node 1 0 0
item cloudy2 -37 4819 rot -0.2981 z -1 drift 50 9 left
dots small_node 1
barrier 100 200 levels 1-2 stars 4
item house 5 5
planet planet_1 -3 75 z -2
)";

TEST(MapSource, DotsSpreadBetweenAnchorsAndItemsSortIntoTableOrder) {
    const MapSource source = MapSource::parse(PATH, "path.txt");
    ASSERT_EQ(source.error, "");
    ASSERT_EQ(source.planets.size(), 1u);
    EXPECT_EQ(source.planets[0].zOrder, -2);
    // Two nodes, four dots, one barrier and three decorations make ten; the planet goes to its own
    // list.
    ASSERT_EQ(source.items.size(), 10u);
    // Nodes by level, then the dots (small_node before small_node_blue), the barrier and the
    // decorations in kind order.
    EXPECT_EQ(source.items[0].level, 1);
    EXPECT_EQ(source.items[1].level, 2);
    EXPECT_EQ(mapItemPictureName(source.items[2].kind), "small_node");
    EXPECT_EQ(mapItemPictureName(source.items[3].kind), "small_node_blue");
    EXPECT_EQ(mapItemPictureName(source.items[5].kind), "small_node_blue");
    EXPECT_EQ(source.items[6].kind, MAP_ITEM_BARRIER);
    EXPECT_EQ(mapItemPictureName(source.items[7].kind), "tree_1");
    // Node 2 (centre 432, 32) to node 1 (centre 32, 32): three dots at 332, 232, 132.
    EXPECT_EQ(source.items[3].position(), engine::Vec2(323, 23));
    // A dot's position is its centre less 9 on both axes: 232 - 9 = 223 and 32 - 9 = 23. The dots
    // keep the direction of the path, from node 2 towards node 1.
    EXPECT_EQ(source.items[4].position(), engine::Vec2(223, 23));
    EXPECT_EQ(source.items[5].position(), engine::Vec2(123, 23));
    EXPECT_EQ(source.items[3].zOrder, 1);
    // Node 1 (centre 32, 32) to the barrier (centre 164, 248): one dot halfway.
    EXPECT_EQ(source.items[2].position(), engine::Vec2(89, 131));
    const MapItemInfo& gate = source.items[6];
    EXPECT_EQ(gate.minLevel, 1);
    EXPECT_EQ(gate.maxLevel, 2);
    EXPECT_EQ(gate.targetStar, 4);
    const MapItemInfo& tree = source.items[7];
    EXPECT_TRUE(tree.flipped);
    EXPECT_EQ(tree.rotation, 5);
    EXPECT_EQ(tree.scaleRatio, 0.5f);
    EXPECT_EQ(tree.realScaleRatio, 0.75f);
    EXPECT_EQ(tree.zOrder, -1);
}

TEST(MapSource, DecorationsFollowInKindOrderWithTheirDrift) {
    const MapSource source = MapSource::parse(PATH, "path.txt");
    ASSERT_EQ(source.error, "");
    ASSERT_EQ(source.items.size(), 10u);
    EXPECT_EQ(mapItemPictureName(source.items[8].kind), "house");
    const MapItemInfo& cloud = source.items[9];
    EXPECT_EQ(cloud.kind, MAP_ITEM_CLOUDY2);
    EXPECT_EQ(cloud.position(), engine::Vec2(-37, 4819));
    EXPECT_EQ(cloud.rotation, -0.2981f);
    EXPECT_EQ(cloud.zOrder, -1);
    EXPECT_EQ(cloud.moveAmplitude, 50);
    EXPECT_EQ(cloud.moveTime, 9);
    EXPECT_TRUE(cloud.moveLeftFirst);
    // Formatting gives back the short text that was parsed, not the longer decimal expansion of
    // the nearest float.
    EXPECT_EQ(formatSourceFloat(cloud.rotation), "-0.2981");
}

// The error is a fragment to search for, so a case may leave out the file and line prefix.
struct MapFault {
    const char* name;
    const char* text;
    const char* error;
};

// Dots with no closing anchor are reported on their own line, although the fault shows only once
// the text has ended. The count 1776000000 fits a 32-bit int, so it is the limit of 100 that has
// to refuse it.
const MapFault MAP_FAULTS[] = {
    {"dots before any anchor", "dots small_node 2\nnode 1 0 0\n",
     "m.txt:1: dots need a node or barrier before them"},
    {"dots after the last anchor", "node 1 0 0\ndots small_node 2\n",
     "m.txt:2: dots need a node or barrier after them"},
    {"dots of a picture that is no dot", "node 1 0 0\ndots tree_1 2\nnode 2 9 9\n",
     "m.txt:2: dots read"},
    {"more dots than a statement may ask for",
     "node 1 0 0\ndots small_node 1776000000\nnode 2 9 9\n",
     "m.txt:2: dots read 'dots DOT_PICTURE COUNT', COUNT from 1 to 100"},
    {"an unknown picture", "item tree_99 1 2\n", "m.txt:1: unknown picture 'tree_99'"},
    {"an unknown option", "item tree_1 1 2 spin 3\n", "m.txt:1: unknown option 'spin'"},
    {"a drift without a direction", "item cloudy1 1 2 drift 5 6 up\n",
     "'drift' ends with left or right"},
    {"a node through item", "item map_node 1 2\n",
     "nodes, barriers and dots have statements of their own"},
    {"a node given twice", "node 3 0 0\nnode 3 5 5\n", "m.txt:2: node 3 given twice"},
    {"a barrier without stars", "barrier 1 2 levels 1-5\n", "a barrier reads"},
    {"a position that is not a number", "node 1 zero 0\n", "not a number: 'zero'"},
};

TEST(MapSource, FaultsNameTheirLine) {
    for (const MapFault& fault : MAP_FAULTS) {
        SCOPED_TRACE(fault.name);
        const MapSource source = MapSource::parse(fault.text, "m.txt");
        EXPECT_NE(source.error.find(fault.error), std::string::npos) << source.error;
        EXPECT_TRUE(source.items.empty());
    }
}

TEST(SourceText, NumbersAreWholeTokens) {
    EXPECT_EQ(parseSourceInt("-12"), -12);
    EXPECT_EQ(parseSourceInt("+7"), 7);
    EXPECT_EQ(parseSourceInt("12x"), std::nullopt);
    EXPECT_EQ(parseSourceInt(""), std::nullopt);
    EXPECT_EQ(parseSourceFloat("0.5"), 0.5f);
    EXPECT_EQ(parseSourceFloat("1.5e"), std::nullopt);
    EXPECT_EQ(parseSourceRange("3-9"), std::make_pair(3, 9));
    EXPECT_EQ(parseSourceRange("9-3"), std::nullopt);
    EXPECT_EQ(formatSourceFloat(50), "50");
    const std::vector<SourceLine> lines = splitSourceLines("a b # c\n\n  d\t e\r\n#x\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].tokens, (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(lines[1].number, 3);
    EXPECT_EQ(lines[1].tokens, (std::vector<std::string_view>{"d", "e"}));
}

}  // namespace
