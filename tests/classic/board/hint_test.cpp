/*
 * Compares the board's hint search with a second, plainly written move finder, then checks when
 * the hint arrows come and go. In the first test a seeded board is disturbed, copied into a
 * PlainGrid, and the grid's answer is held against checkNoMoreMove and against the gem
 * getHintDiamond returns. The later tests drive one stage by hand through showHint, time and
 * touches. The arrow list is static on DiamondBatch, so it is read through the class and not
 * through the stage's board.
 */
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "engine/base/random.h"

using namespace Corundex;
using boardtest::BoardStage;
using boardtest::paintBoard;

namespace {

// Independent of the board's match rule: a plain grid of colours where only resting, ordinary
// gems form lines.
struct PlainGrid {
    // 0 marks an empty cell. It cannot form a line, because lines is false there as well.
    int colour[8][8];
    bool lines[8][8];  // takes part in lines: at rest and not a hyper cube
    bool resting[8][8];
    bool cube[8][8];

    explicit PlainGrid(const DiamondBatch& board) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                DiamondSprite* gem = board.getDiamondAt(r, c);
                colour[r][c] = gem ? gem->getDiamondId() : 0;
                resting[r][c] = gem && gem->isNormal();
                cube[r][c] = gem && gem->isHyperCube();
                lines[r][c] = resting[r][c] && !cube[r][c];
            }
    }
    // Counts matching cells beyond (r, c) in one direction, without the start cell. The edge, a
    // cell that takes no part in lines and another colour all end the run.
    int run(int r, int c, int dr, int dc, int col) const {
        int n = 0;
        for (r += dr, c += dc;
             r >= 0 && r < 8 && c >= 0 && c < 8 && lines[r][c] && colour[r][c] == col;
             r += dr, c += dc)
            ++n;
        return n;
    }
    bool lineAt(int r, int c) const {
        if (!lines[r][c]) return false;
        int col = colour[r][c];
        // The gem itself is not in the counts, so two neighbours on one axis make a line of three.
        // One neighbour on each axis gives 1 and 1, which is no line.
        return run(r, c, 1, 0, col) + run(r, c, -1, 0, col) >= 2 ||
               run(r, c, 0, 1, col) + run(r, c, 0, -1, col) >= 2;
    }
    // Leaves resting and cube alone: swapWorks gets here only for two resting cells without a
    // cube, so those flags are equal on both sides.
    void exchange(int r1, int c1, int r2, int c2) {
        std::swap(colour[r1][c1], colour[r2][c2]);
        std::swap(lines[r1][c1], lines[r2][c2]);
    }
    // A swap of two resting neighbours that does something.
    bool swapWorks(int r1, int c1, int r2, int c2) {
        if (cube[r1][c1] || cube[r2][c2]) return true;
        exchange(r1, c1, r2, c2);
        // Either gem may be the one that completes a line, so both ends are asked.
        bool line = lineAt(r1, c1) || lineAt(r2, c2);
        // The second exchange undoes the first, so the next probe starts from the unchanged grid.
        exchange(r1, c1, r2, c2);
        return line;
    }
    bool isRealMove(int r, int c) {
        if (!resting[r][c]) return false;
        // A resting cube counts as a move without a look at its neighbours.
        if (cube[r][c]) return true;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            int nr = r + step[0], nc = c + step[1];
            // A neighbour that is falling or missing cannot be swapped with, even if the colours
            // would match.
            if (nr < 0 || nr > 7 || nc < 0 || nc > 7 || !resting[nr][nc]) continue;
            if (swapWorks(r, c, nr, nc)) return true;
        }
        return false;
    }
    bool anyMove() {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (isRealMove(r, c)) return true;
        return false;
    }
};

}  // namespace

TEST(Hint, IsAlwaysARealMoveAndFoundWheneverOneExists) {
    int boards = 0, withoutMove = 0, withCube = 0, withFalling = 0;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        BoardStage stage(seed);
        if (seed % 2) {
            stage.startNew();
        } else {
            // Even seeds begin with a board that has no move, so positions without a hint turn up
            // often enough.
            stage.start(boardtest::stillBoard());
        }
        // Disturb the board: recoloured cells, sometimes a cube, sometimes gems still falling.
        engine::RandomSource& random = engine::RandomSource::gameplay();
        for (int n = random.nextInt(0, 3); n > 0; --n)
            stage.at(random.nextInt(0, 7), random.nextInt(0, 7))
                ->setDiamondId(random.nextInt(1, 7));
        bool cube = random.nextInt(0, 9) == 0;
        if (cube) stage.at(random.nextInt(0, 7), random.nextInt(0, 7))->setSpecialType(HYPER_CUBE);
        bool falling = random.nextInt(0, 3) == 0;
        if (falling)
            for (int n = random.nextInt(1, 6); n > 0; --n)
                stage.at(random.nextInt(0, 7), random.nextInt(0, 7))
                    ->setDiamondState(DIAMOND_STATE_MOVING_DOWN);

        // Copied after the last disturbance. All twelve asks below are judged by this one copy, so
        // the search must leave the board as it found it.
        PlainGrid grid(*stage.board);
        bool anyMove = grid.anyMove();
        ++boards;
        withoutMove += anyMove ? 0 : 1;
        withCube += cube ? 1 : 0;
        withFalling += falling ? 1 : 0;
        // The grid sees only resting gems, so its answer is compared with checkNoMoreMove only
        // when no gem was set falling.
        if (!falling) {
            ASSERT_EQ(stage.board->checkNoMoreMove(), !anyMove) << "seed " << seed;
        }
        // Every scan order and threshold in turn comes up over repeated asks.
        for (int ask = 0; ask < 12; ++ask) {
            DiamondSprite* hint = stage.board->getHintDiamond();
            if (!anyMove) {
                ASSERT_EQ(hint, nullptr) << "seed " << seed;
                continue;
            }
            ASSERT_NE(hint, nullptr) << "seed " << seed;
            ASSERT_TRUE(grid.isRealMove(hint->getRow(), hint->getColumn()))
                << "seed " << seed << " hint at " << hint->getRow() << "," << hint->getColumn();
        }
        ASSERT_TRUE(boardtest::poolIsConsistent(*stage.board)) << "the search swaps back";
    }
    // The sample covers the cases that matter.
    EXPECT_GT(withoutMove, 5);
    EXPECT_GT(boards - withoutMove, 50);
    EXPECT_GT(withCube, 3);
    EXPECT_GT(withFalling, 10);
}

