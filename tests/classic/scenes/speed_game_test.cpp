// Speed games played through: the clock and its bar, the boost slots (reset, timer and the gem
// boosts dragged onto the board), deadlocks with and without a boost left, the end after the
// last specials have fired, the coins of a game credited once, and the result screen's best
// score.
#include <gtest/gtest.h>

#include "classic/board/diamond_batch.h"
#include "classic/board/particle_creator.h"
#include "classic/scenes/choose_boots_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/speed_game_over_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/actions/action.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "game_stage.h"
#include "tests/classic/board/board_test_support.h"

using namespace Corundex;
using gametest::GameStage;
using gametest::readStored;

namespace {

using Boosts = std::array<BOOST_TYPE, 3>;

// Holds a node for the length of a scope.
struct Keep {
    // The count taken here is given back in the destructor, so a node whose scene is replaced
    // inside the scope can still be read until the scope ends.
    explicit Keep(engine::Ref* ref) : ref(ref) { ref->retain(); }
    ~Keep() { ref->release(); }
    // A copy would release a reference that it had never retained, so copying and assigning are
    // both ruled out.
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;
    engine::Ref* ref;
};

// A Speed game with its boosts, as the boost selection starts it; `grid` (when given) is the
// board that lands instead of a random one.
SpeedPlayScene* startSpeed(GameStage& stage, Boosts boosts,
                           const std::vector<std::string>& grid = {}) {
    SpeedPlayScene* game = SpeedPlayScene::create();
    // An ASSERT macro returns without a value and can't be used in a function that returns a
    // pointer. The failure is recorded here and null goes back, which is why callers assert on the
    // result before they use it.
    EXPECT_NE(game, nullptr);
    if (!game) return nullptr;
    game->setListSelectedBoost(boosts.data());
    if (!grid.empty()) {
        DiamondBatch* board = game->getBoardView()->getBoard();
        // The gems the board already has go back to the pool before the parsed grid drops, so the
        // two sets never share cells. This happens before the scene runs, so the given grid is the
        // one seen landing.
        board->returnAllDiamondsToPool();
        board->startDropDiamonds(boardtest::parseGrid(grid));
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    stage.driver.run(scene);
    // One frame gets the scene running while the clock still reads its full 63 seconds; the first
    // clock test relies on that.
    stage.driver.step();
    return game;
}

void waitForLanding(GameStage& stage, SpeedPlayScene* game) {
    // The wait is capped at 300 frames, so a board that never lands gives a failure instead of a
    // hang. The assertion below leaves only this helper: the calling test carries on after it
    // fails.
    for (int frame = 0; frame < 300 && !game->getBoardView()->isFinishIniting(); ++frame)
        stage.driver.step();
    ASSERT_TRUE(game->getBoardView()->isFinishIniting());
    stage.driver.step();
}

void settle(GameStage& stage, DiamondBatch* board) {
    for (int frame = 0; frame < 1200; ++frame) {
        // The step comes before the check, so at least one frame passes even if the board looks
        // settled on entry. That gives a tap or swap made just before the call a frame to take
        // effect. A board still moving after 1200 frames fails.
        stage.driver.step();
        if (board->isBoardSettled()) return;
    }
    FAIL() << "the board did not settle";
}

engine::Vec2 worldOf(DiamondBatch* board, int row, int column) {
    // The cell must hold a gem, as the result of getDiamondAt is used unchecked. Gem positions are
    // in the board's own space, while the touch driver takes world points.
    return board->convertToWorldSpace(board->getDiamondAt(row, column)->getPosition());
}

engine::Vec2 slotCentre(SpeedPlayScene* game, int slot) {
    return displaytest::SceneStage::centreOf(game->getSlot(slot).picture);
}

int specialsOnBoard(DiamondBatch* board) {
    int n = 0;
    for (int index = 0; index < DiamondBatch::CELL_COUNT; ++index) {
        // A cell can be empty while gems fall, so null is skipped and counts as no special.
        DiamondSprite* gem = board->getDiamondAtPosition(index);
        n += gem && gem->isSpecial() ? 1 : 0;
    }
    return n;
}

std::size_t hintArrows(SpeedPlayScene* game) {
    std::size_t n = 0;
    // The arrows are found by their tags, 200 to 203, among the top bar's children, so the result
    // runs from 0 to 4.
    for (int tag = 200; tag < 204; ++tag) n += game->getTopBar()->getChildByTag(tag) ? 1 : 0;
    return n;
}

std::size_t analytics(GameStage& stage, const std::string& name) {
    std::size_t n = 0;
    for (const auto& call : stage.save->host->callsTo("logFirebaseAnalyticsEvent"))
        n += std::get<std::optional<std::string>>(call.args.at(0)).value_or("") == name;
    return n;
}

float barPercent(SpeedPlayScene* game) {
    return game->getProgressBar()->getPercentage();
}

// Plays the hinted move with a drag, the way a finger does; false when there is none.
bool dragHintedMove(GameStage& stage, DiamondBatch* board) {
    // The hint names only one gem of the move, so its partner has to be found by trying the four
    // neighbours.
    DiamondSprite* gem = board->getHintDiamond();
    if (!gem) return false;
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        DiamondSprite* other = board->getDiamondAt(gem->getRow() + dr, gem->getColumn() + dc);
        // There is no gem to swap with here, for instance beyond the edge of the board.
        if (!other) continue;
        // The swap is tried on the board's logic alone, with no touch and no frame in between,
        // just to see whether either gem would then be in a line. A hyper cube on either side
        // counts as a move without any line.
        board->logicSwapTwoDiamond(gem, other);
        bool line = !board->getListDestroy(gem).empty() || !board->getListDestroy(other).empty() ||
                    gem->isHyperCube() || other->isHyperCube();
        // The trial is undone before anything else happens. Otherwise the next neighbour would be
        // looked up from the wrong cell, and the drag below would start from a board already
        // swapped.
        board->logicSwapTwoDiamond(gem, other);
        if (!line) continue;
        stage.driver.press(board->convertToWorldSpace(gem->getPosition()));
        stage.driver.move(board->convertToWorldSpace(other->getPosition()));
        stage.driver.release(board->convertToWorldSpace(other->getPosition()));
        return true;
    }
    return false;
}

}  // namespace

