// Saga map frame time: the level map scene drawn at 1080 x 1920 on the headless GL context with
// the generated assets, its scroll view moved evenly from level 1's node to level 127's over the
// run. Each frame is timed from the scheduler step to the end of the GPU work (glFinish); the
// map's build time is its scene made and its first frame drawn. Prints the median and the 99th
// percentile frame time and the build time; targets 8 ms, 16 ms and 300 ms. The first argument
// is the number of frames (default 1200).
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "saga/map/map_path_layer.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/level_map_scene.h"
#include "saga/progress/saga_installation.h"
#include "tools/bench/support/saga_drawn_bench.h"
#include "saga/social/scroll_view_ex.h"

namespace {

constexpr double TARGET_MEDIAN_MS = 8, TARGET_P99_MS = 16, TARGET_BUILD_MS = 300;

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 1200;
    if (frames < 1) {
        std::fprintf(stderr, "usage: bench_saga_map [FRAMES]\n");
        return 2;
    }
    const auto setUp = bench::startSagaDrawnBench(BENCH_ASSET_DIR, "bench_saga_map");
    if (!setUp) return 1;
    engine::testing::HeadlessDriver& driver = *setUp->driver;
    driver.run(engine::Scene::create());
    glFinish();

    const auto buildStart = std::chrono::steady_clock::now();
    engine::Scene* scene = Buzzaria::LevelMapScene::createScene(false);
    if (!scene) return 1;
    engine::Director::getInstance()->replaceScene(scene);
    driver.step();
    driver.step();
    glFinish();
    const double buildMillis = millisSince(buildStart);
    Buzzaria::LevelMapScene* map = nullptr;
    for (engine::Node* child : scene->getChildren())
        if ((map = dynamic_cast<Buzzaria::LevelMapScene*>(child))) break;
    if (!map || !map->getScrollView() || !map->getMapPathLayer()) return 1;
    driver.steps(60);

    Buzzaria::ScrollViewEx* view = map->getScrollView();
    map->getMapPathLayer()->focusOnLevel(127);
    const engine::Vec2 last = view->getContentOffset();
    map->getMapPathLayer()->focusOnLevel(1);
    const engine::Vec2 first = view->getContentOffset();
    driver.step();
    glFinish();

    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(frames));
    for (long i = 0; i < frames; ++i) {
        const float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 1;
        view->setContentOffset(first + (last - first) * t);
        const auto start = std::chrono::steady_clock::now();
        driver.step();
        glFinish();
        millis.push_back(millisSince(start));
    }
    std::sort(millis.begin(), millis.end());
    const auto at = [&](double q) {
        return millis[std::min(millis.size() - 1, static_cast<std::size_t>(q * millis.size()))];
    };
    std::printf("saga map at 1080 x 1920: %ld frames from level 1 to level 127 (%.0f points)\n",
                frames, first.distance(last));
    std::printf(
        "  frame time: median %.2f ms (target %.0f), 99th percentile %.2f ms (target %.0f)\n",
        at(0.5), TARGET_MEDIAN_MS, at(0.99), TARGET_P99_MS);
    std::printf("  build time: %.1f ms (target %.0f)\n", buildMillis, TARGET_BUILD_MS);
    engine::Director::destroyInstance();
    Buzzaria::uninstallSagaProgress();
    Buzzaria::BZSQLiteManager::useDatabaseFile("");
    return 0;
}
