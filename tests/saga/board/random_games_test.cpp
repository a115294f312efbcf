// Seeded random games on every saga level, whole games until the result is asked for or no
// legal swap is left: every move comes back to rest within a bounded game time with the grid
// sound, every removed piece reported once, one move spent per accepted swap and one end
// decision per move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "saga/board/level_data.h"
#include "tests/saga/board/saga_board_stage.h"

namespace {

using namespace Buzzaria;
using sagatest::SagaBoardStage;

// A move (with its cascades) that is not back at rest after this much game time is a freeze.
constexpr double MOVE_TIME_LIMIT = 60;
// Added to the elapsed time once for each step of the stage.
constexpr double FRAME = engine::testing::HeadlessDriver::FRAME;
// A bound on a game's moves, far above any level's move count.
constexpr int MOVE_BOUND = 400;

// Plain pointers that hold for the current position alone; both lists are rebuilt before the next
// move.
struct Swap {
    DiamondSprite* a;
    DiamondSprite* b;
};

// Neighbours that can both swap, split into swaps that make a line and swaps that do not.
void findSwaps(PlayBoardLayer& board, std::vector<Swap>& legal, std::vector<Swap>& refused) {
    // The grid is scanned in a fixed order, so the same position gives the same lists and a seeded
    // pick repeats.
    legal.clear();
    refused.clear();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            DiamondSprite* a = board.getDiamondAt(row, column);
            // Hyper cubes go into neither list, so no move chosen in these games swaps one.
            if (!a || !a->isCanSwap() || a->isHyperCube()) continue;
            // Looking just right and up visits each pair once. At row or column 7 this asks for
            // index 8, which has to come back as null.
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                DiamondSprite* b = board.getDiamondAt(row + dr, column + dc);
                if (!b || !b->isCanSwap() || b->isHyperCube()) continue;
                // A trial in the grid alone: swap, look for a group through either piece, swap
                // back. Without the second swap the following pairs would be judged on a changed
                // board.
                board.logicSwapTwoDiamond(a, b);
                const bool lines =
                    !board.getListDestroy(a).empty() || !board.getListDestroy(b).empty();
                board.logicSwapTwoDiamond(a, b);
                (lines ? legal : refused).push_back({a, b});
            }
        }
}

std::string gridText(const PlayBoardLayer& board) {
    std::string text;
    for (const std::string& line : sagatest::boardGrid(board)) text += "\n  " + line;
    return text;
}

// The grid at rest: each piece a board child in one cell at its own row and column, on a
// cell, normal and in place; no other piece on the board; no group left; no hole that a
// candidate or a port could fill.
::testing::AssertionResult soundAtRest(const PlayBoardLayer& board) {
    std::vector<const DiamondSprite*> seen;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const DiamondSprite* piece = board.getDiamondAt(row, column);
            std::ostringstream where;
            where << "(" << row << ", " << column << ") ";
            if (!piece) {
                if (!board.isCellAt(row, column)) continue;
                // A hole is not an error in itself: it may stay when nothing above can drop into
                // it and it is not the entry port of its column.
                if (board.getCandidateUpperCanDrop(row, column))
                    return ::testing::AssertionFailure() << where.str() << "empty with a candidate";
                if (board.getEntryPortRow(column) == row)
                    return ::testing::AssertionFailure() << where.str() << "an empty port";
                continue;
            }
            if (std::find(seen.begin(), seen.end(), piece) != seen.end())
                return ::testing::AssertionFailure() << where.str() << "holds a piece twice";
            seen.push_back(piece);
            if (piece->getParent() != &board)
                return ::testing::AssertionFailure() << where.str() << "not a board child";
            // A piece stores its own row and column apart from the grid, and the two can drift
            // apart if a drop updates just one of them.
            if (piece->getRowId() != row || piece->getColumnId() != column)
                return ::testing::AssertionFailure() << where.str() << "thinks it is elsewhere";
            if (!board.isCellAt(row, column))
                return ::testing::AssertionFailure() << where.str() << "a piece off the cells";
            if (!piece->isNormal())
                return ::testing::AssertionFailure()
                       << where.str() << "state " << piece->getDiamondState();
            // Compared exactly, so a landing has to finish on the position itself and not merely
            // close to it.
            if (piece->getPosition() != board.getDiamondPos(row, column))
                return ::testing::AssertionFailure() << where.str() << "not in its place";
            // The casts are needed because getListDestroy is not const and takes a mutable piece.
            if (!const_cast<PlayBoardLayer&>(board)
                     .getListDestroy(const_cast<DiamondSprite*>(piece))
                     .empty())
                return ::testing::AssertionFailure() << where.str() << "a group left";
        }
    std::size_t onBoard = 0;
    for (const engine::Node* child : board.getChildren())
        if (dynamic_cast<const DiamondSprite*>(child)) ++onBoard;
    // The pieces seen are distinct and all children of the board, so equal counts mean that no
    // destroyed or lost piece is still attached.
    if (onBoard != seen.size())
        return ::testing::AssertionFailure()
               << onBoard << " pieces on the board, " << seen.size() << " in the grid";
    return ::testing::AssertionSuccess();
}