TEST(SpeedClock, TheBarIsFullForThreeSecondsThenEmptiesOverAMinute) {
    GameStage stage;
    SpeedPlayScene* game = startSpeed(stage, {BOOST_NONE, BOOST_NONE, BOOST_NONE});
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(game->getRemainingTime(), 63) << "nothing counted before the first tick";
    // The 63 seconds are 3 with a full bar plus 60 in which it empties, so the bar shows the time
    // left over 60, capped at 100. At 3.5 s, 59.5 s are left and the bar shows about 99.17; at 33
    // s, 30 s are left and it shows 50.
    struct Point {
        double at;  // seconds since the start
        float percent;
    } points[] = {
        {0.5, 100}, {2.9, 100}, {3.5, 100 * 59.5f / 60}, {33, 50}, {62.5, 100 * 0.5f / 60}};
    double elapsed = 0;
    for (const Point& p : points) {
        // The points are absolute times, so only the difference is advanced: from 0.5 to 2.9 that
        // is 2.4 seconds.
        stage.driver.advance(p.at - elapsed);
        elapsed = p.at;
        EXPECT_NEAR(barPercent(game), p.percent, 0.2) << p.at;
        EXPECT_NEAR(game->getRemainingTime(), 63 - p.at, 0.06) << p.at;
        EXPECT_FALSE(game->getBoardView()->isGameOver()) << p.at;
    }
    // The last point was at 62.5 s, so this reaches 63.1 s, just past the end.
    stage.driver.advance(0.6);
    EXPECT_TRUE(game->getBoardView()->isGameOver()) << "time up";
    EXPECT_EQ(stage.countSound("Time_Up.mp3"), 1u);
    EXPECT_FLOAT_EQ(barPercent(game), 0);
    float stopped = game->getRemainingTime();
    stage.driver.advance(0.5);
    EXPECT_FLOAT_EQ(game->getRemainingTime(), stopped) << "the clock is unscheduled";
}

