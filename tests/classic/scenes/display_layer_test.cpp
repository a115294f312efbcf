/*
 * Drives the display view through DisplayStage with scripted touches, direct calls and advanced
 * time, then checks what the board, the play scene delegate, the sound log and the save recorded.
 * Each stage-based test builds its own stage, lands a grid and only then acts, since touches are
 * off until the gems have landed. Much of the state under test lives in statics such as
 * CommonConstant, so expected totals count from the values the stage constructor sets. Timed
 * effects are checked by advancing the driver to just before or just after the moment they should
 * change.
 */
#include <gtest/gtest.h>

#include "classic/board/gray_layer.h"
#include "display_stage.h"
#include "engine/text/label.h"
#include "frame/storage/json_access.h"

using namespace Corundex;
using boardtest::paintBoard;
using displaytest::DisplayStage;

namespace {

// One touch event of a script. Move is meant to come between a Press and a Release, as in a real
// drag.
struct Step {
    enum Kind { Press, Move, Release } kind;
    int row, column;  // row -1: a point left of the board
};

// Turns a step into a touch position. A negative row ignores the column and gives the point one
// cell width left of cell (3, 0), which is outside the grid.
engine::Vec2 pointOf(const DisplayStage& stage, const Step& step) {
    if (step.row < 0) return stage.cellPoint(3, 0) - engine::Vec2(CommonConstant::CELL_WIDTH, 0);
    return stage.cellPoint(step.row, step.column);
}

}  // namespace

TEST(DisplayLayerTouch, SelectionAndSwapsFromTouchScripts) {
    using S = Step;
    // Each case gives the selection and swap state expected right after its last step. A swap
    // leaves nothing selected, while a tap on a distant gem moves the selection there. Stepping
    // from (4, 3) to (3, 4) changes both row and column, so it is no neighbour move and the first
    // gem stays selected.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int selectedRow, selectedColumn;  // -1: nothing selected
        bool swapped;                     // (3,3) and (4,3) exchanged places
    } cases[] = {
        {"tap, tap a neighbour",
         {{S::Press, 4, 3}, {S::Release, 4, 3}, {S::Press, 3, 3}, {S::Release, 3, 3}},
         -1,
         -1,
         true},
        {"tap, tap the same gem",
         {{S::Press, 4, 3}, {S::Release, 4, 3}, {S::Press, 4, 3}, {S::Release, 4, 3}},
         -1,
         -1,
         false},
        {"tap, tap a far gem",
         {{S::Press, 4, 3}, {S::Release, 4, 3}, {S::Press, 6, 6}, {S::Release, 6, 6}},
         6,
         6,
         false},
        {"drag diagonally", {{S::Press, 4, 3}, {S::Move, 3, 4}, {S::Release, 3, 4}}, 4, 3, false},
        {"drag diagonally, then into a neighbour",
         {{S::Press, 4, 3}, {S::Move, 3, 4}, {S::Move, 3, 3}, {S::Release, 3, 3}},
         -1,
         -1,
         true},
        {"drag into a neighbour",
         {{S::Press, 4, 3}, {S::Move, 3, 3}, {S::Release, 3, 3}},
         -1,
         -1,
         true},
        {"begin outside, drag across",
         {{S::Press, -1, 0}, {S::Move, 4, 3}, {S::Move, 3, 3}, {S::Release, 3, 3}},
         -1,
         -1,
         false},
        {"drag off the board",
         {{S::Press, 4, 0}, {S::Move, -1, 0}, {S::Release, -1, 0}},
         -1,
         -1,
         false},
    };
    // A new stage for every case keeps a selection or swap from leaking into the next script.
    for (const Case& c : cases) {
        DisplayStage stage;
        // (4, 3) down into row 3 makes 7 7 7.
        stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}}));
        // Taken before the script runs, so the later checks follow these two gems even if a swap
        // changes which cell holds them.
        DiamondSprite* upper = stage.at(4, 3);
        DiamondSprite* lower = stage.at(3, 3);
        for (const Step& step : c.steps) {
            engine::Vec2 point = pointOf(stage, step);
            if (step.kind == Step::Press) stage.driver.press(point);
            if (step.kind == Step::Move) stage.driver.move(point);
            if (step.kind == Step::Release) stage.driver.release(point);
        }
        // Read straight after the last step, with no extra time advanced, so a started swap has
        // not been given time to finish.
        DiamondSprite* selected = stage.board()->getSelectedDiamond();
        if (c.selectedRow < 0) {
            EXPECT_EQ(selected, nullptr) << c.name;
        } else {
            // An assertion rather than an expectation, because the following lines dereference the
            // pointer. A failure here ends the whole test, including the remaining cases.
            ASSERT_NE(selected, nullptr) << c.name;
            EXPECT_EQ(selected, stage.at(c.selectedRow, c.selectedColumn)) << c.name;
            EXPECT_TRUE(selected->isSelected()) << c.name;
        }
        // Checks the flag on the gems as well as the board's pointer. In the far-gem case the
        // board selects (6, 6), so the gem at (4, 3) must have dropped its own flag.
        for (DiamondSprite* gem : {upper, lower})
            if (gem != selected) {
                EXPECT_FALSE(gem->isSelected()) << c.name;
            }
        EXPECT_EQ(upper->isSwapping() && lower->isSwapping(), c.swapped) << c.name;
    }
}

