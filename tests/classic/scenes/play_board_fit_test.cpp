// The Classic and Speed boards on a tall phone, a 3:2 phone and a 4:3 tablet, drawn for real:
// the grid lies exactly on the board picture between the bars, the gem drawn under a finger is
// the one the touch selects, gems falling in show only over the board, and the dimmer covers
// the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "classic/board/gray_layer.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "drawn_pixels.h"
#include "game_stage.h"

using namespace Corundex;
using displaytest::DEVICE_SCREENS;
using displaytest::DeviceScreen;
using gametest::GameStage;

namespace {

struct PlayParts {
    DiamondDisplayLayer* view = nullptr;
    engine::Sprite* boardBackground = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
};

struct ModeCase {
    const char* name;
    std::function<PlayParts(GameStage&)> open;  // the scene built, the board not yet landed
};

template <class T>
PlayParts partsOf(T* game) {
    if (!game) return {};
    return {game->getBoardView(), game->getBoardBackground(), game->getProgressBar()};
}

const ModeCase MODES[] = {
    {"Classic",
     [](GameStage& stage) {
         stage.driver.run(ClassicPlayScene::createScene(""));
         return partsOf(stage.running<ClassicPlayScene>());
     }},
    {"Speed",
     [](GameStage& stage) {
         SpeedPlayScene* game = SpeedPlayScene::create();
         if (!game) return PlayParts{};
         engine::Scene* scene = engine::Scene::create();
         scene->addChild(game);
         stage.driver.run(scene);
         return partsOf(game);
     }},
};

engine::Rect worldBox(const engine::Node* node) {
    return node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
}

// The grid of 8 x 8 cells in world space.
engine::Rect gridBox(const DiamondBatch* board) {
    float side = 8 * CommonConstant::CELL_WIDTH;
    return board->getNodeToWorldTransform().apply(engine::Rect(0, 0, side, side));
}

void expectSameRect(const engine::Rect& a, const engine::Rect& b) {
    constexpr float TOLERANCE = 0.01f;
    EXPECT_NEAR(a.getMinX(), b.getMinX(), TOLERANCE);
    EXPECT_NEAR(a.getMinY(), b.getMinY(), TOLERANCE);
    EXPECT_NEAR(a.getMaxX(), b.getMaxX(), TOLERANCE);
    EXPECT_NEAR(a.getMaxY(), b.getMaxY(), TOLERANCE);
}

// Pixels of a design rectangle that differ between two frames by more than a small amount.
int changedPixels(const engine::PixelBuffer& a, const engine::PixelBuffer& b,
                  const engine::Rect& area) {
    engine::Vec2 from = displaytest::framePoint({area.getMinX(), area.getMaxY()});
    engine::Vec2 to = displaytest::framePoint({area.getMaxX(), area.getMinY()});
    int changed = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
        for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
            engine::Color4B p = a.at(x, y), q = b.at(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return changed;
}

}  // namespace

TEST(PlayBoardFit, TheGridLiesOnTheBoardPictureAndTouchesPickTheGemDrawn) {
    for (const DeviceScreen& device : DEVICE_SCREENS) {
        for (const ModeCase& mode : MODES) {
            SCOPED_TRACE(std::string(device.name) + " " + mode.name);
            GameStage stage(nullptr, true, true, &device);
            ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
            PlayParts parts = mode.open(stage);
            ASSERT_NE(parts.view, nullptr);
            ASSERT_NE(parts.boardBackground, nullptr);
            ASSERT_NE(parts.progressBar, nullptr);
            DiamondBatch* board = parts.view->getBoard();

            // Gems falling in during the landing show only over the board: the strip between
            // the board and the bar looks the same as once the board is still.
            engine::Rect grid = gridBox(board);
            engine::Rect bar = worldBox(parts.progressBar);
            engine::Rect strip(grid.getMinX(), grid.getMaxY(), grid.size.width,
                               bar.getMinY() - grid.getMaxY());
            std::vector<engine::PixelBuffer> falling;
            for (int frame = 0; frame < 4; ++frame) {
                {
                    displaytest::QuickFrames quick;
                    stage.driver.steps(6);
                }
                falling.push_back(displaytest::drawStill());
            }
            {
                displaytest::QuickFrames quick;
                stage.driver.advance(3.5);  // landed, the start banner gone
            }
            ASSERT_TRUE(parts.view->isFinishIniting());
            engine::PixelBuffer still = displaytest::drawStill();
            ASSERT_GT(strip.size.height, 0) << "room between the board and the bar";
            for (const engine::PixelBuffer& shot : falling)
                EXPECT_EQ(changedPixels(shot, still, strip), 0);

            expectSameRect(grid, worldBox(parts.boardBackground));
            EXPECT_LE(grid.getMaxY(), bar.getMinY()) << "under the progress bar";
            EXPECT_GE(grid.getMinX(), 0);
            EXPECT_LE(grid.getMaxX(), engine::Director::getInstance()->getVisibleSize().width);

            for (auto [row, column] : {std::pair{0, 0}, {0, 7}, {7, 0}, {7, 7}, {3, 4}}) {
                SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
                DiamondSprite* gem = board->getDiamondAt(row, column);
                ASSERT_NE(gem, nullptr);
                engine::Vec2 centre =
                    board->convertToWorldSpace(board->caculateDiamondPosition(row, column));
                EXPECT_EQ(displaytest::nearestGemColour(displaytest::pixelAt(still, centre)),
                          gem->getDiamondId());
                stage.driver.tap(centre);
                EXPECT_EQ(board->getSelectedDiamond(), gem);
                stage.driver.tap(centre);  // a second tap lets it go
                EXPECT_EQ(board->getSelectedDiamond(), nullptr);
            }

            // The dimmer of big effects covers the whole screen, not the board's corner on.
            parts.view->showGrayLayer();
            ASSERT_NE(parts.view->getGrayLayer(), nullptr);
            ASSERT_NE(parts.view->getGrayLayer()->getDimmer(), nullptr);
            engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            expectSameRect(worldBox(parts.view->getGrayLayer()->getDimmer()),
                           engine::Rect(0, 0, visible.width, visible.height));
        }
    }
}
