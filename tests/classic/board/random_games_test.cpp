// Seeded random games through the whole move cycle: every move settles within a bounded game
// time, no gem is ever in two cells, every gem leaves the board back into the pool, and the
// score and coin counters are exactly what was handed to the delegate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "board_test_support.h"

using namespace Corundex;
using boardtest::BoardStage;

namespace {

constexpr int MOVES_PER_GAME = 50;
// A move (with all its cascades) that takes longer than this is a frozen board.
constexpr double MOVE_TIME_LIMIT = 60;

struct Swap {
    DiamondSprite* a;
    DiamondSprite* b;
};

// Swaps of two resting neighbours that make a line, or that involve a hyper cube.
std::vector<Swap> legalSwaps(DiamondBatch& board) {
    std::vector<Swap> swaps;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            DiamondSprite* a = board.getDiamondAt(row, column);
            if (!a || !a->isNormal()) continue;
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                DiamondSprite* b = board.getDiamondAt(row + dr, column + dc);
                if (!b || !b->isNormal()) continue;
                bool legal = a->isHyperCube() || b->isHyperCube();
                if (!legal) {
                    board.logicSwapTwoDiamond(a, b);
                    legal = !board.getListDestroy(a).empty() || !board.getListDestroy(b).empty();
                    board.logicSwapTwoDiamond(a, b);
                }
                if (legal) swaps.push_back({a, b});
            }
        }
    }
    return swaps;
}

::testing::AssertionResult noGemInTwoCells(const DiamondBatch& board) {
    for (int i = 0; i < 64; ++i) {
        DiamondSprite* gem = board.getDiamondAtPosition(i);
        if (!gem) continue;
        for (int j = i + 1; j < 64; ++j)
            if (board.getDiamondAtPosition(j) == gem)
                return ::testing::AssertionFailure() << "one gem in cells " << i << " and " << j;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult countersMatchTheDelegate(const BoardStage& stage) {
    if (CommonConstant::totalScore != stage.delegate.scoreHanded)
        return ::testing::AssertionFailure()
               << "totalScore " << CommonConstant::totalScore << " but "
               << stage.delegate.scoreHanded << " handed to the delegate";
    if (CommonConstant::totalCoinInGame != stage.delegate.coinsHanded)
        return ::testing::AssertionFailure()
               << "totalCoinInGame " << CommonConstant::totalCoinInGame << " but "
               << stage.delegate.coinsHanded << " handed to the delegate";
    return ::testing::AssertionSuccess();
}

struct GameStats {
    int moves = 0;
    int stuckBoards = 0;
    double longestMove = 0;
};

// One game: `impatient` players also swap while the board is still resolving.
GameStats playGame(std::uint32_t seed, PLAY_MODE mode, bool impatient) {
    GameStats stats;
    BoardStage stage(seed, mode);
    stage.startNew();
    std::mt19937 player(seed * 7919u + 1);
    for (int move = 0; move < MOVES_PER_GAME; ++move) {
        std::vector<Swap> swaps = legalSwaps(*stage.board);
        if (swaps.empty()) {
            // Classic mode reports it; speed mode asks the boosts first (none here).
            ++stats.stuckBoards;
            EXPECT_EQ(stage.delegate.count("noMoreMove"), 1u)
                << "seed " << seed << ": a stuck board reported once";
            stage.replaceBoard();
            swaps = legalSwaps(*stage.board);
            if (swaps.empty()) break;
        }
        const Swap& chosen =
            swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(player)];
        stage.board->swapDiamonds(chosen.a, chosen.b);
        ++stats.moves;
        double elapsed = 0;
        while (!stage.board->isBoardSettled()) {
            stage.driver.step();
            elapsed += engine::testing::HeadlessDriver::FRAME;
            if (elapsed > MOVE_TIME_LIMIT) {
                ADD_FAILURE() << "seed " << seed << " move " << move
                              << ": the board did not settle";
                return stats;
            }
            // An impatient player swaps again during the first two seconds of a move.
            if (impatient && elapsed < 2 &&
                std::uniform_int_distribution<int>(0, 19)(player) == 0) {
                std::vector<Swap> now = legalSwaps(*stage.board);
                if (!now.empty()) {
                    const Swap& extra =
                        now[std::uniform_int_distribution<std::size_t>(0, now.size() - 1)(player)];
                    stage.board->swapDiamonds(extra.a, extra.b);
                }
                EXPECT_TRUE(noGemInTwoCells(*stage.board)) << "seed " << seed;
            }
        }
        stats.longestMove = std::max(stats.longestMove, elapsed);
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board))
            << "seed " << seed << " move " << move;
        EXPECT_TRUE(countersMatchTheDelegate(stage)) << "seed " << seed << " move " << move;
        if (::testing::Test::HasFailure()) return stats;
    }
    EXPECT_EQ(stage.board->getPoolSize(), static_cast<std::size_t>(DiamondBatch::POOL_SIZE))
        << "seed " << seed;
    if (mode == SPEED_MODE) {
        // Time is up: the final clear fires every special left and ends the game once.
        stage.board->finalDestroySpecialDiamondsOnMap();
        double elapsed = 0;
        while (stage.delegate.count("speedModeGameOver") == 0 && elapsed < MOVE_TIME_LIMIT) {
            stage.driver.step();
            elapsed += engine::testing::HeadlessDriver::FRAME;
        }
        EXPECT_EQ(stage.delegate.count("speedModeGameOver"), 1u) << "seed " << seed;
        EXPECT_GE(stage.settle(MOVE_TIME_LIMIT), 0) << "seed " << seed;
        EXPECT_TRUE(boardtest::poolIsConsistent(*stage.board)) << "seed " << seed;
    }
    return stats;
}

int gameCount() {
    // The default run plays the first 40 games; the soak test (CTest label soak) all 2,000.
    if (const char* count = std::getenv("CORUNDEX_BOARD_GAMES"))
        return std::max(1, std::atoi(count));
    return 40;
}

}  // namespace

TEST(RandomGames, EveryMoveSettlesAndEveryGemReturnsToThePool) {
    int games = gameCount();
    int moves = 0, stuck = 0;
    double longest = 0;
    for (int game = 0; game < games; ++game) {
        auto seed = static_cast<std::uint32_t>(1000 + game);
        PLAY_MODE mode = game % 5 == 4 ? SPEED_MODE : CLASSIC_MODE;
        GameStats stats = playGame(seed, mode, game % 4 == 3);
        moves += stats.moves;
        stuck += stats.stuckBoards;
        longest = std::max(longest, stats.longestMove);
        if (HasFailure()) break;
    }
    std::printf(
        "%d games, %d moves, %d boards left without a move (replaced), longest move %.2f s of game "
        "time\n",
        games, moves, stuck, longest);
    EXPECT_EQ(moves, games * MOVES_PER_GAME);
}
