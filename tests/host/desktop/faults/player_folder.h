#pragma once
// The data folder of a player with 250,000 coins, and the built game run over it as the player
// runs it: headless, killed or not, then started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/stored_file.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/game_data_envelope.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/host/desktop/process_runner.h"

namespace faulttest {

namespace fs = std::filesystem;

constexpr const char* DEVICE_ID = "0123456789abcdef0123456789abcdef";
constexpr int PLAYER_COINS = 250000;
// Enough frames for the loading screen to read the record and the menu to enter.
constexpr int FRAMES_TO_MENU = 200;

class PlayerFolder {
public:
    PlayerFolder() {
        EXPECT_TRUE(_settings.loadFromFile(CORUNDEX_DEVELOPMENT_SETTINGS));
        fs::create_directories(hostFile("storage"));
    }

    // The game's data folder and the desktop host's folder in it.
    std::string dataFile(const std::string& name) const {
        return _root.at("data/corundex/" + name);
    }
    std::string hostFile(const std::string& name) const {
        return dataFile("desktop-host/" + name);
    }
    std::string coinRecordFile() const { return hostFile("storage/totalCoin"); }

    // A player who has run the game before: both device-id copies, the coin record bound to
    // them and the settings.
    void givePlayer(int coins = PLAYER_COINS) {
        _root.write("data/corundex/desktop-host/device-id", std::string(DEVICE_ID) + "\n");
        _root.write("data/corundex/desktop-host/storage/device-id.copy",
                    std::string(DEVICE_ID) + "\n");
        _root.write("data/corundex/desktop-host/storage/totalCoin", coinRecord(coins));
        _root.write("data/corundex/UserDefault.json",
                    R"({"isFirstTimeV2": false, "isSoundOn": true, "isHintOn": true,
                        "SoundValue": 100.0, "MusicValue": 50.0, "BrightnessValue": 10})");
    }
    std::string coinRecord(int coins, const std::string& deviceId = DEVICE_ID) const {
        Json::Value value(Json::objectValue);
        value["totalCoin"] = std::to_string(coins);
        return frame::encryptGameDataEnvelope("totalCoin", value, binding(deviceId));
    }
    // The coins of the coin record on disk, read with the id in device-id; nothing when it is
    // missing or does not decode.
    std::optional<int> storedCoins() const {
        engine::StoredFile file = engine::readStoredFile(coinRecordFile());
        std::string id = engine::readStoredFile(hostFile("device-id")).text;
        while (!id.empty() && id.back() == '\n') id.pop_back();
        if (!file.isRead()) return std::nullopt;
        std::vector<std::string> read = frame::readGameDataEnvelope(file.text, binding(id));
        if (read.size() != 2) return std::nullopt;
        return std::stoi(read[1]);
    }

    // The game as the player starts it, for `frames` frames. Without the cloud, whose daily
    // bonus would add to the coins these tests read back.
    hosttest::ProcessResult play(int frames = FRAMES_TO_MENU) const {
        return start(CORUNDEX_EXECUTABLE,
                     {"--headless", "--frames", std::to_string(frames), "--no-cloud"})
            ->wait();
    }
    // Any of the built executables over this data folder.
    std::unique_ptr<hosttest::Process> start(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const std::string& outputName = "run") const {
        return std::make_unique<hosttest::Process>(
            program, args, std::vector<std::string>{"XDG_DATA_HOME=" + _root.at("data")},
            _root.at(outputName + ".out"), _root.at(outputName + ".err"));
    }

    // The coins the loading screen handed to the menu, from its log line; nothing when it
    // never got there.
    static std::optional<int> coinsShown(const std::string& log) {
        const std::string mark = "LoadingScene: ";
        std::optional<int> coins;
        for (std::size_t at = log.find(mark); at != std::string::npos;
             at = log.find(mark, at + 1)) {
            const std::size_t end = log.find(" coins", at);
            const std::string number = log.substr(at + mark.size(), end - at - mark.size());
            if (end != std::string::npos && !number.empty() &&
                number.find_first_not_of("-0123456789") == std::string::npos)
                coins = std::stoi(number);
        }
        return coins;
    }
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // Files in the data folder whose names contain `part`, as paths below it.
    std::vector<std::string> filesNamed(const std::string& part) const {
        std::vector<std::string> found;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dataFile(""), ec))
            if (entry.path().filename().string().find(part) != std::string::npos)
                found.push_back(fs::relative(entry.path(), dataFile("")).string());
        return found;
    }
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> found;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dataFile(""), ec))
            if (engine::isTemporaryFileName(entry.path().filename().string()))
                found.push_back(entry.path().string());
        return found;
    }

    const platform_test::TempDir& root() const { return _root; }

private:
    frame::EnvelopeBinding binding(const std::string& deviceId) const {
        return {deviceId, _settings.getVerifyKey(),
                _settings.getBlowFishPassKey1() + _settings.getBlowFishPassKey2()};
    }

    platform_test::TempDir _root;
    AppSettings _settings;
};

}  // namespace faulttest