TEST(SpeedClock, ATimerBoostAddsFiveSecondsOnce) {
    GameStage stage;
    SpeedPlayScene* game = startSpeed(stage, {BOOST_TIMER, BOOST_NONE, BOOST_NONE});
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->getSlot(0).used);
    EXPECT_TRUE(game->getSlot(1).used) << "an empty slot is never usable";
    EXPECT_EQ(analytics(stage, "CXBooster_BOOST_TIMER"), 1u);
    waitForLanding(stage, game);
    float before = game->getRemainingTime();
    // Landing may use up to 2.5 of the 63 seconds. With the boost added, more than 65.5 s are then
    // left, so the bar can be checked while it is still held at full.
    ASSERT_GT(before, 60.5f);
    stage.driver.tap(slotCentre(game, 0));
    EXPECT_NEAR(game->getRemainingTime(), before + 5, 0.02);
    EXPECT_TRUE(game->getSlot(0).used);
    EXPECT_EQ(game->getSlot(0).picture->getColor().r, 128) << "tinted gray";
    EXPECT_EQ(game->getSelectedSlot(), -1);
    stage.driver.tap(slotCentre(game, 0));
    EXPECT_NEAR(game->getRemainingTime(), before + 5, 0.02) << "used once";
    // Still full while more than 60 s are left.
    stage.driver.advance(game->getRemainingTime() - 60.2);
    EXPECT_FLOAT_EQ(barPercent(game), 100);
    // About 60.2 s were left, so some 30.2 s remain after this and the bar stands near 50.3, well
    // below the bound of 55.
    stage.driver.advance(30);
    EXPECT_NEAR(barPercent(game), 100 * (game->getRemainingTime() / 60), 0.01);
    EXPECT_LT(barPercent(game), 55);
}

TEST(SpeedClock, TimeUpDuringACascadeWaitsForTheSpecialsThenEndsOnce) {
    GameStage stage;
    // The 7s at (3, 1), (3, 2) and (4, 3) make a row of three once (4, 3) trades places with (3,
    // 3). The other three painted cells are the specials counted after the landing.
    SpeedPlayScene* game = startSpeed(
        stage, {BOOST_NONE, BOOST_NONE, BOOST_NONE},
        boardtest::paintBoard(
            {{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {6, 6, "2f"}, {1, 6, "4s"}, {0, 0, "3h"}}));
    ASSERT_NE(game, nullptr);
    // The loop below reads the board in the very frame in which the result scene has taken over,
    // when the old scene may no longer hold the game.
    Keep keep(game);  // looked at after its scene has gone
    waitForLanding(stage, game);
    DiamondBatch* board = game->getBoardView()->getBoard();
    ASSERT_EQ(specialsOnBoard(board), 3);
    while (game->getRemainingTime() > 0.3f) stage.driver.step();
    // At most 0.3 seconds are left at this point, so the clock runs out while the line is still
    // being cleared.
    board->swapDiamonds(board->getDiamondAt(4, 3), board->getDiamondAt(3, 3));
    // Overwritten after each step, so it ends up describing the frame in which the game became
    // over. If the game were already over, the loop would not run and the initial true would make
    // the check below fail.
    bool settledAtTimeUp = true;
    for (int frame = 0; frame < 120 && !game->getBoardView()->isGameOver(); ++frame) {
        stage.driver.step();
        settledAtTimeUp = board->isBoardSettled();
    }
    ASSERT_TRUE(game->getBoardView()->isGameOver());
    EXPECT_FALSE(settledAtTimeUp) << "the time ran out in the middle of the cascade";
    EXPECT_FALSE(game->getBoardView()->isTouchEnabled());

    // The result screen opens once the board is still and holds no special.
    int specialsAtEnd = -1;
    for (int frame = 0; frame < 60 * 30 && !stage.running<SpeedGameOverScene>(); ++frame) {
        stage.driver.step();
        if (stage.running<SpeedGameOverScene>()) {
            // Taken in the first frame of the result scene. If that scene never came, the value
            // would stay at -1 and the comparison with 0 would fail too.
            specialsAtEnd = specialsOnBoard(board);
            EXPECT_TRUE(board->isBoardSettled());
        }
    }
    ASSERT_NE(stage.waitFor<SpeedGameOverScene>(), nullptr);
    EXPECT_EQ(specialsAtEnd, 0);
    EXPECT_EQ(stage.countSound("Time_Up.mp3"), 1u);
    // Five more seconds give a second game over the chance to show itself; it would appear as
    // another submitted score.
    stage.driver.advance(5);
    EXPECT_EQ(stage.save->host->callsTo("submitScore").size(), 1u) << "one game over";
    EXPECT_NE(stage.running<SpeedGameOverScene>(), nullptr);
}

TEST(SpeedBoosts, AResetMapBoostIsRefusedWhileGemsFall) {
    GameStage stage;
    SpeedPlayScene* game =
        startSpeed(stage, {BOOST_RESET_MAP, BOOST_NONE, BOOST_NONE},
                   boardtest::paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {5, 5, "2f"}}));
    ASSERT_NE(game, nullptr);
    waitForLanding(stage, game);
    DiamondBatch* board = game->getBoardView()->getBoard();
    board->swapDiamonds(board->getDiamondAt(4, 3), board->getDiamondAt(3, 3));
    // Twenty frames into the swap the line is being cleared, so the gems are not all at rest,
    // which is the state in which the boost must be refused.
    stage.driver.steps(20);
    ASSERT_FALSE(game->getBoardView()->allItemIsNormalState()) << "the line is going";
    stage.driver.tap(slotCentre(game, 0));
    EXPECT_FALSE(game->getSlot(0).used) << "refused";
    EXPECT_EQ(game->getSlot(0).picture->getColor().r, 255);
    EXPECT_TRUE(game->getBoardView()->isTouchEnabled());

    settle(stage, board);
    // Counted only now, because the cascade may have fired or made specials; the reset has to keep
    // the number present at the moment of the tap.
    int specials = specialsOnBoard(board);
    stage.driver.tap(slotCentre(game, 0));
    EXPECT_TRUE(game->getSlot(0).used);
    EXPECT_FALSE(game->getBoardView()->isTouchEnabled()) << "a new board lands";
    waitForLanding(stage, game);
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.1);
    EXPECT_TRUE(game->getBoardView()->isTouchEnabled());
    EXPECT_EQ(specialsOnBoard(board), specials) << "the specials are kept";
    EXPECT_FALSE(game->getBoardView()->isGameOver());
}

