// libFuzzer target for the device record the host sends (UpdateDeviceInfo), read the way the
// game installs it, and the push record the game builds from it.
#include <json/json.h>

#include <string>

#include "frame/events/device_info.h"
#include "frame/storage/json_access.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json::Value root;
    if (!frame::json::parse(fuzz::asText(data, size), root)) return 0;
    DeviceInfo info;
    info.Deserialize(root);
    info.isVietNamese();
    info.liveInVietNam();
    // The push record is always an object the game can read back.
    Json::Value record;
    fuzz::check(frame::json::parse(info.getJSONRemoteTokenInfo(), record) && record.isObject());
    if (fuzz::isWellFormedUtf8(info.getDeviceId()))
        fuzz::check(frame::json::getString(record, "deviceId") == info.getDeviceId());
    return 0;
}
