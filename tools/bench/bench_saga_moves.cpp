// Saga player moves resolved per second of wall time: the board alone, headless with the null
// renderer, the test art made in code (sheet and skeletons), the clock advanced in frames of
// 1/60 s. Each move is a random legal swap on one of the levels whose 64 positions are all
// cells, in turn, resolved (cascades and refills) until the board takes a touch again;
// building the boards is not timed. Two runs: the board on a hidden view (actions, timers,
// piece updates and skeleton poses, no tree walk for drawing: the null renderer shows nothing
// anyway), which has the target; and the same board drawn through the null renderer. Prints
// moves per second, frames per move and the peak memory; a release build exits non-zero when
// the first run is below the target.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/global_constant.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/level_data.h"
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"
#include "saga/board/play_scene_delegate.h"
#include "tests/saga/board/assets/saga_test_assets.h"

using namespace Buzzaria;

namespace {

constexpr double TARGET_MOVES_PER_SECOND = 2000;
// Moves played on one board before the next level's board.
constexpr long MOVES_PER_BOARD = 40;
constexpr int FRAME_LIMIT = 60 * 60;

// A play scene that starts the destroy effects and spends the moves, nothing else.
class BenchScene : public PlaySceneDelegate {
public:
    LevelInfo* info = nullptr;
    void countDiamondDestroyed(DiamondSprite*) override {}
    void usingAnMove() override { info->descreaseTotalMove(); }
    void userTouchOnPlay() override {}
    bool isPassedLevel() override { return false; }
    void showResultOfGame() override {}
    void showConfettiEffect() override {}
    void showGetScoreWhenDestroyDiamond(engine::Vec2, DiamondSprite*,
                                        const std::vector<DiamondSprite*>& pieces,
                                        bool byHyperCube) override {
        for (DiamondSprite* piece : pieces) piece->playScanLineEffect(false, byHyperCube);
    }
    std::vector<engine::Sprite*> getListHintCells(int, int) override { return {}; }
    std::vector<engine::Sprite*> getListInteractCells(int, int) override { return {}; }
    std::vector<engine::Node*> getListShowingInteractCells() override { return {}; }
    bool isShowingTutorial() override { return false; }
    bool isInTutorialProgress() override { return false; }
    void setIsShowingTutorialLayer(bool) override {}
    void closeTutorialLayer() override {}
    void showCheerEffect(CHEER_TEXT_TYPE) override {}
};

bool pickLegalSwap(PlayBoardLayer& board, std::mt19937& random, DiamondSprite*& a,
                   DiamondSprite*& b) {
    std::vector<std::pair<DiamondSprite*, DiamondSprite*>> swaps;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            DiamondSprite* first = board.getDiamondAt(row, column);
            if (!first || !first->isCanSwap()) continue;
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                DiamondSprite* second = board.getDiamondAt(row + dr, column + dc);
                if (!second || !second->isCanSwap()) continue;
                board.logicSwapTwoDiamond(first, second);
                const bool legal =
                    !board.getListDestroy(first).empty() || !board.getListDestroy(second).empty();
                board.logicSwapTwoDiamond(first, second);
                if (legal) swaps.emplace_back(first, second);
            }
        }
    if (swaps.empty()) return false;
    auto chosen = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)];
    a = chosen.first;
    b = chosen.second;
    return true;
}

std::vector<int> fullLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= LevelData::totalMap(); ++level) {
        int cells = 0;
        for (int value : LevelData::getMapConfig(level)) cells += value != -1 ? 1 : 0;
        if (cells == 64) levels.push_back(level);
    }
    return levels;
}

struct Tally {
    long moves = 0, frames = 0, boards = 0;
    double seconds = 0;
};

using Clock = std::chrono::steady_clock;

bool run(long wanted, bool drawn, const std::vector<int>& levels, Tally& tally) {
    engine::testing::HeadlessDriver driver({640, 1136}, {320, 568}, 3);
    sagatest::SagaTestAssets assets;
    if (!assets.ok()) {
        std::fprintf(stderr, "%s\n", assets.failures().front().c_str());
        return false;
    }
    assets.preloadSkeletons();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* view = engine::Layer::create();
    view->setVisible(drawn);
    scene->addChild(view);
    driver.run(scene);
    const engine::Size available = engine::Director::getInstance()->getVisibleSize();
    std::mt19937 player(12345);
    BenchScene delegate;
    for (std::size_t next = 0; tally.moves < wanted; ++next) {
        const int level = levels[next % levels.size()];
        LevelInfo* info = LevelInfo::create(level);
        info->retain();
        // Enough moves that the level never ends during the run.
        info->increaseBonusMove(static_cast<int>(MOVES_PER_BOARD));
        delegate.info = info;
        PlayBoardLayer* board = PlayBoardLayer::createPlayBoard(info, &delegate, available);
        if (!board) {
            std::fprintf(stderr, "level %d gave no board\n", level);
            return false;
        }
        view->addChild(board);
        driver.step();
        ++tally.boards;
        const auto start = Clock::now();
        DiamondSprite *a = nullptr, *b = nullptr;
        for (long played = 0; played < MOVES_PER_BOARD && tally.moves < wanted &&
                              info->getTotalMove() > 0 && pickLegalSwap(*board, player, a, b);
             ++played) {
            board->swapDiamonds(a, b);
            ++tally.moves;
            int frames = 0;
            while (!board->getIsCanTouch()) {
                driver.step();
                if (++frames > FRAME_LIMIT) {
                    std::fprintf(stderr, "level %d: a move did not come to rest in a minute\n",
                                 level);
                    return false;
                }
            }
            tally.frames += frames;
        }
        tally.seconds += std::chrono::duration<double>(Clock::now() - start).count();
        board->removeFromParent();
        driver.step();
        info->release();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const long moves = argc > 1 ? std::atol(argv[1]) : 20000;
    if (argc > 2 || moves <= 0) {
        std::fprintf(stderr, "usage: bench_saga_moves [MOVES]\n");
        return 2;
    }
    GlobalConstant::isSoundOn = false;
    const std::vector<int> levels = fullLevels();
    if (levels.empty()) {
        std::fprintf(stderr, "no level has 64 cells\n");
        return 1;
    }
    Tally hidden, drawn;
    if (!run(moves, false, levels, hidden) || !run(std::max(1L, moves / 4), true, levels, drawn))
        return 1;
    engine::AudioEngine::destroyInstance();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double perSecond = static_cast<double>(hidden.moves) / hidden.seconds;
    std::printf("moves resolved per second: %.0f (target %.0f)\n", perSecond,
                TARGET_MOVES_PER_SECOND);
    for (const auto& [what, tally] : {std::pair{"hidden view", &hidden}, {"drawn view", &drawn}})
        std::printf(
            "%s: %.0f moves/s; %ld moves on %ld boards of %zu levels, %.1f frames per "
            "move, %.2f s\n",
            what, static_cast<double>(tally->moves) / tally->seconds, tally->moves, tally->boards,
            levels.size(), static_cast<double>(tally->frames) / static_cast<double>(tally->moves),
            tally->seconds);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
#ifdef NDEBUG
    // Debug and sanitizer builds check the loop, they do not measure.
    if (perSecond < TARGET_MOVES_PER_SECOND) return 1;
#endif
    return 0;
}
