// Saga frame time: the play scene of a busy level (many pieces of many kinds, the header and
// the footer) drawn at 1080 x 1920 on the headless GL context with the generated assets, a
// random legal swap started whenever the board takes a touch. Each frame is timed from the
// scheduler step to the end of the GPU work (glFinish). Prints the median and the 99th
// percentile; targets 8 ms and 16 ms. The first argument is the number of frames (default
// 1200).
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/level_info.h"
#include "saga/board/piece_skeletons.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/play_scene.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/saga_installation.h"
#include "tools/bench/support/saga_drawn_bench.h"

namespace {

constexpr int BUSY_LEVEL = 108;
constexpr double TARGET_MEDIAN_MS = 8, TARGET_P99_MS = 16;

bool startRandomSwap(Buzzaria::PlayBoardLayer& board, std::mt19937& random) {
    std::vector<std::pair<Buzzaria::DiamondSprite*, Buzzaria::DiamondSprite*>> swaps;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            Buzzaria::DiamondSprite* a = board.getDiamondAt(row, column);
            if (!a || !a->isCanSwap()) continue;
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                Buzzaria::DiamondSprite* b = board.getDiamondAt(row + dr, column + dc);
                if (!b || !b->isCanSwap()) continue;
                board.logicSwapTwoDiamond(a, b);
                const bool legal =
                    !board.getListDestroy(a).empty() || !board.getListDestroy(b).empty();
                board.logicSwapTwoDiamond(a, b);
                if (legal) swaps.emplace_back(a, b);
            }
        }
    if (swaps.empty()) return false;
    auto [a, b] = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)];
    board.swapDiamonds(a, b);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 1200;
    if (frames < 1) {
        std::fprintf(stderr, "usage: bench_saga_frame [FRAMES]\n");
        return 2;
    }
    const auto setUp = bench::startSagaDrawnBench(BENCH_ASSET_DIR, "bench_saga");
    if (!setUp) return 1;
    engine::testing::HeadlessDriver& driver = *setUp->driver;
    Buzzaria::PieceSkeletons::preloadAll();
    driver.run(engine::Scene::create());

    Buzzaria::LevelInfo* info = Buzzaria::LevelInfo::create(BUSY_LEVEL);
    if (!info) return 1;
    info->increaseBonusMove(1000);  // the level never ends during the run
    engine::Scene* scene = Buzzaria::PlayScene::createScene(info, false);
    if (!scene) {
        std::fprintf(stderr, "level %d gave no scene\n", BUSY_LEVEL);
        return 1;
    }
    engine::Director::getInstance()->replaceScene(scene);
    driver.steps(60);
    auto* play = dynamic_cast<Buzzaria::PlayScene*>(scene->getChildren().at(0));
    Buzzaria::PlayBoardLayer* board = play ? play->getBoard() : nullptr;
    if (!board) return 1;
    glFinish();

    std::mt19937 random(12345);
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(frames));
    long swaps = 0;
    for (long i = 0; i < frames; ++i) {
        if (board->getIsCanTouch() && startRandomSwap(*board, random)) ++swaps;
        const auto start = std::chrono::steady_clock::now();
        driver.step();
        glFinish();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(millis.begin(), millis.end());
    const auto at = [&](double q) {
        return millis[std::min(millis.size() - 1, static_cast<std::size_t>(q * millis.size()))];
    };
    std::printf("saga frame, level %d at 1080 x 1920: %ld frames, %ld swaps\n", BUSY_LEVEL, frames,
                swaps);
    std::printf(
        "  frame time: median %.2f ms (target %.0f), 99th percentile %.2f ms (target "
        "%.0f)\n",
        at(0.5), TARGET_MEDIAN_MS, at(0.99), TARGET_P99_MS);
    engine::Director::destroyInstance();
    Buzzaria::uninstallSagaProgress();
    Buzzaria::BZSQLiteManager::useDatabaseFile("");
    return 0;
}
