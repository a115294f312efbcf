/*
 * Supplies the fixture for display tests: a stage that owns a recording delegate and puts a real
 * display view into a running scene. The view reports scores, coins and endings to the delegate,
 * which logs them and may call back into the view to start a level up. The delegate and the view
 * hold pointers to each other, so the stage connects them during construction and tears down while
 * both still exist.
 */
#pragma once
// The classic board view on the asset stage, with a play scene that keeps the counters the way
// the Classic scene does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/scenes/diamond_display_layer.h"
#include "engine/scene/scene.h"
#include "tests/classic/board/board_test_support.h"
#include "tests/classic/scenes/asset_stage.h"

namespace displaytest {

using namespace Corundex;

// Like the Classic scene: scores and coins into the counters, a level up at the target.
class RecordingPlayScene : public PlaySceneDelegate {
public:
    void addCoin(int coins) override {
        calls.push_back("addCoin");
        CommonConstant::totalCoinInGame += coins;
    }
    void addScore(int points) override {
        calls.push_back("addScore");
        scores.push_back(points);
        CommonConstant::totalScore += points;
        // The new points are added before the comparison, so the score that reaches the target
        // triggers the level up itself. The isLevelUp() check keeps later scores from starting it
        // again.
        if (view && levelTarget > 0 && CommonConstant::totalScore >= levelTarget &&
            !view->isLevelUp())
            view->levelUp();
    }
    bool isBoostBreakNoMoreMove() override { return false; }
    void speedNoMoreMove() override { calls.push_back("speedNoMoreMove"); }
    void goToLevelUpScene() override { calls.push_back("goToLevelUpScene"); }
    void classicNoMoreMove() override { calls.push_back("classicNoMoreMove"); }

    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }

    // Method names in call order, so tests can check the sequence as well as the number of calls.
    std::vector<std::string> calls;
    std::vector<int> scores;
    DiamondDisplayLayer* view = nullptr;
    // At 0 no score can cause a level up.
    int levelTarget = 0;
};

class DisplayStage : public AssetStage {
public:
    explicit DisplayStage(PLAY_MODE mode = CLASSIC_MODE, std::uint32_t seed = 1,
                          bool realDrawing = false)
        : AssetStage(seed, realDrawing) {
        // The counters are statics shared by all tests in the process, so they are reset before
        // the view is created and can read them.
        CXCommonFunction::resetClassicData();
        CommonConstant::totalCoin = 0;
        CommonConstant::isAutoHint = false;

        scene = engine::Scene::create();
        driver.run(scene);
        view = DiamondDisplayLayer::create(&playScene, mode);
        EXPECT_NE(view, nullptr);
        playScene.view = view;
        view->setPosition(8, 100);
        scene->addChild(view);
        driver.step();
    }
    // Runs in this destructor because playScene, whose address the view received, is destroyed
    // before the base class destructor runs.
    ~DisplayStage() override { tearDown(); }
    DisplayStage(const DisplayStage&) = delete;
    DisplayStage& operator=(const DisplayStage&) = delete;

    DiamondBatch* board() const { return view->getBoard(); }
    DiamondSprite* at(int row, int column) const { return board()->getDiamondAt(row, column); }

    // Lands a board from a grid (see board_test_support.h) and waits for the start banner.
    void start(const std::vector<std::string>& grid) {
        view->startGame(boardtest::parseGrid(grid));
        land();
    }
    // Starts with an empty gem list instead of a fixed grid, for tests that don't depend on the
    // layout.
    void startNew() {
        view->startGame(std::vector<DiamondData>{});
        land();
    }
    void land() {
        driver.advance(DiamondBatch::LANDING_TIME + 0.05);
        EXPECT_TRUE(view->isFinishIniting());
        // Sounds played up to here, including the start banner's, are left out of countSound().
        _soundsSeen = audio->playedEffects().size();
    }

    // A cell's centre in design (touch) coordinates.
    engine::Vec2 cellPoint(int row, int column) const {
        return board()->convertToWorldSpace(board()->caculateDiamondPosition(row, column));
    }

    // Sound files played since the board landed.
    std::size_t countSound(const std::string& file) const {
        std::size_t n = 0;
        const auto& played = audio->playedEffects();
        // Compares file names only, so the asset directory doesn't matter.
        for (std::size_t i = _soundsSeen; i < played.size(); ++i)
            n += std::filesystem::path(played[i].file).filename() == file ? 1 : 0;
        return n;
    }

    RecordingPlayScene playScene;
    engine::Scene* scene = nullptr;
    DiamondDisplayLayer* view = nullptr;

private:
    std::size_t _soundsSeen = 0;
};

}  // namespace displaytest