TEST(SpeedBoosts, AGemBoostDroppedOffTheBoardStaysSelectedUntilATapOnAGem) {
    GameStage stage;
    SpeedPlayScene* game =
        startSpeed(stage, {BOOST_NONE, BOOST_FLAME_GEM, BOOST_NONE}, boardtest::stillBoard());
    ASSERT_NE(game, nullptr);
    waitForLanding(stage, game);
    DiamondBatch* board = game->getBoardView()->getBoard();
    ParticleCreator* ring = game->getRingEffect();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isActive()) << "idle";

    stage.driver.press(slotCentre(game, 1));
    EXPECT_EQ(game->getSelectedSlot(), 1);
    ASSERT_NE(game->getDraggedIcon(), nullptr);
    EXPECT_TRUE(ring->isActive());
    // Just under the board.
    engine::Vec2 away = game->getBoardView()->convertToWorldSpace(
        {game->getBoardView()->getTouchArea().size.width / 2, -8});
    stage.driver.move(away);
    // The touch point is in world space, while the icon and the ring are placed in the game's
    // space, so the point is converted before the distance is taken.
    EXPECT_NEAR(game->getDraggedIcon()->getPosition().distance(game->convertToNodeSpace(away)), 0,
                0.01);
    EXPECT_NEAR(ring->getPosition().distance(game->convertToNodeSpace(away)), 0, 0.01);
    stage.driver.release(away);
    stage.driver.step();
    EXPECT_EQ(game->getDraggedIcon(), nullptr);
    EXPECT_FALSE(ring->isActive());
    EXPECT_EQ(game->getSelectedSlot(), 1) << "still selected";
    EXPECT_FALSE(game->getSlot(1).used);
    // Gray does not mean used: the slot is tinted while its boost is selected as well, with `used`
    // still false.
    EXPECT_EQ(game->getSlot(1).picture->getColor().r, 128);

    // The pointer is fetched before the tap and checked straight after it, before settle() runs
    // the frames in which the gem fires and leaves its cell.
    DiamondSprite* target = board->getDiamondAt(4, 4);
    stage.driver.tap(worldOf(board, 4, 4));
    EXPECT_EQ(target->getSpecialType(), FLAME_GEM);
    EXPECT_EQ(board->getSelectedDiamond(), nullptr) << "the tap went to the boost, not the board";
    EXPECT_TRUE(game->getSlot(1).used);
    EXPECT_EQ(game->getSelectedSlot(), -1);
    // Read after the boost has been placed, so the gain measured below comes from the frames in
    // which the gem fires.
    int before = CommonConstant::totalScore;
    settle(stage, board);
    EXPECT_GT(CommonConstant::totalScore, before) << "the flame gem fired";
    // A later tap on the board is the board's again.
    stage.driver.tap(worldOf(board, 2, 2));
    EXPECT_NE(board->getSelectedDiamond(), nullptr);
}

