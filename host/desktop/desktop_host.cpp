/*
 * Answers the calls a game makes by method name and JNI-style signature, doing on a desktop what a
 * phone's platform code would do. A call is looked up in a table filled at construction, checked
 * against its signature and passed to a handler. Most answers go back as game events sent from
 * scheduler timers, which are cancelled when the host ends. State lives in files below one data
 * folder. Sales are tracked in a ledger that is told of writes of the coin record, so a sale the
 * game has not credited can be offered again.
 */
#include "host/desktop/desktop_host.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <variant>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/graphics/image.h"
#include "engine/network/http_client.h"
#include "engine/network/http_request.h"
#include "engine/network/http_response.h"
#include "engine/platform/device.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/stored_file.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/game_data_envelope.h"
#include "frame/storage/json_access.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"
#include "host/desktop/kept_json_file.h"

namespace desktop {
namespace {

constexpr const char* DATA_FOLDER_NAME = "desktop-host";
constexpr const char* DEVICE_ID_FILE = "device-id";
constexpr const char* STORAGE_FOLDER = "storage";
// The second copy of the device id, beside the saves; no key's file name has a '.'.
constexpr const char* DEVICE_ID_COPY_FILE = "storage/device-id.copy";
constexpr const char* CATALOGUE_FILE = "store-catalogue.json";
constexpr const char* REMOTE_CONFIG_FILE = "remote-config.json";
constexpr const char* LEADERBOARDS_FILE = "leaderboards.json";
constexpr const char* PURCHASES_FILE = "purchases.jsonl";
// One JSON object to a line, so an event is added at the end without reading or rewriting the
// earlier ones.
constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
// What counts is that this file can be read, not what it says: start() announces the push token
// again until it can.
constexpr const char* PUSH_TOKEN_STORED_FILE = "push-token-stored";
// Applies to each board separately. The best score is stored beside the list, so it survives when
// the score itself drops out.
constexpr std::size_t KEPT_SCORES = 100;
// The coin record, whose saves credit the sales.
constexpr const char* COIN_RECORD_KEY = "totalCoin";
// The keys whose saves tell which device id they are bound to.
constexpr const char* BOUND_KEYS[] = {"totalCoin", "classicData"};
// How often values that could not be written are tried again.
constexpr double RETRY_SECONDS = 5;
// How soon a sale waiting for the game to take events is offered again.
constexpr double SALE_RETRY_SECONDS = 0.1;

// JNI notation: argument types in the brackets, then V for no result. callStatic compares these as
// plain text, so an entry in the method table has to match the caller's spelling exactly.
constexpr const char* TEXT = "(Ljava/lang/String;)V";
constexpr const char* TWO_TEXTS = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* NOTHING = "()V";
constexpr const char* FLAG = "(Z)V";
constexpr const char* NUMBER = "(I)V";

// Does nothing itself. It is the identity the host's timers are registered under, so the
// destructor can cancel them all with one call.
class TimerTarget : public engine::Ref {};

// The arguments of a call whose signature has been checked.
const char* textAt(std::span<const HostArg> args, std::size_t i) {
    // std::get throws when the argument holds another type, so these getters rely on callStatic
    // having matched the arguments to the signature. The pointer itself may still be null, and
    // handlers that use the text allow for that.
    return std::get<HostText>(args[i]).utf8;
}
bool flagAt(std::span<const HostArg> args, std::size_t i) {
    return std::get<bool>(args[i]);
}
int intAt(std::span<const HostArg> args, std::size_t i) {
    return std::get<int>(args[i]);
}
float floatAt(std::span<const HostArg> args, std::size_t i) {
    return std::get<float>(args[i]);
}
long long longAt(std::span<const HostArg> args, std::size_t i) {
    return std::get<long long>(args[i]);
}

// Json::Value cannot be built from a null char pointer. A missing text becomes JSON null, which
// also keeps the later arguments at their places in the list.
Json::Value textValue(const char* text) {
    return text ? Json::Value(text) : Json::Value(Json::nullValue);
}

// An empty indentation makes the writer put the whole value on one line, which the line-by-line
// files written by appendLine depend on.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A store names its packages in the device's language; the built-in ones also in Vietnamese.
Json::Value titlesInDeviceLanguage(Json::Value list) {
    // The built-in tables carry English titles, so any other device language keeps those. For
    // Vietnamese the title is built again from the amount.
    if (LocalizedString::getSystemLang() != LocalizedString::VIETNAMESE_TABLE) return list;
    for (Json::Value& item : list)
        item["displayTitle"] =
            GameUtils::convertNumberToString(static_cast<long>(item["amount"].asUInt64())) + " xu";
    return list;
}


// One package: the package list members plus the store's price.
struct BuiltInPackage {
    // Identifies the package in price queries, purchases and the ledger; the title is for display.
    const char* name;
    unsigned amount;
    const char* title;
    // Kept as display text, never calculated with. packageList writes it both as "displayPrice"
    // and as "price".
    const char* price;
    const char* image;  // a coin-pack picture: more coins for a bigger pack; none for gold
    bool bestSeller;
};

// N is deduced from the table passed in, so a package can be added to a table without a count to
// keep in step.
template <std::size_t N>
Json::Value packageList(const BuiltInPackage (&packages)[N]) {
    Json::Value list(Json::arrayValue);
    for (const BuiltInPackage& p : packages) {
        Json::Value item(Json::objectValue);
        item["status"] = 1;
        item["amount"] = Json::UInt64(p.amount);
        item["packageName"] = p.name;
        item["displayTitle"] = p.title;
        item["displayPrice"] = p.price;
        item["imageName"] = p.image;
        item["bestSeller"] = p.bestSeller;
        // withoutPrices removes this member and leaves "displayPrice". getInAppPackageInformation
        // reads this one first and falls back to the other.
        item["price"] = p.price;
        list.append(item);
    }
    return list;
}

// The catalogue a fresh data folder uses.
Json::Value builtInCatalogue() {
    const BuiltInPackage packages[] = {
        {"corundex.coins.10000", 10000, "10,000 coins", "$0.99", "coin_pack_2.png", false},
        {"corundex.coins.60000", 60000, "60,000 coins", "$4.99", "coin_pack_4.png", true},
        {"corundex.coins.150000", 150000, "150,000 coins", "$9.99", "coin_pack_6.png", false},
    };
    return packageList(packages);
}

// The saga's gold packages.
Json::Value builtInSagaPackages() {
    const BuiltInPackage packages[] = {
        {"buzzaria.gold.50", 50, "50 gold", "$0.99", "", false},
        {"buzzaria.gold.150", 150, "150 gold", "$2.99", "", false},
    };
    return packageList(packages);
}

// The packages as the game is told of them: without the store's price.
Json::Value withoutPrices(Json::Value packages) {
    // The list may come from a file a person has edited, so an entry can be something other than
    // an object. removeMember is not valid on such a value, and it is passed through unchanged.
    for (Json::Value& package : packages)
        if (package.isObject()) package.removeMember("price");
    return packages;
}

// Used when the configuration file is absent, unreadable or not a JSON object. Its two members are
// the ones requestRemoteConfig sends on, each in an event of its own.
Json::Value builtInRemoteConfig() {
    Json::Value config(Json::objectValue);
    config["gameSettings"] = Json::Value(Json::objectValue);
    config["gameSettings"][frame::cloud::SAGA_PACKAGES_MEMBER] = builtInSagaPackages();
    Json::Value promotions(Json::objectValue);
    promotions["baseUrl"] = "";
    promotions["listApps"] = Json::Value(Json::arrayValue);
    config["promotionApps"] = promotions;
    return config;
}

// Main thread: the reply of one picture download, answered with the picture or the failure.
void deliverPicture(const std::string& url, engine::HttpResponse* response, std::size_t maxBytes,
                    int maxSide) {
    if (!response || !response->isSucceeded()) {
        engine::log("DesktopHost: picture %s not downloaded (%s)", url.c_str(),
                    response ? response->getErrorBuffer().c_str() : "no reply");
        CommonFunction::SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, url.c_str());
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    const auto* bytes = reinterpret_cast<const stbi_uc*>(body.data());
    int width = 0, height = 0, channels = 0;
    // The order matters. The size is held to INT_MAX before it is cast to int, and stbi_info reads
    // just the picture's header, so the side limits are applied before any pixels are decoded. A
    // side equal to maxSide passes; one pixel more is refused.
    if (body.empty() || body.size() > maxBytes || body.size() > INT_MAX ||
        !stbi_info_from_memory(bytes, static_cast<int>(body.size()), &width, &height, &channels) ||
        width > maxSide || height > maxSide) {
        engine::log("DesktopHost: picture %s is not a picture within the limits", url.c_str());
        CommonFunction::SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, url.c_str());
        return;
    }
    engine::Image* image = engine::Image::createWithImageData(
        reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), url);
    // A null picture is answered with the failure by PushImageData.
    CommonFunction::PushImageData(image, url.c_str());
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------

DesktopHost::DesktopHost(std::string dataFolder, DesktopHostSettings settings)
    : _folder(withSlash(std::move(dataFolder))),
      _settings(std::move(settings)),
      _store(_folder + STORAGE_FOLDER + "/"),
      _ledger(_folder + PURCHASES_FILE),
      _timerTarget(new TimerTarget()) {
    // The steps from here on build on each other. The storage folder must exist before the device
    // id, whose second copy lies in it; the id must be known before the account is made; and the
    // account must exist before OfflineFacebook, which is given a reference to it.
    std::error_code error;
    // Creates the data folder too, as the parent of the storage folder.
    std::filesystem::create_directories(_folder + STORAGE_FOLDER, error);
    if (error)
        engine::log("DesktopHost: cannot create %s: %s", _folder.c_str(), error.message().c_str());
    // Runs before this host writes its first file, so a temporary file of its own cannot be taken
    // for a leftover.
    removeLeftoverTemporaryFiles();
    // May read saves through savesDecodeWith, so _store has to be constructed by now.
    _deviceId = loadOrMakeDeviceId();
    CloudAccount::Options account;
    account.folder = _folder;
    account.deviceId = _deviceId;
    account.timeoutSeconds = _settings.cloudTimeoutSeconds;
    account.startingGold = _settings.startingGold;
    account.goldPurchasesSucceed = _settings.goldPurchasesSucceed;
    // The account hands its tasks to answerLater, which puts them under the host's timer target.
    // They are therefore cancelled together with the host's own answers.
    _account = std::make_unique<CloudAccount>(
        account, [this](std::function<void()> task) { answerLater(0, std::move(task)); });
    _facebook = std::make_unique<OfflineFacebook>(
        _folder, _settings, *_account,
        [this](std::function<void()> task) { answerLater(0, std::move(task)); });
    // The ledger starts from the coin record as it now stands on disk. nullopt tells it that no
    // record could be read, which is different from a record with empty text.
    engine::StoredFile coins = _store.read(COIN_RECORD_KEY);
    _ledger.load(coins.isRead() ? std::optional<std::string>(coins.text) : std::nullopt,
                 nowSeconds());
    // Second half of a pair: saveEncryptGameData tells the ledger of a coin record before the
    // store is asked to save it, and this handler tells it once the store reports the text
    // written. Other keys do not concern the ledger.
    _store.setWrittenHandler([this](const std::string& key, const std::string& text) {
        if (key == COIN_RECORD_KEY) _ledger.afterCoinRecordWritten(text);
    });
    addMethods();
}

DesktopHost::~DesktopHost() {
    // Ended first, while the timer target that its task callback uses still exists. A task it
    // might hand over while ending would be cancelled with the other timers below.
    _account.reset();
    // Last attempt for values held in memory, as the retry timer is about to be cancelled. With
    // nothing unsaved, retry is not called.
    if (_store.hasUnsaved() && !_store.retry())
        engine::log("DesktopHost: saves that could not be written are lost as the game ends");
    // The waiting timers capture this host, so they must be gone before its memory is.
    // existingInstance can give null, and then there is no scheduler to clear.
    if (engine::Director* director = engine::Director::existingInstance())
        director->getScheduler()->unscheduleAllForTarget(_timerTarget);
    // Gives up the host's own reference, after the timers registered under the target have been
    // removed.
    _timerTarget->release();
}

// "saves" becomes "saves/" and "saves/" stays as it is. An empty folder stays empty, so names
// remain relative to the working directory instead of landing in the root folder.
std::string DesktopHost::withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Wall-clock time with the fraction dropped, used to stamp ledger loading and saves that are set
// aside.
long long DesktopHost::nowSeconds() {
    return static_cast<long long>(engine::Clocks::wall().nowSeconds());
}

void DesktopHost::removeLeftoverTemporaryFiles() const {
    const int removed = engine::removeLeftoverTemporaryFiles(_folder) +
                        engine::removeLeftoverTemporaryFiles(_folder + STORAGE_FOLDER);
    if (removed > 0)
        engine::log("DesktopHost: removed %d temporary files of writes cut short", removed);
}

// The writable path is joined without a separator, so it is expected to end in one.
std::string DesktopHost::defaultDataFolder() {
    return engine::FileUtils::getInstance()->getWritablePath() + DATA_FOLDER_NAME + "/";
}

// The slash is added here as well as in the constructor, because the settings file's path is
// needed before a host exists.
std::unique_ptr<DesktopHost> DesktopHost::createWithSettingsFile(const std::string& dataFolder) {
    std::string folder = dataFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return std::make_unique<DesktopHost>(
        folder, DesktopHostSettings::load(folder + DesktopHostSettings::FILE_NAME));
}

// A plain join, which works because _folder is either empty or ends in a slash. The name may
// include a subfolder, as DEVICE_ID_COPY_FILE does.
std::string DesktopHost::pathOf(const std::string& name) const {
    return _folder + name;
}

// Gathers what loadDeviceId works with: the paths of both copies with short names for them, a test
// of whether an id opens the present saves, and a way to make a new id. The test matters because
// saves are bound to the id, and a changed id would leave them undecodable.
std::string DesktopHost::loadOrMakeDeviceId() {
    const DeviceIdCopies copies{pathOf(DEVICE_ID_FILE), pathOf(DEVICE_ID_COPY_FILE),
                                DEVICE_ID_FILE, DEVICE_ID_COPY_FILE};
    auto makeId = [] {
        std::random_device random;
        std::string id;
        // Four parts of eight hex digits give an id of 32 characters.
        for (int i = 0; i < 4; ++i) {
            // Eight digits and the terminating zero.
            char part[9];
            // The padding keeps the length fixed: a random value of 0x1f is written as 0000001f,
            // not 1f.
            std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
            id += part;
        }
        return id;
    };
    return loadDeviceId(copies, [this](const std::string& id) { return savesDecodeWith(id); },
                        makeId);
}

// True as soon as one bound save decodes with this id. False is weaker evidence: it is also the
// result when there are no saves yet or none can be read.
bool DesktopHost::savesDecodeWith(const std::string& id) const {
    const AppSettings& settings = AppSettings::current();
    // An envelope opens with the device id, the verify key and the two pass key halves joined in
    // this order. A change to any of them makes existing saves fail to decode.
    const frame::EnvelopeBinding binding{
        id, settings.getVerifyKey(),
        settings.getBlowFishPassKey1() + settings.getBlowFishPassKey2()};
    for (const char* key : BOUND_KEYS) {
        engine::StoredFile file = _store.read(key);
        if (file.isRead() && !frame::readGameDataEnvelope(file.text, binding).empty())
            return true;
    }
    return false;
}

// Built afresh from the settings and the device id, as one line of JSON that start() passes to the
// game.
std::string DesktopHost::deviceRecord() const {
    Json::Value record(Json::objectValue);
    record["platform"] = _settings.platform;
    record["UID"] = _deviceId;
    record["appVer"] = _settings.appVersion;
    record["buildVer"] = _settings.buildVersion;
    record["os"] = _settings.osName;
    record["deviceName"] = _settings.deviceName;
    record["jailBroken"] = false;
    // A language in the settings overrides the one the device reports.
    record["language"] =
        _settings.language.empty() ? engine::Device::getLanguageCode() : _settings.language;
    record["country"] = _settings.country;
    record["timeZone"] = _settings.timeZone;
    record["bannerRatio"] = _settings.bannerRatio;
    // With no push token the member is left out rather than sent as empty text.
    if (!_settings.pushToken.empty()) record["token"] = _settings.pushToken;
    return compact(record);
}

// Hands over the device record first, then announces the state of video, push token and shop.
// These events are sent directly, not through answerLater as the answers to calls are, so the game
// must be able to take them when this is called.
void DesktopHost::start() {
    engine::log("DesktopHost: started with data folder %s", _folder.c_str());
    CommonFunction::updateDeviceInfo(deviceRecord().c_str());
    CommonFunction::SendBroadCastGameEvent(_settings.videoAvailable
                                               ? EVENT_READY_SHOW_REWARDED_VIDEO
                                               : EVENT_NOT_READY_SHOW_REWARDED_VIDEO,
                                           nullptr);
    // The token is announced at each start until the game calls saveRemoteToken, which writes the
    // marker file. A marker that exists but cannot be read also leads to another announcement.
    if (!_settings.pushToken.empty() &&
        !readFile(PUSH_TOKEN_STORED_FILE, "remove it; the push token is announced again"))
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_REMOTE_TOKEN,
                                               _settings.pushToken.c_str());
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_SHOPPING_INFO,
                                           compact(withoutPrices(catalogue())).c_str());
}

