/*
 * Brings up what a saga benchmark needs before it can draw, and gives up with null at the first
 * check that fails. The steps build on one another: the settings come first, as they also hold the
 * key of the saga sheet; the screen metrics give the driver its design size; the search paths are
 * set before the sheet is loaded; the stores get their files before the progress is installed.
 */
#include "tools/bench/support/saga_drawn_bench.h"

#include <cstdio>
#include <filesystem>

#include "app/screen_metrics.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "frame/ui/game_utils.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/saga_installation.h"

namespace bench {

std::unique_ptr<SagaDrawnBench> startSagaDrawnBench(const std::string& assetDir,
                                                    const std::string& storeName) {
    // On an early return the unique_ptr destroys the bench, together with a driver already made.
    auto bench = std::make_unique<SagaDrawnBench>();
    if (!bench->settings.loadFromFile(CORUNDEX_DEVELOPMENT_SETTINGS)) {
        std::fprintf(stderr, "the development settings are missing\n");
        return nullptr;
    }
    AppSettings::install(bench->settings);
    const ScreenMetrics metrics = computeScreenMetrics(1080, 1920, 480);
    applyScreenConstants(metrics);
    bench->driver = std::make_unique<engine::testing::HeadlessDriver>(
        engine::Size{1080, 1920}, metrics.designSize, 7);
    if (!bench->driver->useRealDrawing()) {
        std::fprintf(stderr, "no headless GL context\n");
        return nullptr;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({assetDir});
    files->setSearchPaths(launchSearchPaths());
    const std::string key =
        bench->settings.getBuzzariaEncryptKey1() + bench->settings.getBuzzariaEncryptKey2();
    if (!GameUtils::loadEncryptedFrameFile("bz_assets", key.c_str())) {
        std::fprintf(stderr, "the saga sheet is missing\n");
        return nullptr;
    }
    const std::filesystem::path folder = files->getWritablePath();
    Buzzaria::BZSQLiteManager::useDatabaseFile((folder / (storeName + ".dat")).string());
    engine::UserDefault::getInstance()->setFilePath((folder / (storeName + ".json")).string());
    Buzzaria::installSagaProgress();
    return bench;
}

}  // namespace bench
