/*
 * Puts a classic board under test control: BoardStage points the engine's singletons at a
 * temporary folder and a recording audio backend, builds the board and hands it a
 * RecordingDelegate. A grid goes through parseGrid into startDropDiamonds, the driver advances the
 * game past the landing, and the records are then cleared, so what a test reads afterwards comes
 * from its own moves. After a swap and settle, the delegate's lists, sounds() and grid() tell what
 * happened. The singletons and the CommonConstant counters belong to the whole process, so the
 * stage resets some counters at the start and restores the file roots at the end.
 */
#pragma once
// A classic board on a headless stage: a tiny sprite sheet made in code with every frame the
// board asks for, the cell width measured from "selecting_icon.png", empty sound files and a
// recording audio backend, a delegate that records every call, and boards written as text
// grids.
//
// Grid: 8 lines, the first one is row 7 (the top); 8 cells per line separated by spaces. A cell
// is a colour digit 1..7 followed by at most one mark: f flame gem, h hyper cube, n super nova,
// s star gem, c coin, x2 .. x6 score factor.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "classic/board/diamond_display_delegate.h"
#include "classic/board/diamond_effects.h"
#include "classic/board/diamond_sprite.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/testing/recording_renderer.h"
#include "tests/classic/board/board_sheet.h"
#include "tests/engine/platform/temp_dir.h"

namespace boardtest {

using Corundex::DiamondBatch;
using Corundex::DiamondSprite;
using List = DiamondBatch::DiamondList;

// ---- Delegate ----

class RecordingDelegate : public Corundex::DiamondDisplayDelegate {
public:
    struct Score {
        engine::Vec2 position;
        int colour;
        std::vector<int> scores;
        int coins;
        float duration;
    };

    // Every operation by name, in order.
    std::vector<std::string> calls;
    std::vector<Score> scoreCalls;
    std::vector<int> cheers;
    // Gems given a decoration (setFlameGemEffect and the like), as they were at the call.
    struct Decorated {
        // Copied out of the gem at the call, because gems come from a pool and the same object can
        // later stand in another cell with another colour.
        std::string operation;
        int row, column, colour;
    };
    std::vector<Decorated> decorated;
    // These three lists grow together in playHyperCupDestroyEffect, so one index describes one
    // blast. The pointers only tell which gem it was; the colour is stored apart because the gem
    // may have changed by the time a test looks.
    std::vector<DiamondSprite*> hyperCubeBlasts;
    std::vector<std::size_t> hyperCubeVictimCounts;
    std::vector<int> hyperCubeColours;
    // Like the play scene: handed scores and coins go into the game counters.
    bool actAsScene = true;
    // Running sums that clear() leaves alone, so they go on across start() and replaceBoard(),
    // unlike the lists above.
    long long scoreHanded = 0;
    long long coinsHanded = 0;
    bool boostBreaksNoMoreMove = false;
    int grayCounter = 0;
    // Null until BoardStage has created the board, so questions that arrive before then get false
    // or nullptr.
    DiamondBatch* board = nullptr;
    // When set, the effect operations are drawn through it as the board view does.
    Corundex::DiamondEffects* effects = nullptr;

    // How many score lists start with `score`.
    std::size_t countScore(int score) const {
        std::size_t n = 0;
        // The && and == bind tighter than ?:, so an empty list adds 0 and its missing first
        // element is never read.
        for (const Score& call : scoreCalls)
            n += !call.scores.empty() && call.scores[0] == score ? 1 : 0;
        return n;
    }
    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
    void clear() {
        calls.clear();
        scoreCalls.clear();
        cheers.clear();
        hyperCubeBlasts.clear();
        hyperCubeVictimCounts.clear();
        hyperCubeColours.clear();
        decorated.clear();
    }
    // Shared by the operations that mark a gem as special. The record is taken before the effect
    // is drawn, so it shows the gem as the board handed it over.
    void decorate(const char* operation, DiamondSprite* gem) {
        calls.push_back(operation);
        decorated.push_back({operation, gem->getRow(), gem->getColumn(), gem->getDiamondId()});
    }