// ---- Calls -----------------------------------------------------------------------------

void DesktopHost::callStatic(const char* method, const char* signature,
                             std::span<const HostArg> args) {
    // A null name is turned into "not found" here, as a std::string key cannot be made from a null
    // pointer.
    auto found = method ? _methods.find(method) : _methods.end();
    // The order of the tests protects the later ones: the entry is used only if found, and the
    // signature becomes a std::string only if it is not null. A call of "openURL" with "(I)V"
    // finds the name, fails the comparison and is logged without running the handler.
    if (found == _methods.end() || !signature ||
        std::string(signature) != found->second.signature || !argumentsMatch(signature, args)) {
        engine::log("DesktopHost: no method %s %s", method ? method : "(null)",
                    signature ? signature : "(null)");
        return;
    }
    found->second.handler(args);
}

// Each entry pairs a name with its signature and handler. The getters and indexes in a handler
// must agree with the signature beside it: callStatic checks the arguments against the signature,
// but nothing compares the signature with the handler's body.
void DesktopHost::addMethods() {
    // The lambda keeps the pointer, not a copy of the text, so it must be given a string literal
    // or other text that outlives the table.
    auto logOnly = [](const char* what) {
        return [what](std::span<const HostArg>) { engine::log("DesktopHost: %s", what); };
    };
    _methods = {
        // General.
        {"openURL",
         {TEXT,
          [](std::span<const HostArg> a) {
              // Recorded only: the desktop never hands an address to a browser or a shell.
              const char* url = textAt(a, 0);
              // Passing null for %s is undefined behaviour, hence the replacement text.
              engine::log("DesktopHost: openURL %s", url ? url : "(null)");
          }}},
        {"showRateApp", {TEXT, logOnly("showRateApp")}},
        {"openFanPage",
         {TEXT,
          [](std::span<const HostArg> a) {
              const char* page = textAt(a, 0);
              engine::log("DesktopHost: openFanPage %s", page ? page : "(null)");
          }}},
        {"requestGetGameData",
         {TEXT, [this](std::span<const HostArg> a) { requestGetGameData(textAt(a, 0)); }}},
        {"saveEncryptGameData",
         {TWO_TEXTS,
          [this](std::span<const HostArg> a) { saveEncryptGameData(textAt(a, 0), textAt(a, 1)); }}},
        {"saveRemoteToken",
         {NOTHING, [this](std::span<const HostArg>) { writeFile(PUSH_TOKEN_STORED_FILE, "1\n"); }}},
        {"setAsideGameData",
         {TEXT, [this](std::span<const HostArg> a) { setAsideGameData(textAt(a, 0)); }}},
        {"loadImageFromUrl",
         {TEXT, [this](std::span<const HostArg> a) { loadImageFromUrl(textAt(a, 0)); }}},
        {"requestRemoteConfig",
         {NOTHING, [this](std::span<const HostArg>) { requestRemoteConfig(); }}},
        {"setShowAdsBanner",
         {FLAG, [this](std::span<const HostArg> a) { setShowAdsBanner(flagAt(a, 0)); }}},
        {"checkForInterstitialShowStatus",
         {FLAG,
          [this](std::span<const HostArg>) {
              // The flag in the call is not looked at; the settings alone decide the answer.
              sendLater(0, _settings.interstitialReady ? EVENT_READY_SHOW_INTERSTITIAL
                                                       : EVENT_NOT_READY_SHOW_INTERSTITIAL);
          }}},
        {"showInterstitialAds",
         {NOTHING,
          [this](std::span<const HostArg>) {
              // No ad is shown. The delay stands for its running time, after which the game is
              // told it was closed.
              sendLater(_settings.adDelaySeconds, EVENT_CLOSE_INTERSTITIAL);
          }}},
        {"showRewardedVideo", {NOTHING, [this](std::span<const HostArg>) { showRewardedVideo(); }}},
        {"logInToGamePlayServices",
         {NOTHING,
          [this](std::span<const HostArg>) { sendLater(0, EVENT_SUCCESS_AUTHENTICATE_PLAYER); }}},
        {"submitScore",
         {"(IF)V",
          [this](std::span<const HostArg> a) { submitScore(intAt(a, 0), floatAt(a, 1)); }}},
        {"showLeaderBoard",
         {NUMBER, [this](std::span<const HostArg> a) { showLeaderBoard(intAt(a, 0)); }}},
        {"logFirebaseAnalyticsEvent",
         {"(Ljava/lang/String;Ljava/lang/String;J)V",
          [this](std::span<const HostArg> a) {
              // The arguments are logged in the order of the call, with null for a missing text.
              Json::Value args(Json::arrayValue);
              args.append(textValue(textAt(a, 0)));
              args.append(textValue(textAt(a, 1)));
              // The cast picks the 64-bit constructor of Json::Value; a plain long long can be
              // ambiguous between its number constructors.
              args.append(Json::Int64(longAt(a, 2)));
              logAnalytics("logFirebaseAnalyticsEvent", args);
          }}},
        {"updateTrackingScreenViewName",
         {TEXT,
          [this](std::span<const HostArg> a) {
              Json::Value args(Json::arrayValue);
              args.append(textValue(textAt(a, 0)));
              logAnalytics("updateTrackingScreenViewName", args);
          }}},
        {"sendGoogleAnalyticsEvent",
         {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
          [this](std::span<const HostArg> a) {
              Json::Value args(Json::arrayValue);
              for (std::size_t i = 0; i < 3; ++i) args.append(textValue(textAt(a, i)));
              args.append(Json::Int64(longAt(a, 3)));
              logAnalytics("sendGoogleAnalyticsEvent", args);
          }}},
        {"getInAppPackageInformation",
         {TEXT, [this](std::span<const HostArg> a) { getInAppPackageInformation(textAt(a, 0)); }}},
        {"buyInAppPackage",
         {TEXT, [this](std::span<const HostArg> a) { buyInAppPackage(textAt(a, 0)); }}},
        {"scheduleLocalNotification",
         {NUMBER,
          [](std::span<const HostArg> a) {
              engine::log("DesktopHost: local notification in %d s", intAt(a, 0));
          }}},
        {"removeLocalNotification", {NOTHING, logOnly("local notification removed")}},
        {"closeSplashScreen", {NOTHING, logOnly("closeSplashScreen")}},

        // Facebook: the offline account over the local server's players.
        {"loginToFacebook",
         {NOTHING, [this](std::span<const HostArg>) { _facebook->loginToFacebook(); }}},
        {"tryToLoginFacebookAndGetMeInfo",
         {NOTHING,
          [this](std::span<const HostArg>) { _facebook->tryToLoginFacebookAndGetMeInfo(); }}},
        {"getNextInstalledFacebookFriends",
         {"(IILjava/lang/String;)V",
          [this](std::span<const HostArg> a) {
              // true asks for the installed friends, and false in the next entry for the invitable
              // ones. The second number of the signature is not passed on.
              _facebook->getNextFriends(true, intAt(a, 0), textAt(a, 2));
          }}},
        {"getNextInvitableFacebookFriends",
         {"(IILjava/lang/String;)V",
          [this](std::span<const HostArg> a) {
              _facebook->getNextFriends(false, intAt(a, 0), textAt(a, 2));
          }}},
        {"retryGetListFriends",
         {NOTHING, [this](std::span<const HostArg>) { _facebook->retryFriends(true); }}},
        {"retryGetListInvitableFriends",
         {NOTHING, [this](std::span<const HostArg>) { _facebook->retryFriends(false); }}},
        {"sendFriendRequests",
         {TEXT, [this](std::span<const HostArg> a) { _facebook->sendRequests(textAt(a, 0)); }}},
        {"sendInvitableRequest",
         {TEXT, [this](std::span<const HostArg> a) { _facebook->sendRequests(textAt(a, 0)); }}},
        {"loadParseDataForExistedPlayer",
         {NOTHING,
          [this](std::span<const HostArg>) { _account->loadParseDataForExistedPlayer(); }}},
        {"signUpNewAccountForCurrentFacebookUser",
         {NOTHING,
          [this](std::span<const HostArg>) {
              _account->signUpNewAccountForCurrentFacebookUser();
          }}},
        {"logoutFromFacebook",
         {NOTHING, [this](std::span<const HostArg>) { _facebook->logoutFromFacebook(); }}},

        // Cloud account: answered from the local server's account endpoints. Arguments carry
        // player ids and tokens, so only names are logged.
        {"loginToParseCloud",
         {NOTHING, [this](std::span<const HostArg>) { _account->loginToParseCloud(); }}},
        {"logoutAndClearData",
         {NOTHING, [this](std::span<const HostArg>) { _account->logoutAndClearData(); }}},
        {"synchronizeGameInfo",
         {NOTHING, [this](std::span<const HostArg>) { _account->synchronizeGameInfo(); }}},
        {"synchronizeGameInfoIfNeed",
         {NOTHING, [this](std::span<const HostArg>) { _account->synchronizeGameInfoIfNeed(); }}},
        {"updateNewInstalledFriends",
         {TWO_TEXTS,
          [this](std::span<const HostArg> a) {
              _account->updateNewInstalledFriends(textAt(a, 0), textAt(a, 1));
          }}},
        {"mergeToGetHighestScoreForUser",
         {TEXT,
          [this](std::span<const HostArg> a) {
              _account->mergeToGetHighestScoreForUser(textAt(a, 0));
          }}},
        {"getOnlineInbox",
         {NOTHING, [this](std::span<const HostArg>) { _account->getOnlineInbox(); }}},
        {"sendLifeBack",
         {TEXT, [this](std::span<const HostArg> a) { _account->sendLifeBack(textAt(a, 0)); }}},
        {"updatePushInfoForUser",
         {TEXT,
          [this](std::span<const HostArg> a) { _account->updatePushInfoForUser(textAt(a, 0)); }}},
        {"consumeGem",
         {NUMBER, [this](std::span<const HostArg> a) { _account->consumeGem(intAt(a, 0)); }}},
        {"purchaseSuccess",
         {NUMBER, [this](std::span<const HostArg> a) { _account->purchaseSuccess(intAt(a, 0)); }}},
    };
}

