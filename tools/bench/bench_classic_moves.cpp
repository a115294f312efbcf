// Classic player moves resolved per second of wall time: a headless director with the null
// renderer, the clock advanced in frames of 1/60 s, random legal swaps on random boards, every
// cascade, special gem and refill resolved until the board is still again. Prints moves per
// second, frames per move and the peak memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "classic/board/diamond_display_delegate.h"
#include "engine/audio/audio_engine.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "tests/classic/board/board_sheet.h"

using namespace Corundex;

namespace {

// A view that draws nothing and hands scores to the counters like the play scene.
class CountingDelegate : public DiamondDisplayDelegate {
public:
    // Calls to noMoreMove in this game. Anything above 0 ends the game's move loop, and main then
    // starts a new board.
    int stuck = 0;
    void finishIniting() override {}
    void noMoreMove() override { ++stuck; }
    void levelUp() override {}
    void timeUp() override {}
    void speedModeGameOver() override {}
    bool allItemIsNormalState() override { return false; }
    void resetAllMap() override {}
    bool isBoostBreakNoMoreMove() override { return false; }
    DiamondSprite* checkForDragBoost(engine::Vec2, BOOST_TYPE) override { return nullptr; }
    void showLevelUpEffect() override {}
    void showCheerEffect(CHEER_TEXT_TYPE) override {}
    void displayScore(engine::Vec2, int, std::vector<int> scores, int coins, float) override {
        for (int s : scores) CommonConstant::totalScore += s;
        CommonConstant::totalCoinInGame += coins;
    }
    void showHint() override {}
    void exploreFiringCircle(engine::Vec2, float) override {}
    void setFlameGemEffect(DiamondSprite*) override {}
    void playFlameGemDestroyEffect(DiamondSprite*) override {}
    void playStarGemEffect(DiamondSprite*) override {}
    void playStarGemDestroyEffect(DiamondSprite*) override {}
    void playDiamondBrokenEffect(engine::Vec2) override {}
    void playExploreRing(engine::Vec2) override {}
    void playHyperCupEffect(DiamondSprite*) override {}
    void playHyperCupDestroyEffect(DiamondSprite*, const std::vector<DiamondSprite*>&) override {}
    void playSuperNovaEffect(DiamondSprite*) override {}
    void playSuperNovaDestroyEffect(DiamondSprite*) override {}
    void playFinishSuperNovaDestroyEffect(engine::Node*) override {}
    void showGrayLayer() override {}
    void hiddenGrayLayer(bool) override {}
};

// Collects every legal swap and draws one with equal chance, leaving the board as it found it.
// Returns false, with a and b untouched, when there is none. It does not ask whether gems are
// still moving, so call it only on a settled board.
bool pickLegalSwap(DiamondBatch& board, std::mt19937& random, DiamondSprite*& a,
                   DiamondSprite*& b) {
    std::vector<std::pair<DiamondSprite*, DiamondSprite*>> swaps;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            DiamondSprite* first = board.getDiamondAt(row, column);
            // The right neighbour and the one in the next row are enough to meet each pair once.
            // At the edges getDiamondAt has to answer null for row or column 8, which the check
            // below then skips.
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                DiamondSprite* second = board.getDiamondAt(row + dr, column + dc);
                if (!first || !second) continue;
                // A hyper cube can be swapped with any neighbour, so no trial is needed.
                bool legal = first->isHyperCube() || second->isHyperCube();
                if (!legal) {
                    // The swap is made in the board's logic just long enough to see whether either
                    // gem would be destroyed. The second call must follow on both outcomes, or
                    // later pairs would be tested on the wrong layout.
                    board.logicSwapTwoDiamond(first, second);
                    legal = !board.getListDestroy(first).empty() ||
                            !board.getListDestroy(second).empty();
                    board.logicSwapTwoDiamond(first, second);
                }
                if (legal) swaps.emplace_back(first, second);
            }
        }
    // This has to come before the draw: with no swaps, size() - 1 would wrap round to a huge
    // index.
    if (swaps.empty()) return false;
    auto chosen = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)];
    a = chosen.first;
    b = chosen.second;
    return true;
}

}  // namespace

// Plays game after game until the wanted number of moves is reached, 20000 unless the first
// argument gives another. Each game gets its own driver, scene and board, and the move, frame and
// time totals run on across games.
int main(int argc, char** argv) {
    long wanted = argc > 1 ? std::atol(argv[1]) : 20000;
    GlobalConstant::isSoundOn = false;
    long moves = 0, frames = 0, games = 0;
    double seconds = 0;
    // One generator with a fixed seed serves the whole run, so the choices carry on from game to
    // game instead of starting again, and a repeated run draws the same sequence.
    std::mt19937 player(12345);
    while (moves < wanted) {
        // The driver's seed is 1 for the first game, 2 for the second and so on, giving each game
        // a different but repeatable start.
        engine::testing::HeadlessDriver driver({640, 1136}, {320, 568},
                                               static_cast<std::uint32_t>(games + 1));
        // The sheet is made again for each game because the sprite frame cache is destroyed at the
        // end of the previous one. It must exist before the sprite below is looked up by name to
        // measure a cell.
        if (!boardtest::makeBoardSheet()) return 1;
        CommonConstant::CELL_WIDTH = engine::Sprite::createWithSpriteFrameName("selecting_icon.png")
                                         ->getBoundingBox()
                                         .size.width;
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* view = engine::Layer::create();
        scene->addChild(view);
        driver.run(scene);
        CountingDelegate delegate;
        DiamondBatch* board = DiamondBatch::create(&delegate, CLASSIC_MODE);
        if (!board) return 1;
        view->addChild(board);
        board->startDropDiamonds(std::vector<DiamondData>{});
        // Lets the first gems land, with a small margin, before the first swap is picked. Neither
        // the clock nor the frame count has started yet, so landing is left out of the results.
        driver.advance(DiamondBatch::LANDING_TIME + 0.05);
        ++games;

        auto start = std::chrono::steady_clock::now();
        DiamondSprite *a = nullptr, *b = nullptr;
        // The order of the tests matters: the swap is searched for only while moves are still
        // wanted and the board has not reported being stuck. The search runs inside the timed
        // part, so its cost counts in the moves per second.
        while (moves < wanted && delegate.stuck == 0 && pickLegalSwap(*board, player, a, b)) {
            board->swapDiamonds(a, b);
            ++moves;
            // 3600 frames of 1/60 s, one minute of game time for a single move.
            int limit = 60 * 60;
            // At least one frame is stepped before the board is asked whether it is still, so each
            // move costs one frame or more.
            do {
                driver.step();
                ++frames;
            } while (!board->isBoardSettled() && --limit > 0);
            // The countdown is skipped once the board is settled, so 0 can only mean that the
            // limit ran out: a move that settles on the very last permitted frame leaves limit at
            // 1.
            if (limit == 0) {
                std::fprintf(stderr, "a move did not settle within a minute of game time\n");
                return 1;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::SpriteFrameCache::destroyInstance();
    }
    engine::AudioEngine::destroyInstance();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("classic moves: %ld moves in %ld games, %.1f frames per move\n", moves, games,
                static_cast<double>(frames) / static_cast<double>(moves));
    std::printf("moves resolved per second: %.0f (%.2f s wall, %.0f frames per second)\n",
                static_cast<double>(moves) / seconds, seconds,
                static_cast<double>(frames) / seconds);
    // Linux gives ru_maxrss in kilobytes, hence the single division by 1024. It is the peak of the
    // whole process, with setup and all games included.
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
