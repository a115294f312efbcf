#pragma once
// A saga board on a headless stage: the test art made in code, a recording delegate that acts
// like the play scene where the board relies on it, boards written as text grids, and a
// driver that steps frames under the manual clock.
//
// Grid: 8 lines, the first one is row 7 (the top); 8 cell codes per line separated by spaces,
// as in levels.txt ("." no cell, 0 a random piece, -2 grass, 203 a firefly on grass, ...). A
// trailing "s" makes the cell's piece sick ("1s", "1003s").
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/ref_vector.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "saga/board/cell_info.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/level_info.h"
#include "saga/board/level_record.h"
#include "saga/board/level_source.h"
#include "saga/board/piece_kind.h"
#include "saga/board/play_board_layer.h"
#include "saga/board/play_scene_delegate.h"
#include "tests/saga/board/assets/saga_test_assets.h"

namespace sagatest {

using Buzzaria::DiamondSprite;
using Buzzaria::LevelInfo;
using Buzzaria::PlayBoardLayer;

// ---- Delegate ----

class RecordingPlayScene : public Buzzaria::PlaySceneDelegate {
public:
    // Every operation by name, in order.
    std::vector<std::string> calls;
    // Destroyed pieces the scene counts, by kind: sick and eaten (not counted) ones are not.
    std::map<int, int> countedByKind;
    // Pieces reported by countDiamondDestroyed, kept alive so that no address is reused.
    engine::RefVector<DiamondSprite> reported;
    // Pieces reported more than once.
    std::vector<DiamondSprite*> reportedTwice;
    // Groups handed to showGetScoreWhenDestroyDiamond.
    std::vector<std::vector<DiamondSprite*>> scoreGroups;
    std::vector<int> cheers;
    // What the tutorial questions answer.
    bool showingTutorial = false;
    bool inTutorialProgress = false;
    std::vector<engine::Node*> interactCells;
    // The record whose moves usingAnMove spends and whose targets isPassedLevel reads.
    LevelInfo* levelInfo = nullptr;

    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
    void clear() {
        calls.clear();
        scoreGroups.clear();
        cheers.clear();
    }

    void countDiamondDestroyed(DiamondSprite* piece) override {
        calls.push_back("countDiamondDestroyed");
        if (reported.contains(piece)) {
            reportedTwice.push_back(piece);
            return;
        }
        reported.pushBack(piece);
        if (!piece->getIsNotCount() && !piece->isSick()) ++countedByKind[piece->getDiamondType()];
    }
    void usingAnMove() override {
        calls.push_back("usingAnMove");
        if (levelInfo) levelInfo->descreaseTotalMove();
    }
    void userTouchOnPlay() override { calls.push_back("userTouchOnPlay"); }
    bool isPassedLevel() override {
        calls.push_back("isPassedLevel");
        if (!levelInfo) return false;
        const std::vector<int> targets = levelInfo->getListTarget();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] <= 0) continue;
            auto counted = countedByKind.find(static_cast<int>(i) + 1);
            if (counted == countedByKind.end() || counted->second < targets[i]) return false;
        }
        return true;
    }
    void showResultOfGame() override { calls.push_back("showResultOfGame"); }
    void showConfettiEffect() override { calls.push_back("showConfettiEffect"); }
    void showGetScoreWhenDestroyDiamond(engine::Vec2 /*position*/, DiamondSprite* /*source*/,
                                        const std::vector<DiamondSprite*>& pieces,
                                        bool byHyperCube) override {
        calls.push_back("showGetScoreWhenDestroyDiamond");
        scoreGroups.push_back(pieces);
        for (DiamondSprite* piece : pieces) piece->playScanLineEffect(false, byHyperCube);
    }
    std::vector<engine::Sprite*> getListHintCells(int, int) override {
        calls.push_back("getListHintCells");
        return {};
    }
    std::vector<engine::Sprite*> getListInteractCells(int, int) override {
        calls.push_back("getListInteractCells");
        return {};
    }
    std::vector<engine::Node*> getListShowingInteractCells() override {
        calls.push_back("getListShowingInteractCells");
        return interactCells;
    }
    bool isShowingTutorial() override {
        calls.push_back("isShowingTutorial");
        return showingTutorial;
    }
    bool isInTutorialProgress() override {
        calls.push_back("isInTutorialProgress");
        return inTutorialProgress;
    }
    void setIsShowingTutorialLayer(bool showing) override {
        calls.push_back(showing ? "setIsShowingTutorialLayer(true)"
                                : "setIsShowingTutorialLayer(false)");
    }
    void closeTutorialLayer() override { calls.push_back("closeTutorialLayer"); }
    void showCheerEffect(Buzzaria::CHEER_TEXT_TYPE kind) override {
        calls.push_back("showCheerEffect");
        cheers.push_back(kind);
    }
};

