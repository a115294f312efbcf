// Writes the seeds that are answers rather than files: the local cloud server's replies to the
// game's own requests (and the requests), and what the desktop host sends the game in a short
// session (device record, game events, shop lists) with the files it leaves behind.
//   fuzz_seeds SEED_FOLDER
#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/json_access.h"
#include "host/desktop/desktop_host.h"
#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/server_config.h"
#include "tools/cloud-server/storage.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Set in main before the first write; each fuzz target gets a subfolder of its own.
fs::path seeds;
int written = 0;

// A repeated name overwrites the earlier seed but still adds to the count. Binary mode keeps the
// bytes exactly as the target will read them.
void write(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(seeds / target);
    std::ofstream(seeds / target / name, std::ios::binary) << bytes;
    ++written;
}

// Puts the selector that a target reads from data[0] in front of the text. The count constructor
// keeps a byte of 0, which a C string would lose.
std::string withByte(unsigned byte, const std::string& text) {
    return std::string(1, static_cast<char>(byte)) + text;
}

// Aborts on text that is not JSON, so a broken host payload stops the run instead of becoming a
// seed.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    fuzz::check(frame::json::parse(text, value));
    return value;
}

// ---- The local cloud server --------------------------------------------------------------

const char* const WORLD = R"({
  "players": [
    {"facebookId": "1001", "userName": "Me", "level": 20, "chapter": 2, "friends": ["2001", "2002"]},
    {"facebookId": "2001", "userName": "Al", "level": 12},
    {"facebookId": "2002", "userName": "Bea", "level": 31, "chapter": 3}
  ],
  "scores": [{"facebookId": "2001", "level": 7, "score": 4500},
             {"facebookId": "2002", "level": 7, "score": 9100}]
})";

// Only written out as a seed; the service below never gets these faults, so its replies are the
// regular ones.
const char* const CONFIG = R"({
  "dailyBonus": {"reward": 500, "message": "Welcome back", "dayOffsetMinutes": 0},
  "maxPageSize": 100,
  "endpoints": {
    "/updateRemoteToken": {"fault": "httpStatus", "httpStatus": 503},
    "/getFbFriendScores": {"fault": "fullPages"},
    "/getFbFriendScoresForLevel": {"fault": "malformed", "body": "[0, 1]", "dataAsString": true},
    "/sendFriendRequests": {"fault": "envelope", "status": 1, "message": "game_out_date",
                            "data": {"download": "http://127.0.0.1/app"}}
  }
})";