// Runs a task from the scheduler, even with a delay of 0, so that a handler returns to the game
// before its answer arrives. The counter gives each waiting answer a key of its own under the
// shared target: with the counter at 7 the key is "DesktopHost#7" and the next is "DesktopHost#8".
// Tasks may capture this host, as the destructor cancels the waiting ones.
void DesktopHost::answerLater(double delay, std::function<void()> answer) {
    const std::string key = "DesktopHost#" + std::to_string(_nextAnswer++);
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [answer = std::move(answer)](float) { answer(); }, _timerTarget, static_cast<float>(delay),
        false, key);
}

// The payload is held as a string because text arguments belong to the caller and may be gone when
// the timer fires. Without a payload the event carries a null pointer, which is not the same as
// empty text: requestGetGameData uses the difference to report an unreadable save.
void DesktopHost::sendLater(double delay, int id, std::optional<std::string> payload) {
    answerLater(delay, [id, payload = std::move(payload)] {
        CommonFunction::SendBroadCastGameEvent(id, payload ? payload->c_str() : nullptr);
    });
}

// ---- Files -----------------------------------------------------------------------------

std::optional<std::string> DesktopHost::readFile(const std::string& name,
                                                 const char* whatToDo) const {
    engine::StoredFile file = engine::readStoredFile(pathOf(name));
    // A file that exists but cannot be read is logged with the advice in whatToDo. A missing file
    // is an ordinary case and passes silently; the caller gets nullopt for both.
    if (file.isUnreadable())
        engine::log("DesktopHost: cannot read %s (%s); %s", name.c_str(), file.reason.c_str(),
                    whatToDo);
    if (!file.isRead()) return std::nullopt;
    // The move is written out because returning a member of a local object would otherwise copy
    // it.
    return std::move(file.text);
}

