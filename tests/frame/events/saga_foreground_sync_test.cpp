// Returning to the foreground asks the cloud account for a sync only on the layer the installed
// saga calls its level map.
#include "frame/events/saga_foreground_sync.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_delegate.h"
#include "app/global_constant.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/testing/headless_driver.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/recording_host_bridge.h"

namespace {

class MapProgress : public SagaProgress {
public:
    explicit MapProgress(engine::Layer* map) : _map(map) {}
    // Compares identity only, so a null current layer is no level map as long as _map is set.
    bool isLevelMap(engine::Layer* layer) const override { return layer == _map; }

private:
    engine::Layer* _map;
};

TEST(SagaForegroundSync, SyncsTheCloudAccountOnlyOnTheSagasLevelMap) {
    engine::testing::HeadlessDriver driver;
    auto bridge = std::make_unique<RecordingHostBridge>();
    // install() takes over the bridge; this plain pointer stays usable until another bridge or
    // null is installed at the end.
    RecordingHostBridge* host = bridge.get();
    HostBridge::install(std::move(bridge));
    engine::Layer* map = engine::Layer::create();
    engine::Layer* other = engine::Layer::create();
    AppDelegate app(engine::Size(640, 960));
    AppDelegate::setForegroundSync(std::make_unique<SagaForegroundSync>());
    const struct {
        const char* name;
        bool sagaInstalled;
        engine::Layer* current;
        std::size_t syncs;
    } cases[] = {
        {"the level map", true, map, 1},
        {"another layer", true, other, 0},
        {"no current layer", true, nullptr, 0},
        {"no saga installed", false, map, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the saga of the previous row; null leaves none installed.
        SagaProgress::install(c.sagaInstalled ? std::make_unique<MapProgress>(map) : nullptr);
        GlobalConstant::curGameLayer = c.current;
        // Drops the calls of earlier rows, so the count below belongs to this one.
        host->clear();
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_EQ(host->callsTo("synchronizeGameInfoIfNeed").size(), c.syncs);
    }
    // These are all static and would outlast the test, leaving the next one with a layer, saga and
    // bridge that are not its own.
    GlobalConstant::curGameLayer = nullptr;
    SagaProgress::install(nullptr);
    AppDelegate::setForegroundSync(nullptr);
    HostBridge::install(nullptr);
}

}  // namespace