TEST(DisplayLayerTouch, AFallingGemSelectsNothingButClearsTheSelection) {
    DisplayStage stage;
    stage.start(boardtest::stillBoard());
    stage.driver.tap(stage.cellPoint(1, 1));
    ASSERT_EQ(stage.board()->getSelectedDiamond(), stage.at(1, 1));
    // The state is set by hand, so the gem counts as falling while it still sits in its cell and
    // can be tapped at that cell's centre.
    stage.at(5, 5)->setDiamondState(DIAMOND_STATE_MOVING_DOWN);
    stage.driver.tap(stage.cellPoint(5, 5));
    EXPECT_EQ(stage.board()->getSelectedDiamond(), nullptr);
    EXPECT_FALSE(stage.at(1, 1)->isSelected());
    EXPECT_FALSE(stage.at(5, 5)->isSelected());
}

// Follows the touch switch through a whole game: off before the start, on after landing, off
// during a rebuild and off again at level up. It calls startGame directly because the stage's
// start() would skip past the landing.
TEST(DisplayLayerTouch, InputWaitsForTheLandingAndStopsAtTheEnds) {
    DisplayStage stage;
    EXPECT_FALSE(stage.view->isTouchEnabled());
    stage.view->startGame(boardtest::parseGrid(boardtest::stillBoard()));
    stage.driver.advance(1);
    EXPECT_FALSE(stage.view->isTouchEnabled()) << "still landing";
    // The two one-second advances bracket the landing: touches are still off after 1 s and on
    // after 2 s.
    stage.driver.advance(1);
    EXPECT_TRUE(stage.view->isTouchEnabled());
    stage.view->resetAllMap();
    EXPECT_FALSE(stage.view->isTouchEnabled());
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.05);
    EXPECT_TRUE(stage.view->isTouchEnabled()) << "the rebuilt board lands";
    stage.view->levelUp();
    EXPECT_FALSE(stage.view->isTouchEnabled());
    EXPECT_TRUE(stage.board()->isLevelUp());
}

TEST(DisplayLayerBanners, GoShowsAndGoesWithItsSounds) {
    DisplayStage stage;
    // An empty list gives no saved gems to restore. The raw sound log is used here, since
    // countSound() leaves out what was played up to the end of land().
    stage.view->startGame(std::vector<DiamondData>{});
    EXPECT_EQ(stage.audio->playedEffects().size(), 1u);
    EXPECT_EQ(std::filesystem::path(stage.audio->playedEffects()[0].file).filename(),
              "Get_ready.mp3");
    stage.driver.advance(DiamondBatch::LANDING_TIME + 0.02);
    EXPECT_EQ(std::filesystem::path(stage.audio->playedEffects().back().file).filename(), "Go.mp3");
    // Counted while the Go! picture is still a child, so its removal shows as one child fewer.
    std::size_t children = stage.view->getChildrenCount();
    stage.driver.advance(1.3);
    EXPECT_EQ(stage.view->getChildrenCount(), children - 1) << "the Go! picture is removed";
}

