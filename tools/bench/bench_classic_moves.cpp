// Classic player moves resolved per second of wall time, headless with the null renderer and
// the clock advanced in frames of 1/60 s; each move is a random legal swap resolved (cascades,
// special gems, refills) until the board is still again. Three runs: the board alone on a
// view that draws nothing; the real Classic play scene with the generated assets and every
// effect; and board clears in that scene (two hyper cubes made side by side and swapped).
// Moves per second count the frames from each swap until the board is still; for the scene
// runs a second figure counts the whole run, the level ups (and their interlude) and new games
// in between included. Prints frames per move and the peak memory too. The host answers the
// interstitial requests of the level ups as the desktop host does with its default settings
// (ready at once, closed 0.5 s after it shows), so a level up does not wait for a time-out.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "app/screen_metrics.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/board/diamond_batch.h"
#include "classic/board/diamond_display_delegate.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/loading_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/host_bridge.h"
#include "frame/storage/app_settings.h"
#include "host/desktop/desktop_host_settings.h"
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

// Answers the interstitial calls as the desktop host does, one frame or its ad delay later on
// the director's scheduler; every other call is dropped, as without a host.
class InterstitialHost : public HostBridge {
public:
    void callStatic(const char* method, const char*, std::span<const HostArg>) override {
        if (std::strcmp(method, "checkForInterstitialShowStatus") == 0)
            sendLater(0, _settings.interstitialReady ? EVENT_READY_SHOW_INTERSTITIAL
                                                     : EVENT_NOT_READY_SHOW_INTERSTITIAL);
        else if (std::strcmp(method, "showInterstitialAds") == 0)
            sendLater(_settings.adDelaySeconds, EVENT_CLOSE_INTERSTITIAL);
    }

private:
    void sendLater(double delay, int id) {
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [id](float) { CommonFunction::SendBroadCastGameEvent(id, nullptr); }, &_timers,
            static_cast<float>(delay), false, "InterstitialHost#" + std::to_string(_next++));
    }

    struct TimerKey : engine::Ref {};  // the scheduler's key for the answers
    TimerKey _timers;
    desktop::DesktopHostSettings _settings;
    long _next = 0;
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

// Moves, their frames and the wall time they took.
struct Tally {
    long moves = 0, frames = 0, games = 0, levelUps = 0;
    long framesBetween = 0;  // frames between the moves: level ups, new games
    double seconds = 0;     // from each swap until the board is still
    double allSeconds = 0;  // the whole run: level ups and new games included
};

using Clock = std::chrono::steady_clock;

// Steps frames until `still` holds; false after a minute of game time.
template <class Still>
bool stepUntil(engine::testing::HeadlessDriver& driver, Tally& tally, Still still) {
    for (int limit = 60 * 60; limit > 0; --limit) {
        driver.step();
        ++tally.frames;
        if (still()) return true;
    }
    return false;
}

bool boardOnly(long wanted, std::mt19937& player, Tally& tally) {
    while (tally.moves < wanted) {
        engine::testing::HeadlessDriver driver({640, 1136}, {320, 568},
                                               static_cast<std::uint32_t>(tally.games + 1));
        if (!boardtest::makeBoardSheet()) return false;
        CommonConstant::CELL_WIDTH = engine::Sprite::createWithSpriteFrameName("selecting_icon.png")
                                         ->getBoundingBox()
                                         .size.width;
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* view = engine::Layer::create();
        scene->addChild(view);
        driver.run(scene);
        CountingDelegate delegate;
        DiamondBatch* board = DiamondBatch::create(&delegate, CLASSIC_MODE);
        if (!board) return false;
        view->addChild(board);
        board->startDropDiamonds(std::vector<DiamondData>{});
        driver.advance(DiamondBatch::LANDING_TIME + 0.05);
        ++tally.games;

        auto start = Clock::now();
        DiamondSprite *a = nullptr, *b = nullptr;
        while (tally.moves < wanted && delegate.stuck == 0 && pickLegalSwap(*board, player, a, b)) {
            board->swapDiamonds(a, b);
            ++tally.moves;
            if (!stepUntil(driver, tally, [&] { return board->isBoardSettled(); })) {
                std::fprintf(stderr, "a move did not settle within a minute of game time\n");
                return false;
            }
        }
        tally.seconds += std::chrono::duration<double>(Clock::now() - start).count();
        engine::SpriteFrameCache::destroyInstance();
    }
    return true;
}

// The board of the running Classic play scene when it takes a move; null during level ups,
// scene changes and game overs.
DiamondBatch* playableBoard() {
    ClassicPlayScene* game = ClassicPlayScene::current();
    DiamondDisplayLayer* view = game ? game->getBoardView() : nullptr;
    if (!view || view->isLevelUp() || view->isGameOver() || !view->isTouchEnabled()) return nullptr;
    DiamondBatch* board = view->getBoard();
    return board->isBoardSettled() ? board : nullptr;
}