TEST(SpeedBoosts, ADeadlockWaitsForAGemBoostButNotForATimer) {
    // A timer can't change a board without moves, so it doesn't keep the game alive. In the first
    // case the arrows must therefore pass over the timer in slot 0 and point at slot 1.
    struct Case {
        const char* name;
        Boosts boosts;
        int hinted;  // slot with the arrows; -1: the game ends
    } cases[] = {
        {"gem boost left", {BOOST_TIMER, BOOST_STAR_GEM, BOOST_NONE}, 1},
        {"reset boost left", {BOOST_NONE, BOOST_NONE, BOOST_RESET_MAP}, 2},
        {"only a timer", {BOOST_TIMER, BOOST_NONE, BOOST_NONE}, -1},
    };
    for (const Case& c : cases) {
        GameStage stage;
        CommonConstant::totalCoin = 1000;
        SpeedPlayScene* game = startSpeed(stage, c.boosts, boardtest::stillBoard());
        ASSERT_NE(game, nullptr) << c.name;
        waitForLanding(stage, game);
        // With the 1000 set above, one credit gives 1300; a second one would give 1600.
        game->addCoin(300);
        DiamondBatch* board = game->getBoardView()->getBoard();
        // The board looks for a move once it is still.
        board->updateMapForMoving();
        stage.driver.step();
        if (c.hinted >= 0) {
            EXPECT_FALSE(game->getBoardView()->isGameOver()) << c.name;
            EXPECT_EQ(stage.countSound("No_More_Moves.mp3"), 0u) << c.name;
            ASSERT_EQ(hintArrows(game), 4u) << c.name;
            // Arrow positions are compared with this box directly, and the 0.01 margin lets an
            // arrow sit exactly on the edge despite rounding.
            engine::Rect slot = game->getSlot(c.hinted).picture->getBoundingBox();
            for (int tag = 200; tag < 204; ++tag) {
                engine::Node* arrow = game->getTopBar()->getChildByTag(tag);
                EXPECT_NE(arrow->getActionByTag(102), nullptr) << c.name;
                engine::Vec2 p = arrow->getPosition();
                EXPECT_TRUE(p.x >= slot.getMinX() - 0.01f && p.x <= slot.getMaxX() + 0.01f &&
                            p.y >= slot.getMinY() - 0.01f && p.y <= slot.getMaxY() + 0.01f)
                    << c.name << " arrow " << tag;
            }
            stage.driver.advance(2);
            EXPECT_FALSE(game->getBoardView()->isGameOver()) << c.name << ": the game goes on";
            EXPECT_LT(game->getRemainingTime(), 60) << c.name << ": the clock runs";
            // Taking the boost removes the arrows.
            stage.driver.tap(slotCentre(game, c.hinted));
            EXPECT_EQ(hintArrows(game), 0u) << c.name;
            EXPECT_TRUE(game->isBoostHintHidden()) << c.name;
            continue;
        }
        EXPECT_TRUE(game->getBoardView()->isGameOver()) << c.name;
        EXPECT_EQ(stage.countSound("No_More_Moves.mp3"), 1u) << c.name;
        EXPECT_EQ(hintArrows(game), 0u) << c.name;
        float stopped = game->getRemainingTime();
        stage.driver.advance(1);
        EXPECT_FLOAT_EQ(game->getRemainingTime(), stopped) << c.name << ": the clock stops";
        ASSERT_NE(stage.waitFor<SpeedGameOverScene>(), nullptr) << c.name;
        EXPECT_EQ(CommonConstant::totalCoin, 1300) << c.name << ": credited once";
        EXPECT_EQ(readStored(stage, "totalCoin"), (std::vector<std::string>{"totalCoin", "1300"}));
    }
}

