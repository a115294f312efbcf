// Saga levels played by drags under the manual clock: a pass on a text-grid level, a failure
// continued with gold then lost again, and random drags on every built-in level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "saga/board/level_data.h"
#include "saga/board/level_info.h"
#include "saga/play/level_failed_layer.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/support_sprite.h"
#include "tests/saga/board/saga_board_stage.h"
#include "tests/saga/play/scene_drags.h"

namespace sagaplaytest {
namespace {

using Buzzaria::PlayScene;

// Three snails: the drag of (1, 2) down onto (0, 2) lines them up on row 0.
const std::vector<std::string> SNAIL_LINE = {
    "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0",
    "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "0 0 4 0 0 0 0 0", "4 4 1 0 0 0 0 0",
};
// Snail is left out of the spawn list, so new pieces don't add to a snail target: the three on the
// grid are all a test can count on.
const char* SPAWN = "ant 25 bee 25 firefly 25 scorpion 25";

// The record is made as level 1 whatever the targets, which is why a pass is checked against level
// 1's score and current level 2.
Buzzaria::LevelInfo* gridLevel(int moves, const std::string& targets) {
    return Buzzaria::LevelInfo::create(1,
                                       sagatest::recordFromGrid(SNAIL_LINE, SPAWN, moves, targets));
}

TEST(PlayThrough, ADragThatMeetsTheTargetsOnTheLastMovePassesOnceAndGivesTheLifeBack) {
    SagaSceneStage stage;
    stage.playerAt(1);
    // The scene is opened as one whose life is already taken, so the life is taken here by hand.
    // `lives` is read afterwards, and a pass must bring it to lives + 1.
    stage.data()->consumeAnEnergy();
    const int lives = stage.data()->getEnergy();
    PlayScene* play = stage.openRecord(gridLevel(1, "snail 3"));
    ASSERT_NE(play, nullptr);
    stage.driver.advance(1);
    ASSERT_TRUE(play->getBoard()->getIsCanTouch());
    Buzzaria::PlayBoardLayer& board = *play->getBoard();
    // The grid's last string is row 0, so (0, 2) is the 1 beside the two snails and (1, 2) is the
    // snail above it.
    drag(stage, {board.getDiamondAt(1, 2), board.getDiamondAt(0, 2)});
    ASSERT_GE(settle(stage), 0);
    ASSERT_TRUE(play->getPassLayer()->isVisible());
    EXPECT_EQ(play->getFailedLayer(), nullptr);
    EXPECT_EQ(play->getLevelMeter()->getMoves(), 0);
    EXPECT_EQ(play->getLevelInfo()->getTotalMove(), 0);
    // A lower bound, since pieces that fall in after the line may make further lines and add to
    // the score.
    EXPECT_GE(play->getScore(), 15);
    EXPECT_EQ(stage.data()->getEnergy(), lives + 1);
    EXPECT_EQ(stage.data()->getCurrentLevel(), 2);
    EXPECT_EQ(stage.data()->getLevelScore(1), play->getScore());
    // Nothing more happens while the popup shows.
    stage.driver.advance(5);
    EXPECT_EQ(stage.data()->getEnergy(), lives + 1);
    EXPECT_EQ(stage.driver.countLogLines("show level pass multiple times"), 0u);
}

TEST(PlayThrough, FailBuyFiveMovesFailAgainThenOnlyTheVideoIsLeft) {
    SagaSceneStage stage;
    stage.playerAt(1, 50);
    stage.data()->consumeAnEnergy();
    const int lives = stage.data()->getEnergy();
    // Three snails can't meet a target of 500, so the level can end only by running out of moves.
    PlayScene* play = stage.openRecord(gridLevel(1, "snail 500"));
    ASSERT_NE(play, nullptr);
    stage.driver.advance(1);
    // The fixed seed settles which of the legal swaps is picked in each round.
    std::mt19937 random(7);
    ASSERT_TRUE(playRandomDrag(stage, random));
    Buzzaria::LevelFailedLayer* failed = play->getFailedLayer();
    ASSERT_NE(failed, nullptr);
    failed->buttonUseGemClicked();
    // The test calls the success callback itself, in place of an answer to the purchase. One step
    // later the popup must be gone and the board open again.
    failed->onConsumeGemSuccessed();
    stage.driver.step();
    ASSERT_EQ(play->getFailedLayer(), nullptr);
    EXPECT_TRUE(play->getBoard()->getIsCanTouch());
    for (int i = 0; i < 5 && !levelEnded(play); ++i) ASSERT_TRUE(playRandomDrag(stage, random));
    // The popup is fetched anew because the earlier pointer belongs to the one that was closed.
    failed = play->getFailedLayer();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->isGemButtonEnabled());
    EXPECT_TRUE(failed->isVideoButtonEnabled());
    EXPECT_EQ(play->getLevelMeter()->getMoves(), 0);
    // A failure gives no life back, neither the first time nor after the bought moves.
    EXPECT_EQ(stage.data()->getEnergy(), lives);
    EXPECT_FALSE(play->getPassLayer()->isVisible());
}

// A few random drags on every built-in level (30 under the soak label), the levels in eight
// shards of every eighth level.
int dragsPerLevel() {
    const char* drags = std::getenv("CORUNDEX_SAGA_PLAY_DRAGS");
    // Without the variable each level gets 3 drags. Text that isn't a number makes atoi return 0,
    // which is raised to 1, so a level is never skipped.
    return drags ? std::max(1, std::atoi(drags)) : 3;
}

constexpr int SHARDS = 8;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, RandomDragsSettleAndKeepMovesAndEnergiesInRange) {
    const int drags = dragsPerLevel();
    SagaSceneStage stage;
    for (int level = GetParam(); level <= Buzzaria::LevelData::totalMap(); level += SHARDS) {
        SCOPED_TRACE("level " + std::to_string(level));
        stage.playerAt(level);
        PlayScene* play = stage.openLevel(level);
        ASSERT_NE(play, nullptr);
        stage.driver.advance(1);
        // Seeding with the level number makes a level's choices independent of its shard and of
        // the levels played before it.
        std::mt19937 random(static_cast<unsigned>(level));
        for (int i = 0; i < drags && !levelEnded(play); ++i) {
            // The swaps are collected again for each drag, since they hold pointers to pieces that
            // the last drag may have removed. The empty check must come before the pick: size() -
            // 1 would wrap around to a huge index.
            const std::vector<Swap> swaps = legalSwaps(*play->getBoard());
            if (swaps.empty()) break;
            drag(stage,
                 swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)]);
            ASSERT_GE(settle(stage), 0) << "drag " << i << " did not settle";
            // The level's own count is raised to zero before comparing, because the meter doesn't
            // go below zero.
            EXPECT_EQ(play->getLevelMeter()->getMoves(),
                      std::max(play->getLevelInfo()->getTotalMove(), 0));
            EXPECT_GE(play->getLevelMeter()->getMoves(), 0);
            for (auto* button : play->getSupportSprites()) {
                EXPECT_GE(button->getEnergy(), 0);
                EXPECT_LE(button->getEnergy(), button->getMaxEnergy());
            }
        }
        if (levelEnded(play)) {
            // Exactly one result popup may show: the comparison fails when both are there and when
            // neither is.
            EXPECT_NE(play->getFailedLayer() != nullptr, play->getPassLayer()->isVisible());
        }
    }
}

// Range leaves out its end, so the shards start at levels 1 to 8 and step by 8. Shard 1 plays 1,
// 9, 17 and so on, and together they cover each level once.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, SHARDS + 1));

}  // namespace
}  // namespace sagaplaytest
