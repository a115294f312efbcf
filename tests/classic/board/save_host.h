#pragma once
// The host side of device-bound saves for tests: a recording host whose saveEncryptGameData
// calls are the store, settings with test keys, the device record put in and taken out, and a
// coin balance already read; the process-wide state put back afterwards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "classic/board/classic_coin_record.h"
#include "classic/board/cx_common_function.h"
#include "frame/events/device_info.h"
#include "frame/events/device_record_wait.h"
#include "frame/events/game_data_requests.h"
#include "frame/events/game_base_layer.h"
#include "frame/platform/host_bridge.h"
#include "frame/platform/recording_host_bridge.h"
#include "frame/storage/app_settings.h"

namespace boardtest {

class SaveHost {
public:
    explicit SaveHost(const std::string& deviceId = "device-A",
                      const std::string& verify = "verify-text") {
        auto bridge = std::make_unique<RecordingHostBridge>();
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        useSettings(verify);
        GameBaseLayer::setDeviceInfo(nullptr);
        frame::clearWaitingForDeviceId();
        frame::clearGameDataRequests();
        frame::setGameDataKeyReader(nullptr);
        // A process whose coin balance is known; fresh-process tests reset it themselves.
        Corundex::ClassicCoinRecord::reset(true);
        if (!deviceId.empty()) setDeviceId(deviceId);
    }
    ~SaveHost() {
        GameBaseLayer::setDeviceInfo(nullptr);
        frame::clearWaitingForDeviceId();
        frame::clearGameDataRequests();
        frame::setGameDataKeyReader(nullptr);
        Corundex::ClassicCoinRecord::reset(true);
        HostBridge::install(nullptr);
        AppSettings::install(AppSettings());
    }
    SaveHost(const SaveHost&) = delete;
    SaveHost& operator=(const SaveHost&) = delete;

    static void useSettings(const std::string& verify) {
        AppSettings settings;
        // The other members stay empty; the loader logs them and keeps what it read.
        settings.loadFromText(R"({"blowFishPassKey1": "piece-one-", "blowFishPassKey2": "piece-two",
                                  "verifyKey": ")" +
                              verify + "\"}");
        AppSettings::install(settings);
    }
    static void setDeviceId(const std::string& id) {
        auto info = std::make_unique<DeviceInfo>();
        Json::Value root(Json::objectValue);
        root["UID"] = id;
        info->Deserialize(root);
        GameBaseLayer::setDeviceInfo(std::move(info));
    }

    // The texts stored under each key, latest last.
    std::vector<std::string> stored(const std::string& key) const {
        std::vector<std::string> texts;
        for (const auto& call : host->callsTo("saveEncryptGameData")) {
            const auto& name = std::get<std::optional<std::string>>(call.args.at(0));
            const auto& value = std::get<std::optional<std::string>>(call.args.at(1));
            if (name && *name == key) texts.push_back(value.value_or(""));
        }
        return texts;
    }
    std::optional<std::string> latest(const std::string& key) const {
        std::vector<std::string> texts = stored(key);
        if (texts.empty()) return std::nullopt;
        return texts.back();
    }
    // The decrypted member (name, value text) of the latest save under `key`.
    std::vector<std::string> readLatest(const std::string& key) const {
        std::optional<std::string> text = latest(key);
        return text ? Corundex::CXCommonFunction::getDecryptedJsonValue(*text)
                    : std::vector<std::string>{};
    }

    RecordingHostBridge* host = nullptr;
};

}  // namespace boardtest
