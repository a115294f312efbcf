/*
 * Checks how a number from 0 to 99 becomes a piece. A spawn list holds running totals, the draw
 * picks the first position whose total lies above the number, and that position then stands for a
 * kind and a sick flag. The tests take these steps first with fixed numbers and then with seeded
 * random sources, compared against a second source with the same seed.
 */
#include "saga/board/spawn_piece.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/base/random.h"
#include "saga/board/diamond_type.h"
#include "saga/board/level_data.h"

namespace {

using namespace Buzzaria;

// Builds a full-length list of zeros with the given totals put in. Values are running totals, not
// shares: {{0, 30}, {3, 80}} gives position 3 a share of 50. Positions are not range checked.
std::vector<int> spawnList(std::initializer_list<std::pair<int, int>> entries) {
    std::vector<int> list(SPAWN_LIST_SIZE, 0);
    for (const auto& [position, value] : entries) list[static_cast<std::size_t>(position)] = value;
    return list;
}

TEST(SpawnDraw, ListPositionsStandForPieces) {
    struct Case {
        int position;
        SpawnPiece piece;
    };
    const Case cases[] = {
        {0, {ITEM_ANT, false}},
        {8, {ITEM_HONEY_DROP, false}},
        {20, {ITEM_DRAGONFLY_EGG, false}},
        {25, {ITEM_SPIDER, false}},
        {26, {ITEM_ANT, true}},
        {34, {ITEM_HONEY_DROP, true}},
        {35, {ITEM_SPIDER, true}},
        {36, {ITEM_NONE, false}},
        {-1, {ITEM_NONE, false}},
    };
    // Sick pieces start at 26, so the sick honey drop is 26 + 8 = 34. The sick spider does not
    // follow that sum and sits at 35. Positions outside the list give no piece.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(pieceForListPosition(c.position), c.piece);
    }
}

TEST(SpawnDraw, FirstPositionAboveTheDrawOnLevelOne) {
    const std::vector<int> list = LevelData::getSpawnPercent(1);
    // Ant has the total 25, so the draws 0 to 24 are ants and 25 is already a bee.
    EXPECT_EQ(drawSpawnPiece(list, 99), (SpawnPiece{ITEM_SNAIL, false}));
    EXPECT_EQ(drawSpawnPiece(list, 24), (SpawnPiece{ITEM_ANT, false}));
    EXPECT_EQ(drawSpawnPiece(list, 25), (SpawnPiece{ITEM_BEE, false}));
    EXPECT_EQ(drawSpawnPiece(list, 0), (SpawnPiece{ITEM_ANT, false}));
}

TEST(SpawnDraw, SpidersOnLevelThreeAndSickSpidersAtTheLastPosition) {
    const std::vector<int> level3 = LevelData::getSpawnPercent(3);
    EXPECT_EQ(drawSpawnPiece(level3, 73), (SpawnPiece{ITEM_SPIDER, false}));
    EXPECT_EQ(drawSpawnPiece(level3, 72), (SpawnPiece{ITEM_SNAIL, false}));

    const std::vector<int> sickSpiders = spawnList({{0, 40}, {1, 70}, {35, 100}});
    EXPECT_EQ(drawSpawnPiece(sickSpiders, 70), (SpawnPiece{ITEM_SPIDER, true}));
    EXPECT_EQ(drawSpawnPiece(sickSpiders, 69), (SpawnPiece{ITEM_BEE, false}));
}

TEST(SpawnDraw, ZeroEntriesAreSkipped) {
    const std::vector<int> list = spawnList({{2, 50}, {5, 100}});
    // A total of 0 is never above a draw, so even the draw 0 passes positions 0 and 1.
    EXPECT_EQ(drawSpawnPosition(list, 0), 2);
    EXPECT_EQ(drawSpawnPosition(list, 50), 5);
}

TEST(SpawnDraw, FallsBackToTheLastPositionWhenTheListEndsShort) {
    const std::vector<int> shortList = spawnList({{0, 30}, {3, 80}});
    EXPECT_EQ(drawSpawnPosition(shortList, 79), 3);
    // No total lies above 80 or 99, so the last non-zero position is used. With no such position
    // the result is -1, which stands for no piece.
    EXPECT_EQ(drawSpawnPosition(shortList, 80), 3);
    EXPECT_EQ(drawSpawnPosition(shortList, 99), 3);
    EXPECT_EQ(drawSpawnPiece(shortList, 99), (SpawnPiece{ITEM_SNAIL, false}));

    const std::vector<int> empty(SPAWN_LIST_SIZE, 0);
    EXPECT_EQ(drawSpawnPosition(empty, 10), -1);
    EXPECT_EQ(drawSpawnPiece(empty, 10), (SpawnPiece{ITEM_NONE, false}));
    EXPECT_EQ(drawSpawnPosition({}, 10), -1);
}

TEST(SpawnDraw, RandomSourceDrawsFromZeroToNinetyNine) {
    const std::vector<int> list = LevelData::getSpawnPercent(1);
    engine::RandomSource random(7), reference(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 4000; ++i) {
        const SpawnPiece piece = drawSpawnPiece(list, random);
        // Both sources stay in step only if a draw takes exactly one number from 0 to 99; one
        // extra number would shift everything after it.
        EXPECT_EQ(piece, drawSpawnPiece(list, reference.nextInt(0, 99)));
        ASSERT_GE(piece.kind, ITEM_ANT);
        ASSERT_LE(piece.kind, ITEM_SNAIL);
        ++counts[static_cast<std::size_t>(piece.kind)];
    }
    // Four kinds at 25 % each.
    for (int kind = ITEM_ANT; kind <= ITEM_SNAIL; ++kind) {
        // About 1000 of 4000 draws are expected per kind. The band of 150 is over five standard
        // deviations, and the fixed seed makes the counts repeatable.
        EXPECT_GT(counts[static_cast<std::size_t>(kind)], 850) << kind;
        EXPECT_LT(counts[static_cast<std::size_t>(kind)], 1150) << kind;
    }
}

TEST(SpawnDraw, WithoutASourceTheGameplaySourceDraws) {
    const std::vector<int> list = LevelData::getSpawnPercent(3);
    engine::RandomSource& gameplay = engine::RandomSource::gameplay();
    // The gameplay source is shared, so its seed is kept and set again at the end; otherwise later
    // users would continue from seed 11.
    const std::uint32_t seed = gameplay.currentSeed();
    gameplay.seed(11);
    engine::RandomSource reference(11);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(drawSpawnPiece(list), drawSpawnPiece(list, reference));
    gameplay.seed(seed);
}

}  // namespace
