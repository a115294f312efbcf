// Frame time of a Classic game drawn for real: the headless GL ES context (Mesa) at 1080 x 1920,
// the generated assets, the bot's best moves played through touches so that cascades, special
// gems and their effects keep running. Each frame is timed from the start of the tick to the
// end of the GPU work (glFinish). Prints the median, the 99th percentile and the worst frame,
// and the draw calls, the screens filled (pixels covered over the screen's pixels) per frame and
// the peak memory (at the end, and after minute 1 of game time in longer runs).
//   bench_classic_frame [FRAMES (3600)] [POINTS]
// POINTS: start that many points short of level 2 (a fresh game otherwise), so that even a
// brief run passes a level up.
#include <GLES2/gl2.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/screen_metrics.h"
#include "classic/board/common_constant.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/loading_scene.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"
#include "tools/autoplay/move_chooser.h"

using namespace Corundex;

namespace {

// The play scene's layer when it is the running scene (a level up replaces it for a while).
ClassicPlayScene* runningGame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<ClassicPlayScene*>(scene->getChildren().at(0));
}

constexpr int FRAMES_PER_MINUTE = 3600;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The value below which a fraction `q` of `values` lies.
double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

void touch(engine::TouchPhase phase, engine::Vec2 point) {
    engine::View* view = engine::Director::getInstance()->getView();
    view->handleTouch(phase, 0, view->designToView(point));
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : FRAMES_PER_MINUTE;
    const engine::Size screen{1080, 1920};
    engine::testing::HeadlessDriver driver(screen, {320, 320.0f * 1920 / 1080}, 3);
    if (!driver.useRealDrawing()) {
        std::fprintf(stderr, "no headless GL context\n");
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({BENCH_ASSET_DIR});
    files->setSearchPaths(launchSearchPaths());
    AppSettings::installFromResources();
    LoadingScene::preloadResource();
    if (argc > 2)
        CommonConstant::totalScore =
            ClassicPlayScene::caculateLevel(CommonConstant::classicLevel + 1) - std::atoi(argv[2]);
    driver.run(ClassicPlayScene::createScene(""));
    engine::Director* director = engine::Director::getInstance();
    if (!runningGame()) return 1;
    driver.advance(3);  // landed, "Go!" gone
    glFinish();

    std::vector<double> micros, screensFilled;
    std::vector<std::size_t> drawCalls;
    micros.reserve(static_cast<std::size_t>(frames));
    screensFilled.reserve(static_cast<std::size_t>(frames));
    long moves = 0;
    double peakAtMinute1 = 0;
    for (int frame = 0; frame < frames; ++frame) {
        ClassicPlayScene* game = runningGame();
        DiamondDisplayLayer* view = game ? game->getBoardView() : nullptr;
        DiamondBatch* board = view ? view->getBoard() : nullptr;
        if (board && frame % 20 == 10 && board->isBoardSettled() && view->isTouchEnabled() &&
            !view->getGrayLayer()) {
            if (auto move = autoplay::chooseBestMove(*board)) {
                touch(engine::TouchPhase::Began,
                      board->convertToWorldSpace(move->from->getPosition()));
                touch(engine::TouchPhase::Moved,
                      board->convertToWorldSpace(move->to->getPosition()));
                touch(engine::TouchPhase::Ended,
                      board->convertToWorldSpace(move->to->getPosition()));
                ++moves;
            }
        }
        auto start = std::chrono::steady_clock::now();
        driver.step();
        glFinish();
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (std::getenv("BENCH_SLOW") && micros.back() > 30000)
            std::fprintf(stderr, "slow frame %d: %.1f ms\n", frame, micros.back() / 1000);
        drawCalls.push_back(director->getRenderer()->drawCallCount());
        screensFilled.push_back(director->getRenderer()->filledPixels() /
                                (screen.width * screen.height));
        if (frame + 1 == FRAMES_PER_MINUTE) peakAtMinute1 = peakMegabytes();
    }
    auto at = [&](double q) { return quantile(micros, q) / 1000; };
    std::sort(drawCalls.begin(), drawCalls.end());
    std::printf("classic frame at 1080 x 1920: %d frames, %ld moves\n", frames, moves);
    std::printf("  frame time: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n", at(0.5),
                at(0.99), at(1.0));
    std::printf("  draw calls per frame: median %zu, most %zu\n", drawCalls[drawCalls.size() / 2],
                drawCalls.back());
    std::printf("  screens filled per frame: median %.2f, 99th percentile %.2f, most %.2f\n",
                quantile(screensFilled, 0.5), quantile(screensFilled, 0.99),
                quantile(screensFilled, 1.0));
    std::printf("  peak memory: %.1f MB", peakMegabytes());
    if (frames > FRAMES_PER_MINUTE) std::printf(" (%.1f MB after minute 1)", peakAtMinute1);
    std::printf("\n");
    return 0;
}
