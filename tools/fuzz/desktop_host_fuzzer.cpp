// libFuzzer target for the desktop host's own files: its settings (desktop-host.json), the
// store catalogue, the remote config, the leaderboards, the offline cloud account and the
// device id. The first byte picks the file the rest is written to; then a host over that data
// folder starts and answers the calls that read it, and its answers are delivered.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "frame/events/common_function.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_host_settings.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

const char* const FILES[] = {"desktop-host.json", "store-catalogue.json", "remote-config.json",
                             "leaderboards.json", "cloud-account.json", "device-id"};
std::string folder;
engine::testing::HeadlessDriver* driver = nullptr;
std::vector<GameEventRecord> events;

const char* const TEXT = "(Ljava/lang/String;)V";
const char* const NUMBER = "(I)V";

void call(desktop::DesktopHost& host, const char* method, const char* signature,
          std::initializer_list<HostArg> args) {
    host.callStatic(method, signature, std::span<const HostArg>(args.begin(), args.size()));
}

// A gold balance the host announces: a whole number from 0 up.
void checkBalance(const GameEventRecord& record) {
    fuzz::check(record.payload && !record.payload->empty());
    char* end = nullptr;
    long long value = std::strtoll(record.payload->c_str(), &end, 10);
    fuzz::check(*end == '\0' && value >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    folder = fuzz::makeTemporaryFolder("desktop-host-fuzz");
    driver = new engine::testing::HeadlessDriver();  // lives as long as the process
    CommonFunction::setMainThread();
    CommonFunction::SetEventReceiveState(false);
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        CommonFunction::GLOBAL_GAME_EVENT, [](engine::EventCustom* e) {
            events.push_back(*static_cast<const GameEventRecord*>(e->getUserData()));
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    const std::string name = FILES[data[0] % std::size(FILES)];
    std::ofstream(folder + "/" + name, std::ios::binary) << fuzz::asText(data + 1, size - 1);
    events.clear();
    {
        std::unique_ptr<desktop::DesktopHost> host =
            desktop::DesktopHost::createWithSettingsFile(folder);
        host->start();
        call(*host, "requestRemoteConfig", "()V", {});
        call(*host, "getInAppPackageInformation", TEXT,
             {HostText{R"({"listPackages": ["corundex.coins.10000", "corundex.coins.60000"]})"}});
        call(*host, "buyInAppPackage", TEXT, {HostText{"corundex.coins.10000"}});
        call(*host, "submitScore", "(IF)V", {1, 1250.0f});
        call(*host, "showLeaderBoard", NUMBER, {1});
        call(*host, "consumeGem", NUMBER, {5});
        call(*host, "purchaseSuccess", NUMBER, {100});
        // Answers come at most the settings' ad delay later; the settings file may ask for
        // any delay, so a second of frames delivers what a fresh host would answer.
        driver->advance(1.0);
    }
    for (const GameEventRecord& record : events)
        if (record.id == EVENT_PURCHASE_SUCCEED || record.id == EVENT_CONSUME_GEM_SUCCESSED)
            checkBalance(record);
    return 0;
}