TEST(DisplayLayerBanners, NoMoreMovesEndsOnceCreditsTheCoinsAndClearsTheSave) {
    DisplayStage stage;
    stage.start(boardtest::stillBoard());
    // Set after start(), because the stage constructor zeroes totalCoin. The credit is 5000 + 700
    // = 5700; if the second noMoreMove() also paid out, the total would be 6400.
    CommonConstant::totalCoin = 5000;
    CommonConstant::totalCoinInGame = 700;
    stage.view->noMoreMove();
    stage.view->noMoreMove();
    EXPECT_TRUE(stage.view->isGameOver());
    EXPECT_EQ(stage.countSound("No_More_Moves.mp3"), 1u);
    EXPECT_EQ(CommonConstant::totalCoin, 5700);
    // One stored value shows that the repeated call did not write the coins again.
    EXPECT_EQ(stage.save->stored("totalCoin").size(), 1u);
    EXPECT_EQ(stage.save->latest("classicData"), "");
    EXPECT_FALSE(stage.view->isTouchEnabled());
    // 2.9 s and then 0.2 s more bracket the 3 s banner: no hand-over at 2.9 s, one at 3.1 s. The
    // further 5 s would reveal a second, late hand-over.
    stage.driver.advance(2.9);
    EXPECT_EQ(stage.playScene.count("classicNoMoreMove"), 0u);
    stage.driver.advance(0.2);
    EXPECT_EQ(stage.playScene.count("classicNoMoreMove"), 1u) << "after the 3 s banner";
    stage.driver.advance(5);
    EXPECT_EQ(stage.playScene.count("classicNoMoreMove"), 1u);
}

// In classic mode timeUp() must neither end the game nor play its sound.
TEST(DisplayLayerBanners, TimeUpIsSpeedModeOnlyAndOnce) {
    DisplayStage classic;
    classic.start(boardtest::stillBoard());
    classic.view->timeUp();
    EXPECT_FALSE(classic.view->isGameOver());
    EXPECT_EQ(classic.countSound("Time_Up.mp3"), 0u);
}

TEST(DisplayLayerBanners, SpeedTimeUpAndNoMoreMovesHandOverOnce) {
    DisplayStage stage(SPEED_MODE);
    stage.start(boardtest::stillBoard());
    stage.view->timeUp();
    stage.view->timeUp();
    EXPECT_TRUE(stage.view->isGameOver());
    EXPECT_FALSE(stage.view->isTouchEnabled());
    EXPECT_EQ(stage.countSound("Time_Up.mp3"), 1u);
    // The game is already over from timeUp(), yet noMoreMove() must still reach the play scene,
    // and only for the first of the two calls. No time is advanced in between, so the hand-over
    // cannot depend on a timer.
    stage.view->noMoreMove();
    stage.view->noMoreMove();
    EXPECT_EQ(stage.playScene.count("speedNoMoreMove"), 1u) << "at once";
    EXPECT_EQ(stage.save->stored("classicData").size(), 0u) << "speed mode has no saved game";
}