Json::Value DesktopHost::readOwnJsonFile(const std::string& name, Json::ValueType type) const {
    return readKeptJsonFile(pathOf(name), name, type);
}

// Failures are logged here, so callers such as submitScore can ignore the result.
bool DesktopHost::writeFile(const std::string& name, const std::string& text) const {
    std::string error;
    if (engine::FileUtils::getInstance()->writeFileAtomically(pathOf(name), text, &error))
        return true;
    engine::log("DesktopHost: cannot write %s: %s", name.c_str(), error.c_str());
    return false;
}

// The stream is tested once, after writing: a failed open leaves it in a failed state, so that
// case is caught too.
void DesktopHost::appendLine(const std::string& name, const Json::Value& line) const {
    std::ofstream out(pathOf(name), std::ios::binary | std::ios::app);
    out << compact(line) << '\n';
    if (!out) engine::log("DesktopHost: cannot append to %s", name.c_str());
}

// Relative to the data folder, for use in log messages. Opening the file would need pathOf around
// it.
std::string DesktopHost::storagePath(const std::string& key) const {
    return std::string(STORAGE_FOLDER) + "/" + GameDataStore::fileNameForKey(key);
}

// The file is read again at each call, so an edit takes effect without a restart. A valid file
// replaces the built-in list completely, even when its array is empty, and its titles are used as
// written, without the change for the device language.
Json::Value DesktopHost::catalogue() const {
    Json::Value list;
    if (std::optional<std::string> text =
            readFile(CATALOGUE_FILE, "mend or remove it; the built-in catalogue is used")) {
        if (frame::json::parse(*text, list) && list.isArray()) return list;
        engine::log("DesktopHost: %s is not a JSON array; the built-in catalogue is used",
                    CATALOGUE_FILE);
    }
    return titlesInDeviceLanguage(builtInCatalogue());
}