TEST(SpeedGame, QuittingCreditsTheCoinsOnceAndGoesToTheMenu) {
    GameStage stage;
    CommonConstant::totalCoin = 1000;
    SpeedPlayScene* game = startSpeed(stage, {BOOST_NONE, BOOST_NONE, BOOST_NONE});
    ASSERT_NE(game, nullptr);
    auto findBox = [game] {
        CXMessageBoxLayer* box = nullptr;
        // The box is looked up anew on each call and is null when none is open, so the same lambda
        // serves before and after the landing.
        for (engine::Node* child : game->getChildren())
            if (auto* found = dynamic_cast<CXMessageBoxLayer*>(child)) box = found;
        return box;
    };
    stage.tap(game->getButtons()[0]);
    EXPECT_EQ(findBox(), nullptr) << "the buttons wait for the landing";
    waitForLanding(stage, game);
    game->addCoin(250);
    stage.tap(game->getButtons()[0]);
    CXMessageBoxLayer* box = findBox();
    ASSERT_NE(box, nullptr);
    // The box is in front of the slots and the board.
    stage.driver.advance(0.6);
    stage.tap(box->getYesButton());
    stage.driver.advance(1.1);
    ASSERT_NE(stage.waitFor<MainMenuScene>(), nullptr);
    // The 1000 set at the start plus the 250 of this game. The credit has to come before the
    // counters are reset, or the 250 would be lost.
    EXPECT_EQ(CommonConstant::totalCoin, 1250);
    EXPECT_EQ(CommonConstant::totalCoinInGame, 0) << "counters reset";
    EXPECT_EQ(readStored(stage, "totalCoin"), (std::vector<std::string>{"totalCoin", "1250"}));
    EXPECT_EQ(analytics(stage, "CXSpeedQuitGame"), 1u);
    EXPECT_EQ(stage.save->host->callsTo("showInterstitialAds").size(), 1u);
}

TEST(SpeedGame, AGameThroughTouchesWithTwoBoostsReachesTheResultScreen) {
    GameStage stage;
    CommonConstant::totalCoin = 2000;
    SpeedPlayScene* game = startSpeed(stage, {BOOST_HYPER_CUBE, BOOST_TIMER, BOOST_STAR_GEM});
    ASSERT_NE(game, nullptr);
    waitForLanding(stage, game);
    DiamondBatch* board = game->getBoardView()->getBoard();

    // A star boost dragged from its slot onto a gem at rest.
    settle(stage, board);
    DiamondSprite* target = board->getDiamondAt(3, 4);
    stage.driver.press(slotCentre(game, 2));
    // The drag passes over another gem first; the boost goes to the gem under the release, not to
    // one touched on the way.
    stage.driver.move(worldOf(board, 5, 5));
    stage.driver.move(worldOf(board, 3, 4));
    stage.driver.release(worldOf(board, 3, 4));
    EXPECT_EQ(target->getSpecialType(), STAR_GEM);
    EXPECT_TRUE(game->getSlot(2).used);
    settle(stage, board);
    // The timer.
    float before = game->getRemainingTime();
    stage.driver.tap(slotCentre(game, 1));
    EXPECT_NEAR(game->getRemainingTime(), before + 5, 0.06);
    // Hinted moves until the time is up.
    int moves = 0;
    // 300 ticks of half a second allow 150 seconds, more than twice the 68 that the clock and the
    // timer boost give together.
    for (int tick = 0; tick < 300 && !game->getBoardView()->isGameOver(); ++tick) {
        // A move is tried only on a still board with no gray layer up. The drag comes last in the
        // condition, so it isn't made when either check fails.
        if (board->isBoardSettled() && !game->getBoardView()->getGrayLayer() &&
            dragHintedMove(stage, board))
            ++moves;
        stage.driver.advance(0.5);
    }
    ASSERT_TRUE(game->getBoardView()->isGameOver());
    EXPECT_GT(moves, 5);
    EXPECT_FALSE(game->getSlot(0).used) << "the cube was kept";
    int score = CommonConstant::totalScore;
    EXPECT_GT(score, 0);

    SpeedGameOverScene* result = stage.waitFor<SpeedGameOverScene>(30);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isNewBest()) << "the first positive score";
    EXPECT_EQ(stage.reloadedStore()->getIntegerForKey("HighestScoreValue", 0), score);
    // Coins of the game: credited once, the result screen shows them.
    int credited = CommonConstant::totalCoin - 2000;
    EXPECT_GE(credited, 0);
    EXPECT_EQ(CommonConstant::creditedCoinInGame, 0) << "counters reset by the result screen";
    engine::Node* panel = result->getScoreRowName()->getParent();
    bool coinRowShown = false;
    // The coin row is recognised by its text together with its height in the panel, so another
    // label that happens to show the same number at a different height doesn't pass for it.
    for (engine::Node* child : panel->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            coinRowShown |= label->getString() == GameUtils::convertNumberToString(credited) &&
                            label->getPositionY() == 0.7f * panel->getContentSize().height;
    EXPECT_TRUE(coinRowShown) << credited;
    auto submitted = stage.save->host->callsTo("submitScore");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(std::get<int>(submitted[0].args.at(0)), 1);
    EXPECT_FLOAT_EQ(std::get<float>(submitted[0].args.at(1)), static_cast<float>(score));

    stage.tap(result->getOkButton());
    EXPECT_NE(stage.waitFor<ChooseBootsScene>(), nullptr) << "ready for another Speed game";
    EXPECT_EQ(analytics(stage, "btnClick"), 1u);
}

