// Building the scene and ending a level: the footer's boosters, bad level numbers, the play
// counter, the pass (recorded once, a life back only when this play took one), the failure
// popup and its ways to continue, and quitting.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/platform/user_default.h"
#include "saga/board/level_data.h"
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/level_failed_layer.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/level_pass_layer.h"
#include "saga/play/play_scene.h"
#include "saga/play/support_sprite.h"
#include "saga/play/target_sprite.h"
#include "saga/social/option_layer.h"
#include "tests/saga/play/saga_scene_stage.h"

namespace sagaplaytest {
namespace {

using Buzzaria::PlayScene;

// Gives the booster types in slot order; an empty slot appears as -1.
std::vector<int> footerTypes(const PlayScene* play) {
    std::vector<int> types;
    for (auto* button : play->getSupportSprites()) types.push_back(button->getSupportItemType());
    return types;
}

TEST(PlaySceneFooter, BoostersByTheLevelAndByProgressInFiveSlots) {
    // The level opened and the player's progress are separate inputs, since a booster can come
    // from either. In the last field -2 stands for a button charged to its own max, and 0 or more
    // is the energy itself.
    struct Case {
        int level, current;
        std::vector<int> types;
        int chameleonEnergy;  // -1: no chameleon button
    } cases[] = {
        {1, 1, {-1, -1, -1, -1, -1}, -1},
        {6, 6, {1, -1, -1, -1, -1}, -1},
        {11, 11, {1, 4, -1, -1, -1}, -1},
        // Level 23 names the chameleon: unlocked and charged at once.
        {23, 23, {0, 1, 4, -1, -1}, -2},
        // By progress alone from 24 on, empty.
        {24, 24, {0, 1, 4, -1, -1}, 0},
        {40, 40, {0, 1, 2, 4, -1}, 0},
        {70, 70, {0, 1, 2, 4, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new stage for each row, so boosters unlocked by one row can't leak into the next.
        SagaSceneStage stage;
        stage.playerAt(c.current);
        PlayScene* play = stage.openLevel(c.level);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(footerTypes(play), c.types);
        const auto& buttons = play->getSupportSprites();
        // The chameleon is type 0 and comes first in the footer whenever it is there, so slot 0 is
        // the one to read.
        if (c.chameleonEnergy != -1) {
            ASSERT_EQ(buttons.at(0)->getSupportItemType(), 0);
            const int expected = c.chameleonEnergy == -2 ? buttons.at(0)->getMaxEnergy() : 0;
            EXPECT_EQ(buttons.at(0)->getEnergy(), expected);
            // A max of 0 would let the full and the empty case look alike, so it has to be
            // positive.
            EXPECT_GT(buttons.at(0)->getMaxEnergy(), 0);
            EXPECT_TRUE(stage.data()->isBoosterUnlocked(0));
        }
        for (auto* button : buttons)
            EXPECT_EQ(button->getIsSupportItemEnable(), button->getSupportItemType() >= 0);
        // Progress alone never unlocks these two, not even in the row for level 70.
        EXPECT_FALSE(stage.data()->isBoosterUnlocked(3));
        EXPECT_FALSE(stage.data()->isBoosterUnlocked(6));
    }
}

TEST(PlaySceneFooter, TypesThreeAndSixOnlyWhenALevelNamesThem) {
    SagaSceneStage stage;
    // Progress this high brings types 0, 1, 2, 4 and 5 by itself, which leaves 3 and 6 to the
    // level's list.
    stage.playerAt(100);
    Buzzaria::LevelInfo* base = Buzzaria::LevelInfo::create(30);
    ASSERT_NE(base, nullptr);
    Buzzaria::LevelLists lists{base->getListTarget(),      base->getListPercentSpawn(),
                               base->getListCellInfo(),    base->getListInitItemWithRandomPos(),
                               base->getListSupportItem(), base->getListSupportItemEnergy(),
                               base->getListStarPercent()};
    // The list is indexed by booster type: seven entries, with a 1 only for the two types under
    // test.
    lists.supportItem.assign(7, 0);
    lists.supportItem[3] = lists.supportItem[6] = 1;
    PlayScene* play = stage.openRecord(
        Buzzaria::LevelInfo::create(30, base->getPlayType(), base->getTotalMove(), lists));
    ASSERT_NE(play, nullptr);
    // Seven boosters, no empty slot.
    EXPECT_EQ(footerTypes(play), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(PlaySceneBuilding, ALevelOutsideTheListMakesNoSceneAndOneLogLine) {
    SagaSceneStage stage;
    stage.playerAt(1);
    // Kept to show at the end that the failed calls did not replace the running scene.
    engine::Scene* before = SagaSceneStage::running();
    // Zero, a negative number and the first number past the last level cover both ends of the
    // valid range.
    for (int level : {0, -3, Buzzaria::LevelData::totalMap() + 1}) {
        // The log is emptied for each level, so the count of one belongs to this call alone.
        stage.driver.clearLog();
        EXPECT_EQ(PlayScene::createScene(level), nullptr) << level;
        EXPECT_EQ(stage.driver.countLogLines("PlayScene::createScene"), 1u) << level;
    }
    // A scene change may be waiting for the next frame, so one frame runs before the running scene
    // is compared.
    stage.driver.step();
    EXPECT_EQ(SagaSceneStage::running(), before);
}

TEST(PlaySceneBuilding, ChildrenTagsAndSharedValues) {
    SagaSceneStage stage;
    stage.playerAt(1);
    PlayScene* play = stage.openLevel(1);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getLayerKind(), GameBaseLayer::LayerKind::SagaPlayScene);
    // The pass popup exists from the start, hidden, and can be found by its tag; a pass only has
    // to show it.
    EXPECT_EQ(play->getChildByTag(PlayScene::PASS_POPUP_TAG), play->getPassLayer());
    EXPECT_FALSE(play->getPassLayer()->isVisible());
    EXPECT_EQ(play->getPassLayer()->getLocalZOrder(), 10);
    EXPECT_EQ(play->getBoard()->getLocalZOrder(), 2);
    EXPECT_EQ(play->getOptionLayer()->getLocalZOrder(), 3);
    // The cell size is a shared value that must be set, and square, once a level has been built.
    EXPECT_GT(Buzzaria::CommonConstant::CELL_WIDTH, 0);
    EXPECT_EQ(Buzzaria::CommonConstant::CELL_WIDTH, Buzzaria::CommonConstant::CELL_HEIGHT);
    EXPECT_EQ(play->getTargets().size(), 1u);
    // The meter starts with the level's full number of moves.
    EXPECT_EQ(play->getLevelMeter()->getMoves(), play->getLevelInfo()->getTotalMove());
    // The samples lie at the edges of the level ranges: 22 and 23 get different pictures, and from
    // 108 on the first picture is used again.
    EXPECT_STREQ(PlayScene::backgroundFor(22), "background_1.jpg");
    EXPECT_STREQ(PlayScene::backgroundFor(23), "background_2.jpg");
    EXPECT_STREQ(PlayScene::backgroundFor(54), "background_3.jpg");
    EXPECT_STREQ(PlayScene::backgroundFor(107), "background_4.jpg");
    EXPECT_STREQ(PlayScene::backgroundFor(108), "background_1.jpg");
}

TEST(PlaySceneBuilding, PlayCounterCountsEachPlayAndStaysAtTheLargestInt) {
    // A negative stored value is treated as zero, so the first play counts as 1.
    EXPECT_EQ(PlayScene::nextPlayCounter(-7), 1);
    EXPECT_EQ(PlayScene::nextPlayCounter(0), 1);
    EXPECT_EQ(PlayScene::nextPlayCounter(41), 42);
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // counter stops there.
    EXPECT_EQ(PlayScene::nextPlayCounter(INT_MAX), INT_MAX);
    SagaSceneStage stage;
    stage.playerAt(1);
    engine::UserDefault::getInstance()->setIntegerForKey(PlayScene::PLAY_COUNTER_KEY, INT_MAX);
    // Opening a level is what counts a play; two openings at the limit must leave the stored value
    // unchanged.
    ASSERT_NE(stage.openLevel(1), nullptr);
    ASSERT_NE(stage.openLevel(2), nullptr);
    EXPECT_EQ(stage.reloadedCounter(), INT_MAX);
    // The same path from an ordinary value: 3 becomes 4 after one opening.
    engine::UserDefault::getInstance()->setIntegerForKey(PlayScene::PLAY_COUNTER_KEY, 3);
    ASSERT_NE(stage.openLevel(1), nullptr);
    EXPECT_EQ(stage.reloadedCounter(), 4);
}

// ---- End of the level ----

// Every target of the scene met.
void meetTargets(PlayScene* play) {
    // Only the missing part is added, so progress made before the call is not counted twice: with
    // 30 required and 12 collected, 18 are added.
    for (auto* target : play->getTargets())
        target->addUserScore(target->getRequireTarget() - target->getUserScore());
}

TEST(PlaySceneResult, APassRecordsOnceOpensOnePopupAndGivesTheTakenLifeBack) {
    SagaSceneStage stage;
    stage.playerAt(5);
    // The life this play costs is taken here, before the scene opens, and lives is read after it.
    // A returned life therefore shows as lives + 1.
    stage.data()->consumeAnEnergy();
    const int lives = stage.data()->getEnergy();
    PlayScene* play = stage.openLevel(5);
    ASSERT_NE(play, nullptr);
    meetTargets(play);
    play->showResultOfGame();
    // The second call must only write the log line. If it ran the pass again, it would give back a
    // second life.
    play->showResultOfGame();
    EXPECT_TRUE(play->getPassLayer()->isVisible());
    EXPECT_EQ(stage.driver.countLogLines("show level pass multiple times"), 1u);
    EXPECT_EQ(stage.data()->getEnergy(), lives + 1);
    // The level just passed was the player's current one, so progress moves from 5 to 6.
    EXPECT_EQ(stage.data()->getCurrentLevel(), 6);
    EXPECT_TRUE(play->getPassLayer()->isUnlockedNewLevel());
    EXPECT_TRUE(play->isShowingResultDialog());

    // The replay takes no life, and its pass gives none back.
    stage.driver.advance(5);
    // The popup's buttons wake only after the star sequence, which is why time runs before this
    // click.
    play->getPassLayer()->buttonReplayClicked();
    stage.driver.advance(0.5);
    // The replay is a new PlayScene, found as the first child of the running scene. From here on
    // the old pointer is only compared, not used.
    auto* replay = dynamic_cast<PlayScene*>(SagaSceneStage::running()->getChildren().at(0));
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay, play);
    EXPECT_FALSE(replay->isLifeTaken());
    meetTargets(replay);
    replay->showResultOfGame();
    EXPECT_EQ(stage.data()->getEnergy(), lives + 1);
    // Level 5 is behind the player by now, so passing it again opens nothing new.
    EXPECT_FALSE(replay->getPassLayer()->isUnlockedNewLevel());
}

TEST(PlaySceneResult, NoTouchReachesTheBoardOrFooterDuringTheStarSequence) {
    SagaSceneStage stage;
    stage.playerAt(30);
    PlayScene* play = stage.openLevel(30);
    ASSERT_NE(play, nullptr);
    stage.driver.advance(1);
    // Before the pass a footer touch is taken (one line while the refill popup is missing).
    stage.driver.clearLog();
    // Proves that a tap does reach the footer, without which the zero counted after the pass would
    // mean nothing. At level 30 the first button is an empty booster, and touching it writes the
    // line.
    stage.tapOn(play->getSupportSprites().at(0));
    ASSERT_EQ(stage.driver.countLogLines("booster"), 1u);
    meetTargets(play);
    play->showResultOfGame();
    Buzzaria::LevelPassLayer* pass = play->getPassLayer();
    EXPECT_FALSE(pass->isButtonsActive());
    // Clears the line from the first tap, so the zero below speaks only for the taps made during
    // the star sequence.
    stage.driver.clearLog();
    // A touch on a booster button and on the board.
    stage.tapOn(play->getSupportSprites().at(0));
    stage.tapOn(play->getBoard());
    EXPECT_EQ(stage.driver.countLogLines("booster"), 0u);
    // The sequence lasts 1.5 seconds plus one for each star; the extra 0.1 steps past its end.
    // With three stars that is 4.6 seconds.
    stage.driver.advance(1.5 + pass->getStars() + 0.1);
    EXPECT_TRUE(pass->isButtonsActive());
}

TEST(PlaySceneResult, EachWayToContinueOnceAPlayAndTheLifeStaysSpent) {
    SagaSceneStage stage;
    stage.playerAt(5, 50);
    stage.data()->consumeAnEnergy();
    const int lives = stage.data()->getEnergy();
    PlayScene* play = stage.openLevel(5);
    ASSERT_NE(play, nullptr);
    // Read before anything is bought, because continuing raises the total kept in the level's
    // record.
    const int moves = play->getLevelInfo()->getTotalMove();

    // No target has been met, so this end is a failure.
    play->showResultOfGame();
    Buzzaria::LevelFailedLayer* failed = play->getFailedLayer();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->getLocalZOrder(), 10);
    EXPECT_FALSE(play->getHeader()->isVisible());
    // A second end while the popup is open does nothing.
    play->showResultOfGame();
    EXPECT_EQ(play->getFailedLayer(), failed);
    std::size_t popups = 0;
    // Counted by tag, as the pointer check alone would not notice a second popup lying beside the
    // first.
    for (engine::Node* child : play->getChildren())
        popups += child->getTag() == PlayScene::FAILED_POPUP_TAG;
    EXPECT_EQ(popups, 1u);
    EXPECT_TRUE(failed->isGemButtonEnabled());
    EXPECT_TRUE(failed->isVideoButtonEnabled());

    // Gold: the cloud takes it, the level goes on with 5 more moves.
    failed->buttonUseGemClicked();
    failed->onConsumeGemSuccessed();
    // One frame runs before the popup is checked to be gone.
    stage.driver.step();
    EXPECT_EQ(play->getFailedLayer(), nullptr);
    EXPECT_TRUE(play->getHeader()->isVisible());
    EXPECT_TRUE(play->isBoughtMoves());
    // Both the level's record and the meter must grow by 5, or the moves shown would differ from
    // the moves allowed.
    EXPECT_EQ(play->getLevelInfo()->getTotalMove(), moves + 5);
    EXPECT_EQ(play->getLevelMeter()->getMoves(), moves + 5);
    EXPECT_TRUE(play->getBoard()->getIsCanTouch());

    // A second failure in the same play: gold is used up as a way to continue, while the video is
    // still open.
    play->showResultOfGame();
    failed = play->getFailedLayer();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->isGemButtonEnabled());
    EXPECT_TRUE(failed->isVideoButtonEnabled());
    // Even a direct click and success callback must not continue the level again; the popup stays
    // and no moves are added, as the total of moves + 10 below confirms.
    failed->buttonUseGemClicked();
    failed->onConsumeGemSuccessed();
    EXPECT_EQ(play->getFailedLayer(), failed);  // gold no more

    failed->buttonFreeVideoClicked();
    failed->onReceivedRewardWatchVideo("{}");
    stage.driver.step();
    EXPECT_EQ(play->getFailedLayer(), nullptr);
    // 5 moves from gold and 5 from the video.
    EXPECT_EQ(play->getLevelInfo()->getTotalMove(), moves + 10);

    // At the third failure both ways are spent, and giving up is what remains.
    play->showResultOfGame();
    failed = play->getFailedLayer();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->isGemButtonEnabled());
    EXPECT_FALSE(failed->isVideoButtonEnabled());
    failed->buttonGiveUpClicked();
    // Leaving for the map takes some time, so the count is read after 1.5 seconds.
    stage.driver.advance(1.5);
    EXPECT_EQ(stage.mapScenes, 1);
    // Neither continuing nor giving up returns the life taken before the level opened.
    EXPECT_EQ(stage.data()->getEnergy(), lives);
}

TEST(PlaySceneResult, QuittingLeavesTheLifeSpentAndOpensTheMap) {
    SagaSceneStage stage;
    stage.playerAt(5);
    // The life is spent before the level, as in the tests above, so an unchanged count at the end
    // shows that quitting gave nothing back.
    stage.data()->consumeAnEnergy();
    const int lives = stage.data()->getEnergy();
    PlayScene* play = stage.openLevel(5);
    ASSERT_NE(play, nullptr);
    play->getOptionLayer()->setShowHideOptionLayer(true);
    play->buttonOptionBackToGameClicked();
    EXPECT_FALSE(play->getOptionLayer()->isShowing());
    // This only asks for confirmation; the level is left by the next call, which stands for the
    // player's yes.
    play->buttonOptionQuitLevelClicked();
    EXPECT_NE(play->getChildByTag(2001), nullptr);  // the message box
    play->menuOptionQuitLevelClicked();
    stage.driver.advance(1.5);
    EXPECT_EQ(stage.mapScenes, 1);
    EXPECT_EQ(stage.data()->getEnergy(), lives);
    // Quitting must not count as a pass, so the current level stays at 5.
    EXPECT_EQ(stage.data()->getCurrentLevel(), 5);
}

}  // namespace
}  // namespace sagaplaytest