// A game that runs to its end adds to either stuck or results; one that fails adds to neither.
struct GameStats {
    int games = 0, moves = 0, stuck = 0, results = 0;
    double longestMove = 0;
};

// Pieces that must stay where they are while they stay static or netted.
struct Fixed {
    DiamondSprite* piece;
    int row, column;
    engine::Vec2 position;
};

class RandomGame {
public:
    // The player's choices come from a generator of their own, seeded from both numbers: level 3
    // with seed 100 gives 791903. The level and seed in a failure message are thus enough to
    // repeat the choices.
    RandomGame(int level, std::uint32_t seed)
        : _level(level), _seed(seed), _stage(seed), _player(seed * 7919u + level) {}

    void play(GameStats& stats) {
        PlayBoardLayer* board = _stage.buildLevel(_level);
        ASSERT_NE(board, nullptr) << where();
        ++stats.games;
        ASSERT_TRUE(soundAtRest(*board)) << where() << gridText(*board);
        // The counter is a member so that where() can name the move in messages from playMove.
        for (_move = 0; _move < MOVE_BOUND; ++_move) {
            if (_stage.delegate.count("showResultOfGame") > 0) {
                ++stats.results;
                return;
            }
            findSwaps(*board, _legal, _refused);
            // Refused swaps do not keep a game alive, since they spend no move and change nothing.
            if (_legal.empty()) {
                ++stats.stuck;
                return;
            }
            playMove(*board, stats);
            // A fatal assertion leaves playMove alone, not this loop, so the game has to be
            // stopped here.
            if (::testing::Test::HasFailure()) return;
        }
        ADD_FAILURE() << where() << ": the game did not end within " << MOVE_BOUND << " moves";
    }

private:
    std::string where() const {
        std::ostringstream out;
        out << "level " << _level << " seed " << _seed << " move " << _move;
        return out.str();
    }
    // Gives 0 to n - 1, so n must be at least 1; callers pick from lists known to hold something.
    int pick(std::size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(_player);
    }
    engine::Vec2 worldAt(const PlayBoardLayer& board, const DiamondSprite* piece) const {
        return board.convertToWorldSpace(
            board.getDiamondPos(piece->getRowId(), piece->getColumnId()));
    }