// Gives an empty array when the configuration has no such list, so callers can loop over the
// result without testing it. The result is a copy, as the configuration it is taken from ends with
// this function.
Json::Value DesktopHost::sagaPackages() const {
    const Json::Value config = remoteConfig();
    const Json::Value& list = frame::json::getArray(frame::json::getObject(config, "gameSettings"),
                                                    frame::cloud::SAGA_PACKAGES_MEMBER);
    return list.isArray() ? list : Json::Value(Json::arrayValue);
}

// Read again at each call, like the catalogue. The file replaces the built-in configuration as a
// whole; nothing is filled in. A file holding just {} therefore means no saga packages at all.
Json::Value DesktopHost::remoteConfig() const {
    Json::Value config;
    if (std::optional<std::string> text = readFile(
            REMOTE_CONFIG_FILE, "mend or remove it; the built-in configuration is used")) {
        if (frame::json::parse(*text, config) && config.isObject()) return config;
        engine::log("DesktopHost: %s is not a JSON object; the built-in configuration is used",
                    REMOTE_CONFIG_FILE);
    }
    return builtInRemoteConfig();
}

// ---- Answers ---------------------------------------------------------------------------

void DesktopHost::requestGetGameData(const char* key) {
    // Always answered, with "" for a key never stored: the game waits for this answer.
    if (!key || !*key) {
        sendLater(0, EVENT_RECEIVED_GAME_DATA, "");
        return;
    }
    engine::StoredFile file = _store.read(key);
    if (file.isUnreadable()) {
        // Told apart from "never stored": no payload. The game sets the file aside.
        engine::log("DesktopHost: cannot read %s (%s); it is answered as unreadable",
                    storagePath(key).c_str(), file.reason.c_str());
        sendLater(0, EVENT_RECEIVED_GAME_DATA);
    } else {
        sendLater(0, EVENT_RECEIVED_GAME_DATA, file.text);
    }
    // Happens at the first request for the coin record in a run, whether or not the record could
    // be read. The flag keeps a later request from offering the same sales a second time.
    if (std::string(key) == COIN_RECORD_KEY && !_salesOffered) {
        // The balance is known once the game has read it: the sales it never credited follow.
        _salesOffered = true;
        for (long long sale : _ledger.undelivered()) deliverSale(sale, _settings.adDelaySeconds);
    }
}