TEST(Hint, ABoardWithAnEmptyCellIsNotStuck) {
    BoardStage stage;
    stage.start(boardtest::stillBoard());
    ASSERT_TRUE(stage.board->checkNoMoreMove());
    // The board had no move a moment ago, so only the emptied cells can change the answer.
    stage.board->returnAllDiamondsToPool();
    EXPECT_FALSE(stage.board->checkNoMoreMove()) << "empty cells mean the board is not at rest";
}

TEST(Hint, ArrowsShowOnceCircleTheGemAndGoAfterOnePointFourSeconds) {
    BoardStage stage;
    // One move only: (4, 3) down into row 3 makes 7 7 7.
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}}));
    stage.board->showHint();
    stage.board->showHint();
    ASSERT_EQ(DiamondBatch::_listHintArrow.size(), 4u) << "a second ask shows no second set";
    DiamondSprite* hint = stage.board->getHintDiamondSprite();
    ASSERT_NE(hint, nullptr);
    // Both ends of the swap are right answers: (3, 3) going up brings the same 7 down.
    EXPECT_TRUE(hint == stage.at(4, 3) || hint == stage.at(3, 3));
    float d = stage.board->getTouchCellSize();
    // The start points are offsets from this corner, half a cell from the gem on both axes. For
    // example {0, d / 2} lies halfway along one side of the cell.
    engine::Vec2 corner = hint->getPosition() - engine::Vec2(d / 2, d / 2);
    const struct {
        float x, y, rotation;
    } starts[4] = {{0, d / 2, -90}, {d / 2, d, 0}, {d, d / 2, 90}, {d / 2, 0, 180}};
    for (int i = 0; i < 4; ++i) {
        engine::Node* arrow = stage.board->getChildByTag(DiamondBatch::HINT_ARROW_FIRST_TAG + i);
        ASSERT_NE(arrow, nullptr) << i;
        EXPECT_EQ(arrow->getPosition(), corner + engine::Vec2(starts[i].x, starts[i].y)) << i;
        EXPECT_FLOAT_EQ(arrow->getRotation(), starts[i].rotation) << i;
        EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
    }
    // 1.35 s and then 1.45 s in total bracket the 1.4 s lifetime.
    stage.driver.advance(1.35);
    EXPECT_EQ(DiamondBatch::_listHintArrow.size(), 4u);
    stage.driver.advance(0.1);
    EXPECT_TRUE(DiamondBatch::_listHintArrow.empty());
    EXPECT_EQ(stage.board->getChildByTag(DiamondBatch::HINT_ARROW_FIRST_TAG), nullptr);
    EXPECT_FALSE(stage.board->isHintShown());
    stage.board->showHint();
    EXPECT_EQ(DiamondBatch::_listHintArrow.size(), 4u) << "the next hint can show";
    // Touching a gem takes the arrows away at once.
    stage.board->startTouch(stage.at(0, 0)->getPosition());
    EXPECT_TRUE(DiamondBatch::_listHintArrow.empty());
    EXPECT_FALSE(stage.board->isHintShown());
}

TEST(Hint, AStuckBoardShowsNothingAndStaysBlockedUntilATouch) {
    BoardStage stage;
    stage.start(boardtest::stillBoard());
    stage.board->showHint();
    EXPECT_TRUE(DiamondBatch::_listHintArrow.empty());
    EXPECT_TRUE(stage.board->isHintShown());
    // Longer than the 1.4 s after which shown arrows would have cleared the flag.
    stage.driver.advance(2);
    EXPECT_TRUE(stage.board->isHintShown()) << "blocked: no arrow will clear it";
    stage.board->startTouch(stage.at(2, 2)->getPosition());
    EXPECT_FALSE(stage.board->isHintShown());
}