// Runs the game's own request builders against an in-memory server and stores both sides: each
// request for the server's target, each reply for the game's target. The world has to be seeded
// before the first request, as the score requests ask for player 1001 and that player's friends.
void writeCloudSeeds() {
    AppSettings settings;
    fuzz::check(settings.loadFromFile(fuzz::developmentSettingsFile()));
    // Installed before the requests are built: the builders are given no settings of their own,
    // and the server's salt comes from the same ones.
    AppSettings::install(settings);
    std::string error;
    std::unique_ptr<cloud_server::Storage> storage = cloud_server::Storage::open(":memory:", error);
    fuzz::check(storage != nullptr);
    cloud_server::ServerConfig config;
    config.salt = settings.getCheckSumSalt();
    cloud_server::CloudService service(std::move(storage), config,
                                       [] { return std::int64_t{1798761600}; });
    fuzz::check(service.seedWorld(WORLD).httpStatus == 200);
    // The request target takes the byte modulo 8, where 5 leads to seedWorld and 6 to
    // applyServerConfig.
    write("cloud_server_request", "world", withByte(5, WORLD));
    write("cloud_server_request", "config", withByte(6, CONFIG));

    frame::cloud::DailyBonusDevice device{"desktop-device", "desktop", "1.0", "1", "Linux",
                                          "Desktop", false, "en", "US", 0};
    // The position is the first byte of the seeds in both targets, so the order has to follow TAGS
    // and PATHS there. Swapping two entries would pair a body with the wrong endpoint.
    const frame::cloud::CloudRequest requests[] = {
        frame::cloud::checkDailyBonusRequest(device),
        frame::cloud::updateRemoteTokenRequest("desktop-device", "desktop-push-token"),
        frame::cloud::friendScoresRequest("1001", 0, frame::cloud::FRIEND_SCORES_PAGE_SIZE),
        frame::cloud::friendScoresForLevelRequest("1001", 7),
        frame::cloud::friendRequestsRequest("1001", "request-1", {"2001", "2002"}),
    };
    // The reply target's first byte: the request (tag) in its low three bits; 0 above them
    // is HTTP 200.
    for (unsigned i = 0; i < std::size(requests); ++i) {
        // Drops the leading slash, as in "/checkDailyBonus". With it, the name would be an
        // absolute path and joining it to the seed folder would discard that folder.
        const std::string name = requests[i].tag.substr(1);
        // With i from 0 to 4, bit 3 stays clear, so the target sends the body with the JSON
        // content type.
        write("cloud_server_request", name, withByte(i, requests[i].body));
        // Stores each answer in both forms of the data field. The second pass runs on the same
        // store, so its answer can reflect what the first one changed.
        for (bool asString : {false, true}) {
            cloud_server::EndpointBehaviour behaviour;
            behaviour.dataAsString = asString;
            service.setBehaviour(requests[i].tag, behaviour);
            cloud_server::Reply reply = service.handle(
                requests[i].tag, "application/json; charset=utf-8", requests[i].body);
            write("cloud_reply", name + (asString ? "-as-string" : ""), withByte(i, reply.body));
        }
    }
    // What the server's faults send in place of an answer.
    Json::Value outdated(Json::objectValue);
    outdated["download"] = "http://127.0.0.1/app";
    Json::Value maintenance(Json::objectValue);
    maintenance["isMaintain"] = true;
    // The first byte routes each of these: 0 answers the daily bonus, 2 the friends' levels, 3 the
    // scores on a level, all with HTTP 200.
    write("cloud_reply", "envelope-outdated",
          withByte(0, cloud_server::envelope(1, "game_out_date", outdated)));
    write("cloud_reply", "envelope-maintenance",
          withByte(2, cloud_server::envelope(1, "Service error", maintenance)));
    write("cloud_reply", "malformed", withByte(3, cloud_server::EndpointBehaviour().body));
}

// ---- The desktop host --------------------------------------------------------------------

struct HostSession {
    // Stays empty until the host sends a record, which is checked before any host seed is written.
    std::optional<std::string> deviceRecord;
    std::vector<GameEventRecord> events;
};