void DesktopHost::saveEncryptGameData(const char* key, const char* value) {
    if (!key || !*key) {
        engine::log("DesktopHost: saveEncryptGameData without a key");
        return;
    }
    // A null value is stored as empty text. Empty text is not announced to the ledger, as it holds
    // no balance to credit a sale with.
    const std::string text = value ? value : "";
    if (std::string(key) == COIN_RECORD_KEY && !text.empty())
        _ledger.beforeCoinRecordWritten(text);
    std::string error;
    // The store keeps a value it could not write, so a failure here delays the save rather than
    // dropping it.
    if (_store.save(key, text, &error)) {
        // This key may be written while another still waits, so the warning is armed again only
        // when nothing is left unsaved.
        if (!_store.hasUnsaved()) _toldUnsaved = false;
        return;
    }
    engine::log("DesktopHost: cannot write %s: %s; it is kept and written again later",
                storagePath(key).c_str(), error.c_str());
    // Comes before the test below, so that a retry is scheduled even when the game has already
    // been told.
    keepRetrying();
    if (_toldUnsaved) return;
    // The game hears once about a spell of failures: ten failed saves in a row send one event,
    // naming the first key. The flag is cleared when everything has been written.
    _toldUnsaved = true;
    sendLater(0, EVENT_FAIL_SAVE_GAME_DATA, key);
}