TEST(SpeedResult, TheBestScoreIsBeatenOnlyByAHigherScore) {
    struct Case {
        int best;  // stored; -1: nothing stored
        int score;
        bool newBest;
    } cases[] = {
        {-1, 0, false},      {-1, 500, true},     {0, 1, true},
        {5000, 5000, false}, {5000, 4999, false}, {5000, 6000, true},
    };
    for (const Case& c : cases) {
        GameStage stage;
        // With -1 the key is left absent, which is a different case from a stored 0. A stored best
        // is flushed before the scene is created.
        if (c.best >= 0) {
            engine::UserDefault::getInstance()->setIntegerForKey("HighestScoreValue", c.best);
            engine::UserDefault::getInstance()->flush();
        }
        // Set anew for each case, because the result scene sets the counters back to 0.
        CommonConstant::totalScore = c.score;
        CommonConstant::totalCoinInGame = 40;
        stage.driver.run(SpeedGameOverScene::createScene());
        SpeedGameOverScene* result = stage.waitFor<SpeedGameOverScene>();
        ASSERT_NE(result, nullptr) << c.score;
        // With nothing stored the best counts as 0, so a score of 0 is no new best and the label
        // shows 0.
        int best = std::max(c.best, 0);
        EXPECT_EQ(result->isNewBest(), c.newBest) << c.best << " " << c.score;
        EXPECT_EQ(stage.countSound("A_New_High_Score.mp3"), c.newBest ? 1u : 0u) << c.score;
        EXPECT_EQ(result->getScoreRowName()->getString(),
                  c.newBest ? "New high score:" : "This game score:")
            << c.score;
        if (c.newBest) {
            EXPECT_EQ(result->getBestScoreLabel(), nullptr);
        } else {
            ASSERT_NE(result->getBestScoreLabel(), nullptr);
            EXPECT_EQ(result->getBestScoreLabel()->getString(),
                      GameUtils::convertNumberToString(best));
        }
        // The default of -7 tells an absent key from a stored 0: after a score of 0 with nothing
        // stored, -7 comes back, which shows that nothing was written.
        EXPECT_EQ(stage.reloadedStore()->getIntegerForKey("HighestScoreValue", -7),
                  c.newBest ? c.score : (c.best >= 0 ? c.best : -7))
            << "stored on disk only when beaten";
        EXPECT_EQ(CommonConstant::totalScore, 0) << "counters reset";
        EXPECT_EQ(analytics(stage, "CXSpeedScore"), 1u);
    }
}

TEST(SpeedResult, ASignedInPlayerSeesNoLogInButton) {
    for (bool signedIn : {false, true}) {
        GameStage stage;
        bool was = GlobalConstant::isAuthenticatePlayer;
        GlobalConstant::isAuthenticatePlayer = signedIn;
        stage.driver.run(SpeedGameOverScene::createScene());
        SpeedGameOverScene* result = stage.waitFor<SpeedGameOverScene>();
        // The flag is global to all tests, so it is put back once the scene is up, and before the
        // assertion below, whose early return would otherwise leave it changed.
        GlobalConstant::isAuthenticatePlayer = was;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getLogInButton() != nullptr, !signedIn);
        EXPECT_EQ(result->getButtons().size(), signedIn ? 1u : 2u);
        if (signedIn) continue;
        stage.tap(result->getLogInButton());
        EXPECT_EQ(stage.save->host->callsTo("logInToGamePlayServices").size(), 1u);
        // The test makes the sign-in callback itself. The button is then hidden but not removed,
        // so its getter still returns it.
        result->onSuccessAuthenticatePlayer();
        EXPECT_FALSE(result->getLogInButton()->isVisible());
    }
}