// Plays a short session with a real host over the given folder, collects what it sends, then turns
// that into seeds for four targets. The calls come first and the frames after them deliver the
// answers, so nothing is written until the last advance is done.
void writeHostSeeds(const std::string& folder) {
    HostSession session;
    engine::testing::HeadlessDriver driver;
    CommonFunction::setMainThread();
    CommonFunction::SetEventReceiveState(false);
    CommonFunction::setDeviceInfoHandler(
        [&session](const char* json) { session.deviceRecord = json ? json : ""; });
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        CommonFunction::GLOBAL_GAME_EVENT, [&session](engine::EventCustom* e) {
            // Copied, because the records are read long after the dispatch that delivered them.
            session.events.push_back(*static_cast<const GameEventRecord*>(e->getUserData()));
        });
    desktop::DesktopHostSettings settings;
    // No ad delay, so the answer to the rewarded video arrives within the half second advanced
    // below.
    settings.adDelaySeconds = 0;
    desktop::DesktopHost host(folder, settings);
    auto call = [&host](const char* method, const char* signature,
                        std::initializer_list<HostArg> args) {
        host.callStatic(method, signature, std::span<const HostArg>(args.begin(), args.size()));
    };
    const char* const TEXT = "(Ljava/lang/String;)V";
    host.start();
    // Frames have to run before the events are read: the shop query further down is built from the
    // list the host has sent by then.
    driver.step();
    call("requestRemoteConfig", "()V", {});
    driver.step();
    // The store query the game makes from the package list it was sent.
    frame::cloud::ShopCatalogue& shop = frame::cloud::ShopCatalogue::shared();
    std::string firstPackage;
    for (const GameEventRecord& e : session.events)
        if (e.id == EVENT_RECEIVED_SHOPPING_INFO && e.payload) shop.onReceivedShoppingInfo(e.payload->c_str());
    // With no items the name stays empty, and the purchase below is asked for an empty package.
    if (!shop.listInAppItems.empty()) firstPackage = shop.listInAppItems.front()->getPackageName();
    const std::string query = shop.getJsonListAvailablePackages();
    call("getInAppPackageInformation", TEXT, {HostText{query.c_str()}});
    // One package from the list and one that is not in it; a success or a failure event becomes
    // the same shop step, 3.
    call("buyInAppPackage", TEXT, {HostText{firstPackage.c_str()}});
    call("buyInAppPackage", TEXT, {HostText{"no.such.package"}});
    call("setShowAdsBanner", "(Z)V", {true});
    call("showRewardedVideo", "()V", {});
    call("submitScore", "(IF)V", {1, 1250.0f});
    call("purchaseSuccess", "(I)V", {120});
    call("consumeGem", "(I)V", {20});
    call("requestGetGameData", TEXT, {HostText{"totalCoin"}});
    // Lets the answers to all calls above arrive before the events are turned into seeds.
    driver.advance(0.5);
    // The handler refers to the local session, so it is removed before that goes out of scope.
    CommonFunction::setDeviceInfoHandler(nullptr);

    // The device record as it arrives, alone and as the game-event target's first step.
    fuzz::check(session.deviceRecord.has_value());
    write("device_record", "desktop", *session.deviceRecord);
    // 250 is the step that carries the device record. Event ids share that one byte, so an event
    // with id 250 would be taken for a record, and one of 300 would be cut to 44.
    std::vector<fuzz::Step> all = {{250, session.deviceRecord}};
    std::vector<fuzz::Step> shopSteps;
    Json::Value remoteConfig(Json::objectValue);
    int n = 0;
    for (const GameEventRecord& e : session.events) {
        all.push_back({static_cast<std::uint8_t>(e.id), e.payload});
        // The running number keeps two events with the same id from overwriting each other's seed.
        write("game_events", "event-" + std::to_string(n++) + "-" + std::to_string(e.id),
              fuzz::writeSteps({{250, session.deviceRecord}, {static_cast<std::uint8_t>(e.id), e.payload}}));
        const std::string payload = e.payload.value_or("");
        // Sorts the payloads by where the game would read them. Shop steps use 0 for promotion
        // apps, 1 for the package list, 2 for store details and 3 for a purchase result. Promotion
        // apps and game settings are joined into one remote config object; if either comes twice,
        // the later one wins.
        switch (e.id) {
            case EVENT_RECEIVED_PROMOTION_APPS:
                shopSteps.push_back({0, e.payload});
                remoteConfig["promotionApps"] = parsed(payload);
                break;
            case EVENT_RECEIVED_GAME_SETTINGS:
                remoteConfig["gameSettings"] = parsed(payload);
                break;
            case EVENT_RECEIVED_SHOPPING_INFO:
                shopSteps.push_back({1, e.payload});
                // The byte is the file's index in the desktop host target's FILES: 1 is
                // store-catalogue.json, and 2 below is remote-config.json.
                write("desktop_host", "store-catalogue", withByte(1, payload));
                break;
            case EVENT_SUCCESS_GET_IN_APP_INFO:
                shopSteps.push_back({2, e.payload});
                break;
            case EVENT_SUCCESS_BUY_IN_APP:
            case EVENT_FAIL_BUY_IN_APP:
                shopSteps.push_back({3, e.payload});
                break;
            default:
                break;
        }
    }
    write("game_events", "session", fuzz::writeSteps(all));
    write("shop", "session", fuzz::writeSteps(shopSteps));
    write("desktop_host", "remote-config", withByte(2, remoteConfig.toStyledString()));
    // The files the session left: the leaderboards (3), the cloud account (4), the id (5).
    const std::pair<const char*, unsigned> FILES[] = {
        {"leaderboards.json", 3}, {"cloud-account.json", 4}, {"device-id", 5}};
    for (const auto& [file, byte] : FILES) {
        // The host still exists at this point, so the files must already be on disk; a missing one
        // aborts the run.
        std::ifstream in(fs::path(folder) / file, std::ios::binary);
        fuzz::check(static_cast<bool>(in));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        write("desktop_host", file, withByte(byte, text));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds SEED_FOLDER\n");
        return 2;
    }
    fuzz::silenceLog();
    seeds = argv[1];
    // Runs first and leaves the development settings installed for the host session that follows.
    writeCloudSeeds();
    writeHostSeeds(fuzz::makeTemporaryFolder("fuzz-seeds-host"));
    std::printf("fuzz_seeds: %d seeds in %s\n", written, argv[1]);
    return 0;
}