// Keeps at most one retry timer waiting, however many saves fail. A failure at second 0 is tried
// again about second 5, then 10, and so on until everything is written.
void DesktopHost::keepRetrying() {
    if (_retryScheduled) return;
    _retryScheduled = true;
    answerLater(RETRY_SECONDS, [this] {
        // Cleared before the attempt, because the call of keepRetrying further down would
        // otherwise return at once and the retries would stop.
        _retryScheduled = false;
        if (_store.retry()) {
            engine::log("DesktopHost: the saves kept in memory are written");
            _toldUnsaved = false;
        } else {
            keepRetrying();
        }
    });
}

void DesktopHost::setAsideGameData(const char* key) {
    if (!key || !*key) return;
    std::string error;
    const std::string aside = _store.setAside(key, nowSeconds(), &error);
    // There are three outcomes: a path when the save was moved aside, an error when that failed,
    // and neither, which passes without a message.
    if (!aside.empty()) {
        engine::log("DesktopHost: %s is kept as %s", storagePath(key).c_str(),
                    (std::string(STORAGE_FOLDER) + "/" +
                     std::filesystem::path(aside).filename().string())
                        .c_str());
    } else if (!error.empty()) {
        engine::log("DesktopHost: cannot set %s aside (%s); remove it", storagePath(key).c_str(),
                    error.c_str());
    }
}

