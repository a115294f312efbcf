// The play screens' score on three devices: from a few digits to seven it stays between what
// is on its left (the level, the boost slots) and the coin box, shrunk only when it must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "game_stage.h"

using namespace Corundex;
using displaytest::DEVICE_SCREENS;
using gametest::GameStage;

namespace {

// One score to show and whether it must keep its full size. The tests put it on the Speed and the
// Classic screen for each device, take the right edge of what stands left of the score and the
// left edge of the coin box, both in world space, and require the label to fit between them. False
// for the flag means the scale is left unchecked, not that the label has to shrink.
struct ScoreCase {
    int score;
    bool fullSize;  // short enough to keep its size on every device
};

// From one digit to eight; only the single digit must stay unscaled on all the devices.
const ScoreCase SCORES[] = {{0, true}, {99900, false}, {9999900, false}, {99999900, false}};

// A bounding box is given in the parent's space, so it is the parent's transform that takes it to
// world space. The node must therefore have a parent.
engine::Rect worldBox(const engine::Node* node) {
    return node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
}

// Touching an edge is allowed, crossing it is not.
void expectBetween(const engine::Label* score, float left, float right) {
    engine::Rect box = worldBox(score);
    EXPECT_GE(box.getMinX(), left) << score->getString();
    EXPECT_LE(box.getMaxX(), right) << score->getString();
}

// The left edge of the pictures of the layer right of the score and level with it.
float coinBoxLeft(engine::Node* layer, const engine::Label* score) {
    // Starts far beyond any screen so that the first matching picture replaces it.
    float left = 1e9f;
    for (engine::Node* child : layer->getChildren()) {
        auto* box = dynamic_cast<engine::Sprite*>(child);
        if (!box) continue;
        engine::Rect r = worldBox(box);
        engine::Rect s = worldBox(score);
        // Compared with the score's middle, not its right edge, so that a box the score runs into
        // is still found. For a score from 100 to 220 and a box at 200, the middle is 160: the box
        // counts and the check then fails on 220 > 200. The other two conditions ask for overlap
        // in height.
        if (r.getMinX() > s.getMidX() && r.getMinY() < s.getMaxY() && r.getMaxY() > s.getMinY())
            left = std::min(left, r.getMinX());
    }
    return left;
}

}  // namespace

TEST(PlayScoreFit, TheSpeedScoreStaysBetweenTheSlotsAndTheCoinBox) {
    for (const auto& device : DEVICE_SCREENS) {
        for (const ScoreCase& c : SCORES) {
            SCOPED_TRACE(std::string(device.name) + " " + std::to_string(c.score));
            GameStage stage(nullptr, false, true, &device);
            SpeedPlayScene* game = SpeedPlayScene::create();
            ASSERT_NE(game, nullptr);
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(game);
            stage.driver.run(scene);
            CommonConstant::totalScore = c.score;
            // Set on the running scene as well as in the global total, then given a frame, so that
            // the label shows the new number and has its final scale when it is measured.
            game->setDisplayedScore(c.score);
            stage.driver.step();
            engine::Label* score = game->getScoreLabel();
            ASSERT_NE(score, nullptr);
            ASSERT_EQ(score->getString(), GameUtils::convertNumberToString(c.score));
            ASSERT_NE(game->getSlot(2).picture, nullptr);
            // The right edge of slot 2's picture is the left limit.
            expectBetween(score, worldBox(game->getSlot(2).picture).getMaxX(),
                          coinBoxLeft(game, score));
            if (c.fullSize) {
                EXPECT_EQ(score->getScale(), 1);
            }
        }
    }
}

TEST(PlayScoreFit, TheClassicScoreStaysBetweenTheLevelAndTheCoinBox) {
    for (const auto& device : DEVICE_SCREENS) {
        for (const ScoreCase& c : SCORES) {
            SCOPED_TRACE(std::string(device.name) + " " + std::to_string(c.score));
            GameStage stage(nullptr, false, true, &device);
            // Here the level and the score are set before the scene is created, which takes them
            // over while it is built; no later setter is called as in the Speed test.
            CommonConstant::classicLevel = 12;
            CommonConstant::totalScore = c.score;
            stage.driver.run(ClassicPlayScene::createScene(""));
            ClassicPlayScene* game = stage.running<ClassicPlayScene>();
            ASSERT_NE(game, nullptr);
            engine::Label* score = game->getScoreLabel();
            ASSERT_NE(score, nullptr);
            ASSERT_EQ(score->getString(), GameUtils::convertNumberToString(c.score));
            float levelRight = 0;
            // The level label is found by its text, which is why the level is fixed at 12 above.
            // If no label matched, levelRight would stay 0 and the ASSERT below would stop the
            // test.
            for (engine::Node* child : game->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child))
                    if (label->getString() == "LV 12") levelRight = worldBox(label).getMaxX();
            ASSERT_GT(levelRight, 0);
            expectBetween(score, levelRight, coinBoxLeft(game, score));
            if (c.fullSize) {
                EXPECT_EQ(score->getScale(), 1);
            }
        }
    }
}
