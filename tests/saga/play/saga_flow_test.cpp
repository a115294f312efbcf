// The saga through touches on the manual clock: Battle on the main menu, the loading scene, the
// map, level 1's info popup, play, a pass by a drag, and the way back to the map with the
// level-up walk that unlocks level 2; on the map a finger that moves 9 points taps a node and
// one that moves 10 scrolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/scenes/main_menu_scene.h"
#include "frame/events/game_event_id.h"
#include "engine/scene/view.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_info.h"
#include "engine/skeleton/skeleton_animation.h"
#include "saga/map/map_item_sprite.h"
#include "saga/map/map_path_layer.h"
#include "saga/social/scroll_view_ex.h"
#include "saga/play/level_info_layer.h"
#include "saga/social/group_avatar_sprite.h"
#include "saga/progress/game_loading_scene.h"
#include "saga/progress/level_map_scene.h"
#include "tests/saga/board/saga_board_stage.h"
#include "tests/saga/play/scene_drags.h"

namespace sagaplaytest {
namespace {

using Buzzaria::LevelMapScene;

// Three snails: the drag of (1, 2) down onto (0, 2) lines them up on row 0.
const std::vector<std::string> SNAIL_LINE = {
    "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0",
    "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "0 0 4 0 0 0 0 0", "4 4 1 0 0 0 0 0",
};

template <typename T>
T* runningLayer() {
    engine::Scene* scene = SagaSceneStage::running();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

TEST(SagaFlow, BattleLoadingMapLevelOnePassedAndBackToTheMapWithLevelTwoOpen) {
    SagaSceneStage stage;
    // The real map behind the factory, as the installation has it.
    Buzzaria::setMapSceneFactory([](bool levelUp) { return LevelMapScene::createScene(levelUp); });
    LevelMapScene::resetFacebookRefreshTime();
    // A first entry, and the next test's too.
    struct FirstEntry {
        FirstEntry() { Buzzaria::CommonConstant::isFirstTimeLoading = true; }
        ~FirstEntry() { Buzzaria::CommonConstant::isFirstTimeLoading = true; }
    } firstEntry;

    engine::Director::getInstance()->replaceScene(Corundex::MainMenuScene::createScene());
    stage.driver.advance(1);
    auto* menu = runningLayer<Corundex::MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    stage.tapOn(menu->getButtons()[2]);  // Battle
    stage.driver.advance(1);
    ASSERT_NE(runningLayer<Buzzaria::GameLoadingScene>(), nullptr);

    stage.driver.advance(2.5);  // the first entry's wait
    ASSERT_EQ(stage.host->callsTo("loginToParseCloud").size(), 1u);
    stage.send(EVENT_PARSE_CLOUD_AUTHENTICATED);
    stage.driver.advance(0.5);
    stage.send(EVENT_PARSE_GET_GAME_INFO_SUCCESS, progresstest::playerRecord("u1", "", {}).c_str());
    stage.driver.advance(2);
    LevelMapScene* map = runningLayer<LevelMapScene>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(stage.data()->getCurrentLevel(), 1);
    const int lives = stage.data()->getEnergy();

    // Level 1's node opens its popup; play takes a life and opens the play scene.
    stage.tapOn(map->getMapPathLayer()->getLevelNode(1));
    auto* info =
        dynamic_cast<Buzzaria::LevelInfoLayer*>(map->getChildByTag(LevelMapScene::TAG_LEVEL_INFO));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLevel(), 1);
    stage.driver.advance(1);
    stage.tapOn(info->getPlayButton());
    stage.driver.advance(Buzzaria::LevelInfoLayer::PLAY_FADE_SECONDS + 1);
    Buzzaria::PlayScene* level1 = runningLayer<Buzzaria::PlayScene>();
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(level1->getLevelInfo()->getLevel(), 1);
    EXPECT_EQ(stage.data()->getEnergy(), lives - 1);

    // The built-in level 1 is dealt at random; a one-move fixture of level 1 stands in for it,
    // opened the way the popup opens a level whose life is taken.
    Buzzaria::PlayScene* play = stage.openRecord(Buzzaria::LevelInfo::create(
        1, sagatest::recordFromGrid(SNAIL_LINE, "ant 25 bee 25 firefly 25 scorpion 25", 1,
                                    "snail 3")));
    ASSERT_NE(play, nullptr);
    stage.driver.advance(1);
    ASSERT_TRUE(play->getBoard()->getIsCanTouch());
    Buzzaria::PlayBoardLayer& board = *play->getBoard();
    drag(stage, {board.getDiamondAt(1, 2), board.getDiamondAt(0, 2)});
    ASSERT_GE(settle(stage), 0);
    ASSERT_TRUE(play->getPassLayer()->isVisible());
    EXPECT_EQ(stage.data()->getCurrentLevel(), 2);
    EXPECT_EQ(stage.data()->getEnergy(), lives);

    // The pass popup's map button: the map with the walk from level 1 to level 2.
    for (int i = 0; i < 300 && !play->getPassLayer()->isButtonsActive(); ++i) stage.driver.step();
    ASSERT_TRUE(play->getPassLayer()->isButtonsActive());
    stage.tapOn(play->getPassLayer()->getMapButton());
    stage.driver.advance(1);
    map = runningLayer<LevelMapScene>();
    ASSERT_NE(map, nullptr);
    Buzzaria::MapPathLayer* path = map->getMapPathLayer();
    EXPECT_EQ(path->getEffectLevel(), 1);
    Buzzaria::MapItemSprite* node2 = path->getLevelNode(2);
    ASSERT_NE(node2, nullptr);
    ASSERT_NE(path->getMovingAvatar(), nullptr);
    const engine::Vec2 start = path->getMovingAvatar()->getPosition();
    EXPECT_EQ(node2->getFootSkeleton(), nullptr);
    EXPECT_EQ(stage.countSound("unlock_level.mp3"), 0u);
    stage.driver.advance(9);  // star effect, walk and unlock
    EXPECT_GT(path->getMovingAvatar()->getPosition().distance(start), 1) << "the walk";
    EXPECT_EQ(stage.countSound("unlock_level.mp3"), 1u);
    EXPECT_NE(node2->getFootSkeleton(), nullptr);
    EXPECT_TRUE(node2->isCurrentLevelNode());

    // Fingers on node 2: 9 points is a tap that opens its popup, 10 points scrolls instead.
    struct Case {
        float move;  // view points
        bool opens;
    };
    for (const Case c : {Case{10, false}, Case{9, true}}) {
        SCOPED_TRACE(c.move);
        map->removeChildByTag(LevelMapScene::TAG_LEVEL_INFO);
        const engine::Vec2 onNode = SagaSceneStage::centreOf(node2);
        const engine::Vec2 moved =
            onNode +
            engine::Vec2(0, c.move / engine::Director::getInstance()->getView()->getScaleY());
        const float before = map->getScrollView()->getContentOffset().y;
        stage.driver.press(onNode);
        stage.driver.move(moved);
        stage.driver.release(moved);
        stage.driver.step();
        auto* popup = dynamic_cast<Buzzaria::LevelInfoLayer*>(
            map->getChildByTag(LevelMapScene::TAG_LEVEL_INFO));
        EXPECT_EQ(popup != nullptr, c.opens);
        if (popup) {
            EXPECT_EQ(popup->getLevel(), 2);
        }
        if (!c.opens) {
            EXPECT_NE(map->getScrollView()->getContentOffset().y, before);
        }
        stage.driver.advance(2);
    }
}

}  // namespace
}  // namespace sagaplaytest