// ---- Grids ----

// The level record of a grid, a spawn line in the level source's form ("ant 25 bee 25
// sick_snail 50") and optional target pairs ("snail 8"). Fails the test on a bad grid.
inline Buzzaria::LevelRecord recordFromGrid(const std::vector<std::string>& grid,
                                            const std::string& spawn, int moves = 20,
                                            const std::string& targets = "") {
    std::string text =
        "level 1\nmoves " + std::to_string(moves) + "\nspawn " + spawn + "\nstars 0 0 0\n";
    if (!targets.empty()) text += "target " + targets + "\n";
    text += "board\n";
    std::array<bool, Buzzaria::CELL_LIST_SIZE> sick{};
    EXPECT_EQ(grid.size(), 8u) << "a grid has 8 rows";
    for (std::size_t line = 0; line < grid.size() && line < 8; ++line) {
        std::istringstream tokens(grid[line]);
        std::string token;
        std::size_t column = 0;
        while (tokens >> token) {
            if (token.size() > 1 && token.back() == 's') {
                token.pop_back();
                if (line * 8 + column < sick.size()) sick[line * 8 + column] = true;
            }
            text += token + " ";
            ++column;
        }
        text += "\n";
    }
    const Buzzaria::LevelSource source = Buzzaria::LevelSource::parse(text, "grid");
    EXPECT_EQ(source.error, "");
    if (source.levels.empty()) return {};
    Buzzaria::LevelRecord record = source.levels[0].record;
    // A kind code above 50 makes a sick piece; every band is a hundred wide.
    for (std::size_t e = 0; e < sick.size(); ++e)
        if (sick[e]) record.cells[e] += Buzzaria::PieceKind::SICK_KIND_OFFSET;
    return record;
}

// The code levels.txt gives a cell kind, net and piece kind.
// A grid whose given lines are its bottom rows (the last one row 0); 8 codes a line, missing
// codes no cell.
inline std::vector<std::string> bottomRows(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        int codes = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) ++codes;
        for (; codes < 8; ++codes) line += " .";
    }
    std::vector<std::string> grid(8 - lines.size(), ". . . . . . . .");
    grid.insert(grid.end(), lines.begin(), lines.end());
    return grid;
}

inline int cellCode(int cellType, bool net, int piece) {
    using namespace Buzzaria;
    if (cellType == CELL_NONE) return -1;
    if (piece <= 0) {
        switch (cellType) {
            case CELL_GRASS:
                return net ? -4 : -2;
            case CELL_WATER:
                return net ? -5 : -3;
            case CELL_SICK_GRASS:
                return -7;
            default:
                return net ? -6 : 0;
        }
    }
    switch (cellType) {
        case CELL_GRASS:
            return (net ? 300 : 200) + piece;
        case CELL_WATER:
            return (net ? 500 : 400) + piece;
        case CELL_SICK_GRASS:
            return 1000 + piece;
        default:
            return (net ? 100 : 0) + piece;
    }
}

