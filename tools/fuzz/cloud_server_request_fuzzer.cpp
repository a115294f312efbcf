// libFuzzer target for the local cloud server's request bodies: the five endpoints, the world
// a test seeds and the fault settings (--local-cloud-config), on one in-memory store. The
// first byte picks what the rest is.
#include <json/json.h>

#include <memory>
#include <string>

#include "frame/storage/app_settings.h"
#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/server_config.h"
#include "tools/cloud-server/storage.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

// Indexed by the first byte, in the order writeCloudSeeds numbers its requests. A new path also
// needs the range of pick widened.
const char* const PATHS[] = {"/checkDailyBonus", "/updateRemoteToken", "/getFbFriendScores",
                             "/getFbFriendScoresForLevel", "/sendFriendRequests"};
// Built once and kept for all inputs, so what one input stores is there for the next, and a
// failure may depend on earlier inputs.
std::unique_ptr<cloud_server::CloudService> service;

// Every reply is the envelope: an object with a numeric "status".
void checkReply(const cloud_server::Reply& reply) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The order of the tests matters: JsonCpp refuses a lookup by name on an array or a number, so
    // isObject() comes first.
    fuzz::check(reader->parse(reply.body.data(), reply.body.data() + reply.body.size(), &root,
                              nullptr) &&
                root.isObject() && root["status"].isInt());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    AppSettings settings;
    fuzz::check(settings.loadFromFile(fuzz::developmentSettingsFile()));
    std::string error;
    std::unique_ptr<cloud_server::Storage> storage = cloud_server::Storage::open(":memory:", error);
    fuzz::check(storage != nullptr);
    cloud_server::ServerConfig config;
    // The seed writer takes its salt from the same settings file, so its requests are built for
    // this server.
    config.salt = settings.getCheckSumSalt();
    // A fixed clock makes an input give the same result whenever it is replayed.
    service = std::make_unique<cloud_server::CloudService>(std::move(storage), config,
                                                           [] { return std::int64_t{1798761600}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string body(fuzz::asText(data + 1, size - 1));
    // 0 to 4 are endpoints, 5 seeds the world, 6 and 7 are settings. Byte 9 picks path 1 and, with
    // bit 3 set, sends it as text/plain.
    const unsigned pick = data[0] % 8;
    if (pick < 5) {
        const char* type = (data[0] & 8) ? "text/plain" : "application/json; charset=utf-8";
        checkReply(service->handle(PATHS[pick], type, body));
    } else if (pick == 5) {
        checkReply(service->seedWorld(body));
    } else {
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // JsonCpp throws on nesting beyond its stack limit instead of returning false. Such input
        // counts as unreadable.
        try {
            if (!reader->parse(body.data(), body.data() + body.size(), &root, nullptr)) return 0;
        } catch (const std::exception&) {
            return 0;
        }
        // Applied to a copy, so faults from one input do not alter the replies to later ones.
        cloud_server::ServerConfig config = service->config();
        std::string error;
        if (!cloud_server::applyServerConfig(root, config, error)) fuzz::check(!error.empty());
    }
    return 0;
}