void DesktopHost::loadImageFromUrl(const char* url) {
    // No event is sent here, as the failure event names the picture by its address and there is
    // none.
    if (!url) {
        engine::log("DesktopHost: loadImageFromUrl without an address");
        return;
    }
    // Copied because the reply comes long after the caller's text may be gone.
    const std::string address = url;
    if (!isWebAddress(address)) {
        engine::log("DesktopHost: %s is not an http or https address", url);
        sendLater(0, EVENT_FAIL_LOAD_IMAGE, address);
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(address);
    request->setTimeout(_settings.downloadTimeoutSeconds);
    // The connect limit never exceeds the whole download's limit: a download limit shorter than
    // the default connect limit shortens both.
    request->setConnectTimeout(
        std::min(_settings.downloadTimeoutSeconds, engine::HttpRequest::DEFAULT_CONNECT_TIMEOUT));
    // The reply needs nothing of this host, so it may come after the host has gone.
    const std::size_t maxBytes = _settings.maxDownloadBytes;
    const int maxSide = _settings.maxPictureSide;
    request->setResponseCallback(
        [address, maxBytes, maxSide](engine::HttpClient*, engine::HttpResponse* response) {
            deliverPicture(address, response, maxBytes, maxSide);
        });
    engine::HttpClient::getInstance()->send(request);
}

void DesktopHost::requestRemoteConfig() {
    const Json::Value config = remoteConfig();
    // A copy, so the prices can be taken out before it is sent. The game asks for prices
    // separately, through getInAppPackageInformation.
    Json::Value settings = frame::json::getObject(config, "gameSettings");
    if (settings.isObject() && settings[frame::cloud::SAGA_PACKAGES_MEMBER].isArray())
        settings[frame::cloud::SAGA_PACKAGES_MEMBER] =
            withoutPrices(settings[frame::cloud::SAGA_PACKAGES_MEMBER]);
    sendLater(0, EVENT_RECEIVED_GAME_SETTINGS, compact(settings));
    sendLater(0, EVENT_RECEIVED_PROMOTION_APPS,
              compact(frame::json::getObject(config, "promotionApps")));
    sendLater(0, EVENT_RECEIVED_SHOPPING_INFO, compact(withoutPrices(catalogue())));
}

void DesktopHost::setShowAdsBanner(bool show) {
    // Hiding needs no answer, so no event is sent.
    if (!show) {
        engine::log("DesktopHost: banner hidden");
        return;
    }
    if (!_settings.bannerLoads) {
        sendLater(_settings.adDelaySeconds, EVENT_FAIL_RECEIVED_ADS);
        return;
    }
    sendLater(_settings.adDelaySeconds, EVENT_SUCCESS_RECEIVED_ADS);
    // The ratio travels as a whole number of thousandths: 0.156 is sent as "156". Rounding keeps a
    // product such as 155.9999 from becoming 155, and a negative ratio is sent as "0".
    const long thousandths = std::lround(_settings.bannerRatio * 1000);
    sendLater(_settings.adDelaySeconds, EVENT_UPDATE_BANNER_RATIO,
              std::to_string(std::max(0L, thousandths)));
}

void DesktopHost::showRewardedVideo() {
    // With no video to play there is nothing to wait for, so the failure is sent without the ad
    // delay.
    if (!_settings.videoAvailable) {
        sendLater(0, EVENT_FAIL_TO_SHOW_WATCH_VIDEO);
        return;
    }
    // The reward is scheduled before the close event. A video not watched to its end sends the
    // close event alone.
    if (_settings.videoWatchedToEnd)
        sendLater(_settings.adDelaySeconds, EVENT_RECEIVED_REWARD_WATCH_VIDEO,
                  std::to_string(_settings.videoReward));
    sendLater(_settings.adDelaySeconds, EVENT_CLOSE_REWARD_WATCH_VIDEO);
}

// Reads the whole file, changes one board and writes everything back, so the other boards are
// carried over.
void DesktopHost::submitScore(int board, float score) {
    Json::Value boards = readOwnJsonFile(LEADERBOARDS_FILE, Json::objectValue);
    // A reference into boards, which also creates a missing entry, so the changes below are part
    // of what is written.
    Json::Value& entry = boards[std::to_string(board)];
    if (!entry.isObject()) entry = Json::Value(Json::objectValue);
    // The score itself is the default, so a board's first score becomes its best even when it is
    // below zero. After that the higher one stays: with a best of 500, a score of 300 leaves 500.
    const double best = frame::json::getDouble(entry, "best", score);
    entry["best"] = std::max(best, static_cast<double>(score));
    Json::Value scores = frame::json::getArray(entry, "scores");
    if (!scores.isArray()) scores = Json::Value(Json::arrayValue);
    scores.append(static_cast<double>(score));
    Json::Value kept(Json::arrayValue);
    // Skips the oldest scores. With 101 after the append, copying starts at index 1 and 100
    // remain; with 100 or fewer it starts at 0. The sizes are unsigned, so the comparison has to
    // come before the subtraction, which would otherwise wrap around.
    for (Json::ArrayIndex i = scores.size() > KEPT_SCORES ? scores.size() - KEPT_SCORES : 0;
         i < scores.size(); ++i)
        kept.append(scores[i]);
    entry["scores"] = kept;
    writeFile(LEADERBOARDS_FILE, frame::json::toStyledText(boards));
}

// The scores go to the log alone; no event is sent to the game.
void DesktopHost::showLeaderBoard(int board) {
    const Json::Value boards = readOwnJsonFile(LEADERBOARDS_FILE, Json::objectValue);
    const Json::Value& entry = frame::json::getObject(boards, std::to_string(board).c_str());
    engine::log("DesktopHost: leaderboard %d: best %.0f of %u scores", board,
                frame::json::getDouble(entry, "best", 0),
                frame::json::getArray(entry, "scores").size());
}

// Texts "a" and null with the number 3 are written as
// {"args":["a",null,3],"method":"logFirebaseAnalyticsEvent"}.
void DesktopHost::logAnalytics(const char* method, Json::Value args) {
    Json::Value line(Json::objectValue);
    line["method"] = method;
    line["args"] = std::move(args);
    appendLine(ANALYTICS_FILE, line);
}

void DesktopHost::getInAppPackageInformation(const char* json) {
    Json::Value query;
    // A query that cannot be understood gets the same answer as a store that is switched off, so
    // the game is not left waiting.
    if (!_settings.storeInfoAvailable || !json || !frame::json::parse(json, query) ||
        !frame::json::getArray(query, "listPackages").isArray()) {
        sendLater(0, EVENT_FAIL_GET_IN_APP_INFO);
        return;
    }
    // A set, so a name asked for twice is looked up once. Entries that are not text are ignored.
    std::set<std::string> asked;
    for (const Json::Value& name : frame::json::getArray(query, "listPackages"))
        if (name.isString()) asked.insert(name.asString());
    Json::Value prices(Json::arrayValue);
    // Coins and gold are searched as one list, since the query does not say which kind a name
    // belongs to.
    Json::Value offered = catalogue();
    for (const Json::Value& package : sagaPackages()) offered.append(package);
    for (const Json::Value& package : offered) {
        const std::string name = frame::json::getString(package, "packageName");
        // A name the store does not have is simply absent from the answer. If none is known, the
        // answer is still a success, with an empty array.
        if (!asked.count(name)) continue;
        Json::Value price(Json::objectValue);
        price["packageName"] = name;
        // A catalogue file may give just the display price, which then serves as the store's
        // price.
        price["price"] = frame::json::getString(package, "price",
                                                frame::json::getString(package, "displayPrice"));
        prices.append(price);
    }
    sendLater(0, EVENT_SUCCESS_GET_IN_APP_INFO, compact(prices));
}

void DesktopHost::buyInAppPackage(const char* packageName) {
    const std::string name = packageName ? packageName : "";
    bool known = false;
    for (const Json::Value& package : catalogue())
        known = known || frame::json::getString(package, "packageName") == name;
    bool saga = false;
    for (const Json::Value& package : sagaPackages())
        saga = saga || frame::json::getString(package, "packageName") == name;
    // A name found in both lists fails the last test and is sold as a coin package through the
    // ledger.
    if (saga && _settings.purchasesSucceed && !known) {
        // The game credits a saga package through the cloud account, not the coin record the
        // sales ledger watches.
        sendLater(_settings.adDelaySeconds, EVENT_SUCCESS_BUY_IN_APP, name);
        return;
    }
    // From here known covers both lists, so a refused saga purchase gets the configured message
    // and not "Unknown package". Past the next test the package is one from the catalogue and the
    // sale goes ahead.
    known = known || saga;
    if (!_settings.purchasesSucceed || !known) {
        sendLater(_settings.adDelaySeconds, EVENT_FAIL_BUY_IN_APP,
                  known ? _settings.purchaseFailMessage : std::string("Unknown package"));
        return;
    }
    // The purchase event carries only the name, so the host keeps what it sold until the game
    // has credited and saved it.
    deliverSale(_ledger.add(name, _deviceId), _settings.adDelaySeconds);
}

// Carries a sale to the game: the timer fires, the ledger opens the delivery, the event is sent,
// and the ledger closes the delivery. The sale is passed by its number, because the same package
// can be sold more than once.
void DesktopHost::deliverSale(long long number, double delay) {
    answerLater(delay, [this, number] {
        std::string name;
        // Looked up when the timer fires, so the capture needs just the number.
        for (const PurchaseLedger::Sale& sale : _ledger.sales())
            if (sale.number == number) name = sale.packageName;
        // Delivered at once, so that the coin record saved meanwhile is the one crediting it.
        if (CommonFunction::isEventReceivePending() || CommonFunction::pendingEventCount() > 0) {
            // Starts over with a short wait, again and again, until no event is pending. The
            // ledger has not been told of a delivery yet, so waiting changes nothing there.
            deliverSale(number, SALE_RETRY_SECONDS);
            return;
        }
        // The delivery is open exactly while the event is being sent. If the game credits the
        // coins in its handler and saves totalCoin, saveEncryptGameData reports that record to the
        // ledger before endDelivery is asked. Work put between these calls could let an unrelated
        // save of the coin record count as the one crediting the sale.
        _ledger.beginDelivery(number);
        CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_BUY_IN_APP, name.c_str());
        if (!_ledger.endDelivery())
            engine::log("DesktopHost: sale %lld (%s) was not credited; it is offered again at "
                        "the next start",
                        number, name.c_str());
    });
}

}  // namespace desktop