namespace sagaplaytest {
namespace {

TEST(PlaySceneTutorialHints, TheMovesAndBoosterHighlightsByLevelAndStep) {
    SagaSceneStage stage;
    stage.playerAt(23);
    PlayScene* two = stage.openLevel(2);
    ASSERT_NE(two, nullptr);
    // The arguments are the level and the tutorial step; only step 3 of level 2 highlights the
    // moves.
    const auto moves = two->getListHintCells(2, 3);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0]->getScale(), 2.0f);
    const engine::Rect meter = two->getLevelMeter()->getBoundingBox();
    // The meter's top left corner in world coordinates, the point from which the expected
    // highlight is measured.
    const engine::Vec2 top = two->getLevelMeter()->convertToWorldSpace(
        engine::Vec2(0, two->getLevelMeter()->getContentSize().height));
    // Centred across the meter and 35 percent of its height below the top: for a meter 200 by 100
    // with its corner at (50, 900) that is (150, 865).
    EXPECT_NEAR(moves[0]->getPosition().x, top.x + meter.size.width / 2, 0.5f);
    EXPECT_NEAR(moves[0]->getPosition().y, top.y - 0.35f * meter.size.height, 0.5f);
    // The highlight only points at the moves; it gives the player no cell to touch.
    EXPECT_TRUE(two->getListInteractCells(2, 3).empty());
    EXPECT_TRUE(two->getListHintCells(2, 4).empty());

    PlayScene* booster = stage.openLevel(23);
    ASSERT_NE(booster, nullptr);
    // Level 23 is where the chameleon arrives, so the highlight lies exactly on the first footer
    // button, at 1.5 times the size.
    const auto highlight = booster->getListHintCells(23, 5);
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_FLOAT_EQ(highlight[0]->getScale(), 1.5f);
    EXPECT_EQ(highlight[0]->getPosition(), booster->getSupportSprites().at(0)->getPosition());
    EXPECT_TRUE(booster->getListInteractCells(23, 1).empty());
    // The level before has no booster hint, so asking this scene about 22 must return an empty
    // list.
    EXPECT_TRUE(booster->getListHintCells(22, 1).empty());
    // Asking for hints only builds the lists; it must not start or show a tutorial.
    EXPECT_FALSE(booster->isInTutorialProgress());
    EXPECT_FALSE(booster->isShowingTutorial());
}

}  // namespace
}  // namespace sagaplaytest