// The board as a grid in the same codes, each piece with its net and sickness now.
inline std::vector<std::string> boardGrid(const PlayBoardLayer& board) {
    std::vector<std::string> lines;
    for (int row = 7; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < 8; ++column) {
            if (column) line += " ";
            const int cell = board.getCellType(row, column);
            if (cell == Buzzaria::CELL_NONE) {
                line += ".";
                continue;
            }
            const DiamondSprite* piece = board.getDiamondAt(row, column);
            const bool net = piece ? piece->isHaveNet() : board.getCellNet(row, column);
            line += std::to_string(cellCode(cell, net, piece ? piece->getDiamondType() : 0));
            if (piece && piece->isSick()) line += "s";
        }
        lines.push_back(line);
    }
    return lines;
}

// ---- The stage ----

class SagaBoardStage {
public:
    // With `recordDrawing` the director draws through a RecordingRenderer (installed before
    // the art is uploaded).
    explicit SagaBoardStage(std::uint32_t seed = 1, AssetOptions options = {},
                            bool recordDrawing = false)
        : driver({640, 1136}, {320, 568}, seed),
          renderer(recordDrawing ? installRecordingRenderer() : nullptr),
          assets(std::move(options)) {
        EXPECT_TRUE(assets.ok()) << assets.failures().front();
        assets.preloadSkeletons();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        GlobalConstant::isSoundOn = true;
        scene = engine::Scene::create();
        view = engine::Layer::create();
        scene->addChild(view);
        driver.run(scene);
        available = engine::Director::getInstance()->getVisibleSize();
    }
    ~SagaBoardStage() {
        if (board) board->removeFromParent();
        if (info) info->release();
        engine::Director::destroyInstance();
        engine::AudioEngine::destroyInstance();
    }
    SagaBoardStage(const SagaBoardStage&) = delete;
    SagaBoardStage& operator=(const SagaBoardStage&) = delete;

    // A board for `level` in place of the current one, on stage; null when it is not made.
    PlayBoardLayer* build(LevelInfo* level) {
        if (board) board->removeFromParent();
        board = nullptr;
        if (level) level->retain();
        if (info) info->release();
        info = level;
        delegate.levelInfo = level;
        board = PlayBoardLayer::createPlayBoard(level, &delegate, available);
        if (board) view->addChild(board);
        return board;
    }
    PlayBoardLayer* buildLevel(int level) { return build(LevelInfo::create(level)); }
    PlayBoardLayer* buildGrid(const std::vector<std::string>& grid,
                              const std::string& spawn = "ant 25 bee 25 firefly 25 snail 25",
                              int moves = 20, const std::string& targets = "") {
        return build(LevelInfo::create(1, recordFromGrid(grid, spawn, moves, targets)));
    }

    std::vector<std::string> grid() const {
        return board ? boardGrid(*board) : std::vector<std::string>{};
    }
    DiamondSprite* at(int row, int column) const {
        return board ? board->getDiamondAt(row, column) : nullptr;
    }
    void step() { driver.step(); }
    void advance(double seconds) { driver.advance(seconds); }
    // Steps frames until `done` holds; the game time taken, or -1 after `maxSeconds`.
    double runUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        double elapsed = 0;
        while (!done()) {
            if (elapsed >= maxSeconds) return -1;
            driver.step();
            elapsed += engine::testing::HeadlessDriver::FRAME;
        }
        return elapsed;
    }

    static engine::testing::RecordingRenderer* installRecordingRenderer() {
        auto recording = std::make_unique<engine::testing::RecordingRenderer>();
        engine::testing::RecordingRenderer* kept = recording.get();
        engine::Director::getInstance()->setRenderer(std::move(recording));
        return kept;
    }

    engine::testing::HeadlessDriver driver;
    engine::testing::RecordingRenderer* renderer = nullptr;  // owned by the director
    SagaTestAssets assets;
    RecordingPlayScene delegate;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* view = nullptr;
    engine::Size available;
    LevelInfo* info = nullptr;  // retained
    PlayBoardLayer* board = nullptr;
};

}  // namespace sagatest