    void playMove(PlayBoardLayer& board, GameStats& stats) {
        RecordingPlaySceneCounts before(_stage.delegate);
        const int movesBefore = _stage.info->getTotalMove();
        // Keeps a reference to each piece, so the pointers compared after the move stay valid even
        // for pieces the board has removed.
        engine::RefVector<DiamondSprite> pieces;
        std::vector<Fixed> fixed;
        for (int i = 0; i < 64; ++i)
            if (DiamondSprite* piece = board.getDiamondAtPosition(i)) {
                pieces.pushBack(piece);
                if (!piece->isCanInteract())
                    fixed.push_back(
                        {piece, piece->getRowId(), piece->getColumnId(), piece->getPosition()});
            }
        // About one move in ten is a refused swap, if there is one to try.
        const bool refuse = !_refused.empty() && pick(10) == 0;
        const Swap swap = refuse ? _refused[static_cast<std::size_t>(pick(_refused.size()))]
                                 : _legal[static_cast<std::size_t>(pick(_legal.size()))];
        const int how = pick(10);
        // Refused swaps go straight to the board. Of the legal ones two in ten do too, four are
        // tapped and four dragged.
        if (refuse || how < 2) {
            board.swapDiamonds(swap.a, swap.b);
        } else if (how < 6) {
            _stage.driver.tap(worldAt(board, swap.a));
            _stage.driver.tap(worldAt(board, swap.b));
        } else {
            _stage.driver.press(worldAt(board, swap.a));
            _stage.driver.move(worldAt(board, swap.b));
            _stage.driver.release(worldAt(board, swap.b));
        }
        ++stats.moves;
        // The wait below ends as soon as the touch is on, so a swap that never started would
        // otherwise pass for a finished move.
        ASSERT_FALSE(board.getIsCanTouch()) << where() << ": the swap did not start";
        double elapsed = 0;
        const auto done = [&] {
            // The last move of a level does not give the touch back, so the result has to end the
            // wait as well.
            return board.getIsCanTouch() || _stage.delegate.count("showResultOfGame") > 0;
        };
        while (!done()) {
            if (elapsed > MOVE_TIME_LIMIT) {
                FAIL() << where() << ": not back at rest within " << MOVE_TIME_LIMIT
                       << " s of game time" << gridText(board);
            }
            // Taps while the board moves change nothing.
            if (pick(30) == 0) {
                // The piece may have left the board by now; the tap then goes to the row and
                // column it last stored.
                const DiamondSprite* any = pieces[static_cast<std::size_t>(pick(pieces.size()))];
                _stage.driver.tap(worldAt(board, any));
            }
            _stage.step();
            elapsed += FRAME;
            for (const Fixed& f : fixed) {
                // Once a piece has lost its net or left the board it is free to move, and it is
                // not checked from then on.
                if (f.piece->getParent() != &board || f.piece->isCanInteract()) continue;
                ASSERT_EQ(board.getDiamondAt(f.row, f.column), f.piece)
                    << where() << ": a static or netted piece left its cell";
                ASSERT_EQ(f.piece->getPosition(), f.position)
                    << where() << ": a static or netted piece moved";
            }
        }
        stats.longestMove = std::max(stats.longestMove, elapsed);
        const RecordingPlaySceneCounts after(_stage.delegate);
        EXPECT_EQ(after.moves - before.moves, refuse ? 0u : 1u) << where();
        EXPECT_EQ(_stage.info->getTotalMove(), movesBefore - (refuse ? 0 : 1)) << where();
        EXPECT_GE(_stage.info->getTotalMove(), 0) << where();
        // A refused swap also ends in exactly one decision, though it spends no move.
        EXPECT_EQ(after.decisions - before.decisions, 1u) << where() << ": end decisions";
        EXPECT_TRUE(_stage.delegate.reportedTwice.empty()) << where();
        for (DiamondSprite* piece : pieces) {
            if (piece->getParent() == &board) continue;
            // Leaving the board without a report would mean the scene never learned of the piece.
            EXPECT_TRUE(_stage.delegate.reported.contains(piece))
                << where() << ": a piece left the board unreported";
        }
        if (_stage.delegate.count("showConfettiEffect") == 0) {
            EXPECT_TRUE(soundAtRest(board)) << where() << gridText(board);
        } else {
            // The level has ended: the result follows one second after the confetti.
            _stage.runUntil([&] { return _stage.delegate.count("showResultOfGame") > 0; }, 2);
            // The grid has to be sound at the end of a level too, not just between moves.
            EXPECT_EQ(_stage.delegate.count("showResultOfGame"), 1u) << where();
            EXPECT_TRUE(soundAtRest(board)) << where() << gridText(board);
        }
    }

    // A snapshot of running totals; two of them are subtracted to get what one move did. A
    // decision is either the tutorial question asked when play goes on or the confetti that ends
    // the level.
    struct RecordingPlaySceneCounts {
        explicit RecordingPlaySceneCounts(const sagatest::RecordingPlayScene& scene)
            : moves(scene.count("usingAnMove")),
              decisions(scene.count("isInTutorialProgress") + scene.count("showConfettiEffect")) {}
        std::size_t moves, decisions;
    };

    int _level;
    std::uint32_t _seed;
    SagaBoardStage _stage;
    std::mt19937 _player;
    int _move = 0;
    std::vector<Swap> _legal, _refused;
};

// Text that is not a number reads as 0 and, like 0 or a negative count, is raised to one game.
int seedCount() {
    // The default run plays two games a level; the soak test (CTest label soak) fifty.
    if (const char* count = std::getenv("CORUNDEX_SAGA_GAME_SEEDS"))
        return std::max(1, std::atoi(count));
    return 2;
}

class SagaRandomGames : public ::testing::TestWithParam<int> {};

TEST_P(SagaRandomGames, EveryMoveComesBackToRest) {
    const int level = GetParam();
    GameStats stats;
    // Stops at the first failing game, so the messages describe a single seed.
    for (int s = 0; s < seedCount() && !HasFailure(); ++s) {
        // The seeds are 100, 137, 174 and so on; the default two games use the first two.
        RandomGame game(level, static_cast<std::uint32_t>(100 + 37 * s));
        game.play(stats);
    }
    std::printf(
        "level %d: %d games, %d moves, %d ended with the result, %d boards left without a "
        "move, longest move %.2f s of game time\n",
        level, stats.games, stats.moves, stats.results, stats.stuck, stats.longestMove);
    // Catches a game that stopped without reaching either proper ending.
    EXPECT_EQ(stats.results + stats.stuck, stats.games);
}

// Range leaves out its upper end, so the 1 is added to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, SagaRandomGames, ::testing::Range(1, LevelData::totalMap() + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives each test a readable suffix such as Level3, which can be used
                             // to run one level by name.
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