TEST(DisplayLayerBanners, LevelUpSavesTheNextLevelWithItsSpecialsThenLeavesOnce) {
    DisplayStage stage;
    stage.start(paintBoard({{3, 1, "7"}, {3, 2, "7"}, {4, 3, "7"}, {6, 6, "2f"}}));
    // With the target at 1, the 7 7 7 made by the swap scores enough for addScore() to call
    // levelUp() on the view. The test never calls it itself.
    stage.playScene.levelTarget = 1;  // any score reaches it
    stage.board()->swapDiamonds(stage.at(4, 3), stage.at(3, 3));
    // Stops at the first frame that leaves for the level-up scene. The cap of 600 frames turns a
    // level up that never arrives into failed checks instead of an endless loop.
    for (int frame = 0; frame < 600 && stage.playScene.count("goToLevelUpScene") == 0; ++frame)
        stage.driver.step();
    EXPECT_EQ(stage.countSound("Level_Complete.mp3"), 1u);
    EXPECT_EQ(CommonConstant::classicLevel, 2);
    EXPECT_EQ(stage.playScene.count("goToLevelUpScene"), 1u);
    std::vector<std::string> member = stage.save->readLatest("classicData");
    // The size must hold before member[1] is parsed as the JSON record.
    ASSERT_EQ(member.size(), 2u);
    Json::Value record;
    ASSERT_TRUE(frame::json::parse(member[1], record));
    EXPECT_EQ(record["level"].asInt(), 2);
    EXPECT_EQ(record["listDiamond"].size(), DiamondBatch::_saveListDiamondValue.size());
    // A full board has 8 x 8 = 64 gems, so a smaller list shows that ordinary gems were left out.
    EXPECT_LT(record["listDiamond"].size(), 64u) << "the specials only";
    // Calls the effect again after the scene was left. A repeat would raise the level to 3 or add
    // a second goToLevelUpScene call within the 3 s.
    stage.view->showLevelUpEffect();
    stage.driver.advance(3);
    EXPECT_EQ(CommonConstant::classicLevel, 2) << "shown once";
    EXPECT_EQ(stage.playScene.count("goToLevelUpScene"), 1u);
}

TEST(DisplayLayerBanners, CheersAndDimming) {
    DisplayStage stage;
    stage.start(boardtest::stillBoard());
    std::size_t children = stage.view->getChildrenCount();
    stage.view->showCheerEffect(CHEER_SMALL);
    EXPECT_EQ(stage.countSound("Good.mp3"), 1u);
    // The small cheer is sound only, while the big one also adds a child that is gone after 1.05
    // s.
    EXPECT_EQ(stage.view->getChildrenCount(), children);
    stage.view->showCheerEffect(CHEER_BIG);
    EXPECT_EQ(stage.countSound("excellent1.mp3"), 1u);
    ASSERT_EQ(stage.view->getChildrenCount(), children + 1);
    stage.driver.advance(1.05);
    EXPECT_EQ(stage.view->getChildrenCount(), children);

    // Dimming is counted: three shows share one layer, and it goes only when the third unforced
    // hide brings the count from 3 to 0.
    for (int i = 0; i < 3; ++i) stage.view->showGrayLayer();
    GrayLayer* gray = stage.view->getGrayLayer();
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->getLocalZOrder(), DiamondDisplayLayer::GRAY_LAYER_Z_ORDER);
    stage.view->hiddenGrayLayerWithOutForce();
    stage.view->hiddenGrayLayerWithOutForce();
    EXPECT_EQ(stage.view->getGrayLayer(), gray) << "three dims need three undims";
    stage.view->hiddenGrayLayerWithOutForce();
    EXPECT_EQ(stage.view->getGrayLayer(), nullptr);
    stage.view->showGrayLayer();
    stage.view->showGrayLayer();
    // The forced hide removes the layer although two shows are outstanding, and sets the count to
    // 0 rather than 1.
    stage.view->hiddenGrayLayer(true);
    EXPECT_EQ(stage.view->getGrayLayer(), nullptr);
    EXPECT_EQ(stage.view->getGrayCounter(), 0);
    // One hide too many, with no layer up. The next show must still count as 1; had the count
    // stayed at -1, it would reach only 0.
    stage.view->hiddenGrayLayerWithOutForce();
    stage.view->showGrayLayer();
    EXPECT_NE(stage.view->getGrayLayer(), nullptr) << "a counter below zero starts again at 0";
    EXPECT_EQ(stage.view->getGrayCounter(), 1);
}

