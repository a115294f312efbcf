#pragma once
// A headless director with the desktop host installed over a temporary data folder, and every
// game event it answers with recorded in order.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "frame/events/common_function.h"
#include "frame/events/game_base_layer.h"
#include "host/desktop/desktop_host.h"
#include "tests/engine/platform/temp_dir.h"

namespace hosttest {

using Event = std::pair<int, std::optional<std::string>>;
using Events = std::vector<Event>;

inline Event event(int id) {
    return {id, std::nullopt};
}
inline Event event(int id, std::string payload) {
    return {id, std::move(payload)};
}

class HostStage {
public:
    explicit HostStage(desktop::DesktopHostSettings settings = {}) {
        CommonFunction::setMainThread();
        CommonFunction::SetEventReceiveState(false);
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* e) {
                const auto* record = static_cast<const GameEventRecord*>(e->getUserData());
                events.emplace_back(record->id, record->payload);
            });
        install(std::move(settings));
    }
    ~HostStage() {
        HostBridge::install(nullptr);
        engine::HttpClient::destroyInstance();
        CommonFunction::SetEventReceiveState(false);
        GameBaseLayer::setDeviceInfo(nullptr);
    }
    HostStage(const HostStage&) = delete;
    HostStage& operator=(const HostStage&) = delete;

    // A new host over the same data folder (a later run of the game).
    void install(desktop::DesktopHostSettings settings) {
        auto made = std::make_unique<desktop::DesktopHost>(dir.path(), std::move(settings));
        host = made.get();
        HostBridge::install(std::move(made));
    }
    void installFromSettingsFile() {
        auto made = desktop::DesktopHost::createWithSettingsFile(dir.path());
        host = made.get();
        HostBridge::install(std::move(made));
    }
    // The events that `seconds` of frames bring, and no others.
    Events after(double seconds) {
        events.clear();
        driver.advance(seconds);
        return events;
    }

    engine::testing::HeadlessDriver driver;
    platform_test::TempDir dir;
    desktop::DesktopHost* host = nullptr;  // owned by HostBridge
    Events events;
};

}  // namespace hosttest