// Two hyper cubes side by side at a random place where there are two ordinary gems.
bool makeTwoCubes(DiamondBatch& board, std::mt19937& player, DiamondSprite*& a, DiamondSprite*& b) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        int row = std::uniform_int_distribution<int>(0, 7)(player);
        int column = std::uniform_int_distribution<int>(0, 6)(player);
        a = board.getDiamondAt(row, column);
        b = board.getDiamondAt(row, column + 1);
        if (!a || !b || a->isSpecial() || b->isSpecial()) continue;
        board.createNewSpecialDiamond(row, column, a->getDiamondId(), HYPER_CUBE);
        board.createNewSpecialDiamond(row, column + 1, b->getDiamondId(), HYPER_CUBE);
        a = board.getDiamondAt(row, column);
        b = board.getDiamondAt(row, column + 1);
        return a && b && a->isHyperCube() && b->isHyperCube();
    }
    return false;
}

// Moves in the real play scene: random legal swaps, or board clears when `clears` is set.
bool fullScene(long wanted, bool clears, std::mt19937& player, Tally& tally) {
    auto begin = Clock::now();
    engine::testing::HeadlessDriver driver({640, 1136}, {320, 568}, clears ? 11 : 7);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({BENCH_ASSET_DIR});
    files->setSearchPaths(launchSearchPaths());
    AppSettings::installFromResources();
    LoadingScene::preloadResource();
    CXCommonFunction::resetClassicData();
    driver.run(ClassicPlayScene::createScene(""));
    ++tally.games;
    int waited = 0;
    // Level ups counted by the level the game reached: a new play scene may take the place in
    // memory of the one it follows, so scenes are not told apart by their address.
    int level = CommonConstant::classicLevel;
    while (tally.moves < wanted) {
        if (CommonConstant::classicLevel > level) tally.levelUps += CommonConstant::classicLevel - level;
        level = CommonConstant::classicLevel;
        DiamondBatch* board = playableBoard();
        ClassicPlayScene* game = ClassicPlayScene::current();
        DiamondSprite *a = nullptr, *b = nullptr;
        bool ready = board && (clears ? makeTwoCubes(*board, player, a, b)
                                      : pickLegalSwap(*board, player, a, b));
        if (!ready) {
            // A level up or a scene change in progress, or a game with no move left: untimed.
            bool over = game && game->getBoardView()->isGameOver();
            if (board || over) {
                CXCommonFunction::resetClassicData();
                level = CommonConstant::classicLevel;
                engine::Director::getInstance()->replaceScene(ClassicPlayScene::createScene(""));
                ++tally.games;
            }
            driver.step();
            ++tally.framesBetween;
            if (++waited > 60 * 60) {
                std::fprintf(stderr, "the play scene took no move for a minute of game time\n");
                return false;
            }
            continue;
        }
        waited = 0;
        auto start = Clock::now();
        board->swapDiamonds(a, b);
        ++tally.moves;
        bool settled = stepUntil(driver, tally, [&] {
            return ClassicPlayScene::current() != game || board->isBoardSettled();
        });
        tally.seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!settled) {
            std::fprintf(stderr, "a move in the play scene did not settle within a minute\n");
            return false;
        }
    }
    engine::SpriteFrameCache::destroyInstance();
    tally.allSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return true;
}

void print(const char* what, const Tally& tally) {
    std::printf(
        "%s: %.0f moves/s; %ld moves in %ld games (%ld level ups), %.1f frames per "
        "move, %.2f s\n",
        what, static_cast<double>(tally.moves) / tally.seconds, tally.moves, tally.games,
        tally.levelUps, static_cast<double>(tally.frames) / static_cast<double>(tally.moves),
        tally.seconds);
    if (tally.allSeconds > 0)
        std::printf(
            "  with the level ups and new games in between: %.0f moves/s, %.2f s, %ld frames "
            "between the moves\n",
            static_cast<double>(tally.moves) / tally.allSeconds, tally.allSeconds,
            tally.framesBetween);
}

}  // namespace

int main(int argc, char** argv) {
    long boardMoves = argc > 1 ? std::atol(argv[1]) : 20000;
    long sceneMoves = argc > 2 ? std::atol(argv[2]) : boardMoves / 5;
    long clears = argc > 3 ? std::atol(argv[3]) : sceneMoves / 20;
    if (argc > 4 || boardMoves <= 0 || sceneMoves <= 0 || clears <= 0) {
        std::fprintf(stderr, "usage: bench_classic_moves [BOARD_MOVES [SCENE_MOVES [CLEARS]]]\n");
        return 2;
    }
    GlobalConstant::isSoundOn = false;
    HostBridge::install(std::make_unique<InterstitialHost>());
    std::mt19937 player(12345);
    Tally board, scene, clearing;
    if (!boardOnly(boardMoves, player, board) || !fullScene(sceneMoves, false, player, scene) ||
        !fullScene(clears, true, player, clearing))
        return 1;
    engine::AudioEngine::destroyInstance();
    HostBridge::install(nullptr);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    print("board only (target 5,000 moves/s)", board);
    print("full scene with effects (target 3,000 moves/s)", scene);
    print("board clears in the full scene", clearing);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