    void finishIniting() override { calls.push_back("finishIniting"); }
    void noMoreMove() override { calls.push_back("noMoreMove"); }
    void levelUp() override { calls.push_back("levelUp"); }
    void timeUp() override { calls.push_back("timeUp"); }
    void speedModeGameOver() override { calls.push_back("speedModeGameOver"); }
    bool allItemIsNormalState() override {
        calls.push_back("allItemIsNormalState");
        return board && board->allItemIsNormalState();
    }
    void resetAllMap() override { calls.push_back("resetAllMap"); }
    bool isBoostBreakNoMoreMove() override {
        calls.push_back("isBoostBreakNoMoreMove");
        return boostBreaksNoMoreMove;
    }
    DiamondSprite* checkForDragBoost(engine::Vec2 point, Corundex::BOOST_TYPE type) override {
        calls.push_back("checkForDragBoost");
        return board ? board->checkForDragBoost(point, type) : nullptr;
    }
    void showLevelUpEffect() override { calls.push_back("showLevelUpEffect"); }
    void showCheerEffect(Corundex::CHEER_TEXT_TYPE type) override {
        calls.push_back("showCheerEffect");
        cheers.push_back(type);
    }
    // The list is summed in 64 bits and booked in scoreHanded and coinsHanded in any case, but in
    // the game counters only while actAsScene is set. Scores {50, 100} with 2 coins add 150 and 2.
    // The list itself is moved into the record last, since the sum still reads it.
    void displayScore(engine::Vec2 position, int colour, std::vector<int> scores, int coins,
                      float duration) override {
        calls.push_back("displayScore");
        long long sum = 0;
        for (int s : scores) sum += s;
        scoreHanded += sum;
        coinsHanded += coins;
        if (actAsScene) {
            Corundex::CommonConstant::totalCoinInGame += coins;
            Corundex::CommonConstant::totalScore += static_cast<int>(sum);
        }
        scoreCalls.push_back({position, colour, std::move(scores), coins, duration});
    }
    void showHint() override { calls.push_back("showHint"); }
    void exploreFiringCircle(engine::Vec2 position, float radius) override {
        calls.push_back("exploreFiringCircle");
        if (effects) effects->exploreFiringCircle(position, radius);
    }
    void setFlameGemEffect(DiamondSprite* gem) override {
        decorate("setFlameGemEffect", gem);
        if (effects) effects->setFlameGemEffect(gem);
    }
    void playFlameGemDestroyEffect(DiamondSprite* gem) override {
        calls.push_back("playFlameGemDestroyEffect");
        if (effects) effects->playFlameGemDestroyEffect(gem);
    }
    void playStarGemEffect(DiamondSprite* gem) override {
        decorate("playStarGemEffect", gem);
        if (effects) effects->playStarGemEffect(gem);
    }
    void playStarGemDestroyEffect(DiamondSprite* gem) override {
        calls.push_back("playStarGemDestroyEffect");
        if (effects) effects->playStarGemDestroyEffect(gem);
    }
    void playDiamondBrokenEffect(engine::Vec2 position) override {
        calls.push_back("playDiamondBrokenEffect");
        if (effects) effects->playDiamondBrokenEffect(position);
    }
    void playExploreRing(engine::Vec2 position) override {
        calls.push_back("playExploreRing");
        if (effects) effects->playExploreRing(position);
    }
    void playHyperCupEffect(DiamondSprite* gem) override {
        decorate("playHyperCupEffect", gem);
        if (effects) effects->playHyperCupEffect(gem);
    }
    void playHyperCupDestroyEffect(DiamondSprite* cube, const List& victims) override {
        calls.push_back("playHyperCupDestroyEffect");
        hyperCubeBlasts.push_back(cube);
        hyperCubeVictimCounts.push_back(victims.size());
        hyperCubeColours.push_back(cube->getDiamondId());
        if (effects) effects->playHyperCupDestroyEffect(cube, victims);
    }
    void playSuperNovaEffect(DiamondSprite* gem) override {
        decorate("playSuperNovaEffect", gem);
        if (effects) effects->playSuperNovaEffect(gem);
    }
    void playSuperNovaDestroyEffect(DiamondSprite* gem) override {
        calls.push_back("playSuperNovaDestroyEffect");
        if (effects) effects->playSuperNovaDestroyEffect(gem);
    }
    void playFinishSuperNovaDestroyEffect(engine::Node* marker) override {
        calls.push_back("playFinishSuperNovaDestroyEffect");
        if (effects) effects->playFinishSuperNovaDestroyEffect(marker);
    }
    void showGrayLayer() override {
        calls.push_back("showGrayLayer");
        ++grayCounter;
    }
    // Two shows and one plain hide leave 1; a forced hide then gives 0 however many were open. A
    // plain hide without a show goes to -1, so an unbalanced pair can be seen in the counter.
    void hiddenGrayLayer(bool force) override {
        calls.push_back("hiddenGrayLayer");
        grayCounter = force ? 0 : grayCounter - 1;
    }
};

// ---- Grids ----

struct Paint {
    // Row 0 is the bottom row. The cell text replaces the whole token, so it needs its own colour
    // digit, as in 3f.
    int row, column;
    const char* cell;
};

// A board in colours 1..6, (row + column) mod 6 + 1, which holds no line, with some cells
// painted (colour 7 never occurs in the base).
inline std::vector<std::string> paintBoard(const std::vector<Paint>& cells) {
    // Indexed by row from the bottom. Cell (2, 5) gets 7 % 6 + 1 = 2, while its right and upper
    // neighbours get 3, so equal colours never touch side by side.
    std::vector<std::vector<std::string>> tokens(8, std::vector<std::string>(8));
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            tokens[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                std::to_string((row + column) % 6 + 1);
    for (const Paint& paint : cells)
        tokens[static_cast<std::size_t>(paint.row)][static_cast<std::size_t>(paint.column)] =
            paint.cell;
    std::vector<std::string> grid;
    for (int row = 7; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < 8; ++column)
            line += (column ? " " : "") +
                    tokens[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        grid.push_back(line);
    }
    return grid;
}

// A board with no possible move: colour (row + column) mod 7 + 1.
inline const std::vector<std::string>& stillBoard() {
    // Equal colours meet only along diagonals, where row + column is the same, so one swap brings
    // at most two of a colour next to each other and never three in a line.
    static const std::vector<std::string> GRID = {
        "1 2 3 4 5 6 7 1", "7 1 2 3 4 5 6 7", "6 7 1 2 3 4 5 6", "5 6 7 1 2 3 4 5",
        "4 5 6 7 1 2 3 4", "3 4 5 6 7 1 2 3", "2 3 4 5 6 7 1 2", "1 2 3 4 5 6 7 1",
    };
    return GRID;
}

// The 64 saved entries (cell index order) of a grid.
inline std::vector<Corundex::DiamondData> parseGrid(const std::vector<std::string>& grid) {
    // Prefilled with plain gems of colour 1, so a grid that is too short still yields 64 entries.
    // The checks are EXPECT, as ASSERT cannot be used in a function that returns a value.
    std::vector<Corundex::DiamondData> cells(64, Corundex::DiamondData(1, 1));
    EXPECT_EQ(grid.size(), 8u) << "a grid has 8 rows";
    for (std::size_t line = 0; line < grid.size() && line < 8; ++line) {
        std::istringstream tokens(grid[line]);
        std::string token;
        int row = 7 - static_cast<int>(line);
        int column = 0;
        while (tokens >> token) {
            EXPECT_LT(column, 8) << "row " << row << " has more than 8 cells";
            if (column >= 8) break;
            int colour = token[0] - '0';
            // The type code of a saved entry. It stays 1, a plain gem, for a bare digit and for a
            // mark that matches none of the tests below. The codes do not run on with the factors:
            // 9 is the coin, so x4 is 8 but x5 is 10.
            int code = 1;
            std::string mark = token.substr(1);
            if (mark == "f") code = 2;
            if (mark == "h") code = 3;
            if (mark == "s") code = 4;
            if (mark == "n") code = 5;
            if (mark == "c") code = 9;
            if (mark == "x2") code = 6;
            if (mark == "x3") code = 7;
            if (mark == "x4") code = 8;
            if (mark == "x5") code = 10;
            if (mark == "x6") code = 11;
            // Row-major from row 0 up: cell (2, 5) goes to entry 21, although the text lists the
            // top row first.
            cells[static_cast<std::size_t>(row * 8 + column)] = Corundex::DiamondData(colour, code);
            ++column;
        }
        EXPECT_EQ(column, 8) << "row " << row << " needs 8 cells";
    }
    return cells;
}

// The reverse of parseGrid, so a board can be compared with the text it came from. At most one
// mark is written: the special type goes before the coin, and the coin before the factor. A plain
// gem with factor 1 gives just its digit. An empty cell gives a dot, which parseGrid has no
// meaning for.
inline std::string cellText(const DiamondSprite* gem) {
    if (!gem) return ".";
    std::string text = std::to_string(gem->getDiamondId());
    switch (gem->getSpecialType()) {
        case Corundex::FLAME_GEM:
            return text + "f";
        case Corundex::HYPER_CUBE:
            return text + "h";
        case Corundex::SUPER_NOVA:
            return text + "n";
        case Corundex::STAR_GEM:
            return text + "s";
        default:
            break;
    }
    if (gem->isHaveCoin()) return text + "c";
    if (gem->getScoreFactor() > 1) return text + "x" + std::to_string(gem->getScoreFactor());
    return text;
}

// Sounds the board plays, as empty files so that the audio engine resolves them.
inline const std::vector<std::string>& boardSoundFiles() {
    static const std::vector<std::string> FILES = {
        "combo12.mp3",           "combo22.mp3",
        "combo32.mp3",           "combo42.mp3",
        "combo52.mp3",           "gemongem2.mp3",
        "bombexplode.mp3",       "electro_path.mp3",
        "electro_start.mp3",     "mainmenu_gamestart.mp3",
        "hypergem_creation.mp3",
    };
    return FILES;
}

// ---- The stage ----

class BoardStage {
public:
    // The order of the steps matters. The initialisers save the old roots before the body replaces
    // them, the sheet exists before a sprite is made from it, and the scene is running before the
    // board joins it.
    explicit BoardStage(std::uint32_t seed = 1, Corundex::PLAY_MODE mode = Corundex::CLASSIC_MODE,
                        bool recordDrawing = false)
        : driver({640, 1136}, {320, 568}, seed),
          _roots(engine::FileUtils::getInstance()->getResourceRoots()),
          _searchPaths(engine::FileUtils::getInstance()->getSearchPaths()) {
        if (recordDrawing) {
            auto recording = std::make_unique<engine::testing::RecordingRenderer>();
            // The Director takes ownership in the move, so the plain pointer has to be taken
            // first; it stays null when drawing is not recorded. The audio backend below is
            // handled the same way.
            renderer = recording.get();
            engine::Director::getInstance()->setRenderer(std::move(recording));
        }
        engine::FileUtils::getInstance()->setResourceRoots({dir.path()});
        // With no search paths and a single root, names are looked up in the temporary folder
        // instead of the game's own resources.
        engine::FileUtils::getInstance()->setSearchPaths({});
        for (const std::string& file : boardSoundFiles()) dir.write(file, "");
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        GlobalConstant::isSoundOn = true;
        EXPECT_TRUE(makeBoardSheet());
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("selecting_icon.png");
        Corundex::CommonConstant::CELL_WIDTH = icon->getBoundingBox().size.width;
        resetCounters();
        scene = engine::Scene::create();
        view = engine::Layer::create();
        scene->addChild(view);
        driver.run(scene);
        board = DiamondBatch::create(&delegate, mode);
        EXPECT_NE(board, nullptr);
        delegate.board = board;
        view->addChild(board);
    }
    // The engine objects go first, while the delegate, the driver and the folder still exist,
    // since members are destroyed after this body. FileUtils lives on, so it gets its old roots
    // and search paths back for the next test.
    ~BoardStage() {
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoots(_roots);
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
    }
    BoardStage(const BoardStage&) = delete;
    BoardStage& operator=(const BoardStage&) = delete;

    // These counters are static and outlive a stage. The ones not listed, such as
    // creditedCoinInGame and classicTime, keep their values. A test that needs other values sets
    // them after building the stage, because the constructor calls this.
    static void resetCounters() {
        using Corundex::CommonConstant;
        CommonConstant::totalScore = 0;
        CommonConstant::totalCoinInGame = 0;
        CommonConstant::totalDiamond = 0;
        CommonConstant::totalFlameGem = 0;
        CommonConstant::totalStarGem = 0;
        CommonConstant::totalHyperCube = 0;
        CommonConstant::classicLevel = 1;
    }

    // Sets the board from a grid and lets it land (finishIniting delivered).
    void start(const std::vector<std::string>& grid) {
        board->startDropDiamonds(parseGrid(grid));
        driver.advance(DiamondBatch::LANDING_TIME + 0.05);
        delegate.clear();
        // The backend's list keeps growing, so the stage remembers its length instead of emptying
        // it; landing sounds fall before this mark.
        _soundsSeen = audio->playedEffects().size();
    }
    // A new random board.
    void startNew() {
        board->startDropDiamonds(std::vector<Corundex::DiamondData>{});
        driver.advance(DiamondBatch::LANDING_TIME + 0.05);
        delegate.clear();
        _soundsSeen = audio->playedEffects().size();
    }

    // A fresh board in place of the current one (a stuck game goes on), landed.
    void replaceBoard() {
        // Read first, because removing the old board from the view can free it.
        Corundex::PLAY_MODE mode = board->getPlayMode();
        board->removeFromParent();
        board = DiamondBatch::create(&delegate, mode);
        delegate.board = board;
        view->addChild(board);
        startNew();
    }

    DiamondSprite* at(int row, int column) const { return board->getDiamondAt(row, column); }
    void swap(int row1, int column1, int row2, int column2) {
        board->swapDiamonds(at(row1, column1), at(row2, column2));
    }
    // Steps frames until every cell holds a gem at rest; the game time taken, or -1 after
    // `maxSeconds`.
    double settle(double maxSeconds = 60) {
        // Counts game time in frames, not real time. The check comes after the step, so even a
        // resting board takes one frame, and a swap made just before gets a frame to start moving.
        // A negative result means the limit ran out before the board had settled.
        double elapsed = 0;
        while (elapsed < maxSeconds) {
            driver.step();
            elapsed += engine::testing::HeadlessDriver::FRAME;
            if (board->isBoardSettled()) return elapsed;
        }
        return -1;
    }

    // Names of the sound files played since the board was set, in order.
    std::vector<std::string> sounds() const {
        // Entries before _soundsSeen belong to the landing or to earlier boards. Only the file
        // name is kept, because the recorded path can contain the temporary folder.
        std::vector<std::string> names;
        const auto& played = audio->playedEffects();
        for (std::size_t i = _soundsSeen; i < played.size(); ++i)
            names.push_back(std::filesystem::path(played[i].file).filename().string());
        return names;
    }
    std::size_t countSound(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& sound : sounds()) n += sound == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> grid() const {
        std::vector<std::string> lines;
        for (int row = 7; row >= 0; --row) {
            std::string line;
            for (int column = 0; column < 8; ++column)
                line += (column ? " " : "") + cellText(at(row, column));
            lines.push_back(line);
        }
        return lines;
    }

    // Writes the picture and emitter files the blast effects read.
    void writeEffectFiles() const {
        // ASSERT returns from this method only, so on a failure the emitter files are not written
        // while the calling test runs on.
        for (const char* name : {"fire.png", "stars.png", "magic_fire.png", "1px_black.png"})
            ASSERT_TRUE(solidImage(8, 8, {255, 255, 255, 255})->saveToFile(dir.at(name))) << name;
        const char* emitter = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.2</real>
<key>emitterType</key><real>0</real><key>particleLifespan</key><real>0.3</real>
<key>speed</key><real>50</real><key>angleVariance</key><real>360</real>
<key>startParticleSize</key><real>8</real><key>textureFileName</key><string>fire.png</string>
</dict></plist>)";
        dir.write("ExplodingRing.plist", emitter);
        dir.write("LavaFlow.plist", emitter);
    }

    // Does not fill delegate.effects. The caller keeps the returned object and points
    // delegate.effects at it to have the board's effect calls drawn; the object must live as long
    // as that pointer is in use.
    Corundex::DiamondEffects attachEffects() {
        return Corundex::DiamondEffects(view, board, &delegate);
    }

    // Declared first and so destroyed last: the board is given a pointer to it.
    RecordingDelegate delegate;
    engine::testing::HeadlessDriver driver;
    platform_test::TempDir dir;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::testing::RecordingRenderer* renderer = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* view = nullptr;
    DiamondBatch* board = nullptr;

private:
    std::vector<std::string> _roots, _searchPaths;
    std::size_t _soundsSeen = 0;
};

// Every gem in a cell sits in exactly one cell with its own row and column, every other pool
// gem is back in the pool (hidden, reset, off the batch); and no gem is in two cells.
inline ::testing::AssertionResult poolIsConsistent(const DiamondBatch& board) {
    // The first pass notes which cell each gem was found in. The second uses that to tell the gems
    // in play from those that must be back in the pool.
    std::map<const DiamondSprite*, int> cellOf;
    for (int index = 0; index < 64; ++index) {
        DiamondSprite* gem = board.getDiamondAtPosition(index);
        if (!gem) continue;
        if (!cellOf.emplace(gem, index).second)
            return ::testing::AssertionFailure()
                   << "a gem holds cells " << cellOf[gem] << " and " << index;
        if (gem->getRow() * 8 + gem->getColumn() != index)
            return ::testing::AssertionFailure()
                   << "the gem in cell " << index << " believes it is at row " << gem->getRow()
                   << " column " << gem->getColumn();
        if (!gem->isVisible())
            return ::testing::AssertionFailure() << "the gem in cell " << index << " is hidden";
    }
    for (std::size_t i = 0; i < board.getPoolSize(); ++i) {
        DiamondSprite* gem = board.getPoolDiamond(i);
        if (cellOf.count(gem)) continue;
        // A gem outside the cells must be both hidden and off its parent; either one alone is a
        // leftover from play.
        if (gem->isVisible() || gem->getParent())
            return ::testing::AssertionFailure()
                   << "pool gem " << i << " is in play but in no cell (state "
                   << gem->getDiamondState() << ")";
        if (gem->getDiamondState() != Corundex::DIAMOND_STATE_NONE)
            return ::testing::AssertionFailure()
                   << "pool gem " << i << " is hidden in state " << gem->getDiamondState();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace boardtest
