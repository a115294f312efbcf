#pragma once
// A desktop host over a temporary folder with the local cloud server on loopback, for the
// cloud account's and the offline Facebook account's tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "frame/events/game_event_id.h"
#include "frame/platform/parse_manager.h"
#include "tests/engine/network/network_test_support.h"
#include "tests/frame/cloud/cloud_test_support.h"
#include "tests/host/desktop/desktop_host_test_support.h"
#include "tools/cloud-server/test_server.h"

namespace accounttest {

using hosttest::event;
using hosttest::Events;

inline Buzzaria::ParseManager* cloud() {
    return Buzzaria::ParseManager::getInstance();
}

inline desktop::DesktopHostSettings quickSettings() {
    desktop::DesktopHostSettings settings;
    settings.cloudTimeoutSeconds = 0.4;
    return settings;
}

// A desktop host over a temporary folder with the local cloud server on loopback.
class AccountStage {
public:
    explicit AccountStage(desktop::DesktopHostSettings settings = quickSettings())
        : stage(std::move(settings)) {
        cloud_server::ServerConfig config;
        config.salt = cloudtest::kSalt;
        server = std::make_unique<cloud_server::TestServer>(config);
        EXPECT_TRUE(server->start());
        connect();
    }
    // A new host over the same folder (a later run), talking to the same server.
    void restart(desktop::DesktopHostSettings settings = quickSettings()) {
        stage.install(std::move(settings));
        connect();
    }
    void connect() { stage.host->setCloudAccountAddress(server->baseAddress()); }
    desktop::CloudAccount& account() { return stage.host->cloudAccount(); }

    // The events until the account has nothing left to do.
    Events settle(double seconds = 5) {
        stage.events.clear();
        stage.driver.step();
        EXPECT_TRUE(network_test::stepUntil(
            stage.driver, [this] { return !account().isBusy(); }, seconds));
        stage.driver.step();
        return stage.events;
    }
    void enter() {
        cloud()->loginToParseCloud();
        ASSERT_EQ(settle(), (Events{event(EVENT_PARSE_CLOUD_AUTHENTICATED)}));
    }
    void setBehaviour(const std::string& path, const cloud_server::EndpointBehaviour& behaviour) {
        server->service().setBehaviour(path, behaviour);
    }
    std::optional<cloud_server::PlayerRecord> record() {
        return server->service().withStorage([&](cloud_server::Storage& storage) {
            std::optional<cloud_server::PlayerRecord> out;
            storage.accounts().player(account().userId(), out);
            return out;
        });
    }
    int gold() { return record() ? record()->gold : -1; }
    void giveGold(int amount) {
        server->service().withStorage([&](cloud_server::Storage& storage) {
            cloud_server::GoldOutcome outcome;
            storage.accounts().applyGold(account().userId(), "given",
                                         cloud_server::GoldOperation::Add, amount, outcome);
            return outcome.kind;
        });
    }

    cloudtest::InstalledSettings settings;
    hosttest::HostStage stage;
    std::unique_ptr<cloud_server::TestServer> server;
};

}  // namespace accounttest