TEST(DisplayLayerScore, FliesThroughItsScoresAndHandsThemOverAtOnce) {
    DisplayStage stage;
    stage.start(boardtest::stillBoard());
    std::size_t children = stage.view->getChildrenCount();
    stage.view->displayScore(stage.board()->caculateDiamondPosition(3, 3), 2, {6000, 2000}, 100,
                             0.3f);
    // Checked before any time passes: the play scene gets the coins first, then one sum, 6000 +
    // 2000 = 8000, while the label is still showing its first score.
    EXPECT_EQ(stage.playScene.calls, (std::vector<std::string>{"addCoin", "addScore"}));
    EXPECT_EQ(stage.playScene.scores, std::vector<int>{8000});
    EXPECT_EQ(CommonConstant::totalCoinInGame, 100);
    ASSERT_EQ(stage.view->getChildrenCount(), children + 1);
    engine::Label* label = nullptr;
    // The view has children of other types, so the label is found by its type.
    for (engine::Node* child : stage.view->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLocalZOrder(), DiamondDisplayLayer::SCORE_Z_ORDER);
    EXPECT_EQ(label->getString(), "6000");
    // The scale follows the number shown: 0.4 + 6000 x 0.00002 = 0.52, and 0.56 once the label
    // reads 8000.
    EXPECT_FLOAT_EQ(label->getScale(), 0.52f);
    float start = label->getPosition().y;
    // Covers the 0.3 passed to displayScore(), two 0.7 s stretches and a small margin. By then the
    // label shows the running total, not the second score alone.
    stage.driver.advance(0.3 + 0.7 + 0.7 + 0.05);
    EXPECT_EQ(label->getString(), "8000");
    EXPECT_FLOAT_EQ(label->getScale(), 0.56f);
    // The label must have risen by at least a quarter cell; the 1 subtracted is tolerance.
    EXPECT_GE(label->getPosition().y, start + 0.25f * CommonConstant::CELL_WIDTH - 1);
    stage.driver.advance(1.1);
    for (engine::Node* child : stage.view->getChildren())
        EXPECT_EQ(dynamic_cast<engine::Label*>(child), nullptr) << "faded out and removed";
}

TEST(DisplayLayerScore, ScaleAndEdgeClamp) {
    EXPECT_FLOAT_EQ(DiamondDisplayLayer::scoreScale(0), 0.4f);
    EXPECT_FLOAT_EQ(DiamondDisplayLayer::scoreScale(8000), 0.56f);
    // The scale grows evenly from 0.4 and reaches its cap of 1.0 at 30000, so 90000 gives the same
    // size.
    EXPECT_FLOAT_EQ(DiamondDisplayLayer::scoreScale(30000), 1.0f);
    EXPECT_FLOAT_EQ(DiamondDisplayLayer::scoreScale(90000), 1.0f);

    CommonConstant::CELL_WIDTH = 40;  // the board square is 320 wide
    const engine::Size label(60, 20);
    // The label's centre must stay half a label from each edge. With a 60 x 20 label on a 320
    // square, x is held to 30..290 and y to 10..310, so (300, 315) becomes (290, 310).
    struct Case {
        engine::Vec2 in, out;
    } cases[] = {
        {{160, 160}, {160, 160}},
        {{10, 5}, {30, 10}},       // past the lower-left corner
        {{275, 305}, {275, 305}},  // near the far edges but inside: stays
        {{300, 315}, {290, 310}},  // past the far edges: pulled in by half the size
    };
    for (const Case& c : cases) {
        engine::Vec2 out = DiamondDisplayLayer::getValidScorePosition(c.in, label);
        EXPECT_EQ(out, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(DisplayLayerHint, TheAutomaticHintFollowsTheOption) {
    CommonConstant::isAutoHint = true;
    {
        DisplayStage stage;  // resets the option to off before the view is made
        EXPECT_FALSE(stage.board()->isAutoShowHintOn());
        stage.startNew();
        CommonConstant::isAutoHint = true;
        // The extra reference keeps the view alive between leaving its parent and being added
        // again. Adding it to the running scene makes it enter a second time, now with the option
        // on.
        stage.view->retain();
        stage.view->removeFromParent();
        stage.scene->addChild(stage.view);
        stage.view->release();
        EXPECT_TRUE(stage.board()->isAutoShowHintOn()) << "switched on entering again";
        stage.view->showHint();
        EXPECT_EQ(DiamondBatch::_listHintArrow.size(), 4u);
    }
    CommonConstant::isAutoHint = true;
}
