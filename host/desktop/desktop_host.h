#pragma once
// The stand-in host of the desktop game. It answers every host call the way a phone would:
// later, on the main thread, through the game's own entry points (game events, downloaded
// pictures, the device record). Its state lives in files under one data folder:
//
//   device-id             the stable device id, made once; storage/device-id.copy holds a
//                         second copy, and neither is ever written over
//   storage/<key>         the key-value store of saveEncryptGameData / requestGetGameData;
//                         a file the game could not read is set aside as
//                         storage/<key>.damaged-<seconds>
//   store-catalogue.json  the store's packages (optional; a built-in catalogue otherwise)
//   remote-config.json    the remote settings and promotion list (optional)
//   leaderboards.json     best score and recent scores per board
//   cloud-account.json    the gold of the offline account of earlier versions, moved into
//                         the cloud account once
//   pending-merges.json   play data the cloud account has not merged yet
//   purchases.jsonl       one line per sale, kept undelivered until the game credited and
//                         saved it; undelivered sales come again at the next start
//   analytics.jsonl       one line per analytics or screen-name call
//   push-token-stored     present once the game has reported the push token stored
//   facebook-login.json   the kept Facebook login (OfflineFacebook), until logoutFromFacebook
//
// Answers wait on the director's scheduler (a delay of 0 is the next frame), so a test's
// manual clock decides exactly when they come. The saga's cloud account is the local cloud
// server's (CloudAccount); Facebook is the offline account over that server's players
// (OfflineFacebook).
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "frame/platform/host_bridge.h"
#include "host/desktop/cloud_account.h"
#include "host/desktop/desktop_host_settings.h"
#include "host/desktop/device_id_store.h"
#include "host/desktop/game_data_store.h"
#include "host/desktop/offline_facebook.h"
#include "host/desktop/purchase_ledger.h"

namespace engine {
class Ref;
}

namespace desktop {

class DesktopHost : public HostBridge {
public:
    // `dataFolder` is created when missing.
    DesktopHost(std::string dataFolder, DesktopHostSettings settings);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The data folder under the engine's writable folder, and a host reading its settings
    // file there.
    static std::string defaultDataFolder();
    static std::unique_ptr<DesktopHost> createWithSettingsFile(const std::string& dataFolder);

    // What a phone's host does as the game starts: the device record (installed at once),
    // then the video availability, the push token (until stored) and the package list, sent
    // as events (held until the first scene has entered). Main thread, director existing.
    void start();

    // Known methods with their exact signature are answered; anything else is ignored, as a
    // host without the method would.
    void callStatic(const char* method, const char* signature,
                    std::span<const HostArg> args) override;

    // The local cloud server the saga's account talks to ("http://127.0.0.1:PORT"); empty:
    // none, so the account's logins fail.
    void setCloudAccountAddress(std::string baseAddress) {
        _account->setServerAddress(std::move(baseAddress));
    }
    CloudAccount& cloudAccount() { return *_account; }

    const std::string& getDeviceId() const { return _deviceId; }
    const std::string& getDataFolder() const { return _folder; }
    const DesktopHostSettings& getSettings() const { return _settings; }
    // The path of a file in the data folder.
    std::string pathOf(const std::string& name) const;

private:
    using Handler = std::function<void(std::span<const HostArg>)>;
    struct Method {
        const char* signature;
        Handler handler;
    };

    void addMethods();
    // Runs `answer` on the main thread `delay` seconds from now (0: the next frame).
    void answerLater(double delay, std::function<void()> answer);
    void sendLater(double delay, int id, std::optional<std::string> payload = std::nullopt);

    static std::string withSlash(std::string folder);
    static long long nowSeconds();
    void removeLeftoverTemporaryFiles() const;
    std::string loadOrMakeDeviceId();
    bool savesDecodeWith(const std::string& id) const;
    std::string deviceRecord() const;
    std::string storagePath(const std::string& key) const;
    // The file's text; nothing when it is missing or cannot be read (logged, with `whatToDo`).
    std::optional<std::string> readFile(const std::string& name, const char* whatToDo) const;
    // A file this host keeps: an empty value of `type` when it is missing; one that cannot be
    // read or does not parse as `type` is set aside (logged) and an empty value begins afresh.
    Json::Value readOwnJsonFile(const std::string& name, Json::ValueType type) const;
    bool writeFile(const std::string& name, const std::string& text) const;
    void appendLine(const std::string& name, const Json::Value& line) const;
    Json::Value catalogue() const;
    Json::Value remoteConfig() const;
    // The saga's packages of the remote settings, with their store prices.
    Json::Value sagaPackages() const;

    void requestGetGameData(const char* key);
    void saveEncryptGameData(const char* key, const char* value);
    void setAsideGameData(const char* key);
    void keepRetrying();
    // Sends sale `number` to the game `delay` seconds from now, when it takes events at once.
    void deliverSale(long long number, double delay);
    void loadImageFromUrl(const char* url);
    void requestRemoteConfig();
    void setShowAdsBanner(bool show);
    void showRewardedVideo();
    void submitScore(int board, float score);
    void showLeaderBoard(int board);
    void logAnalytics(const char* method, Json::Value args);
    void getInAppPackageInformation(const char* json);
    void buyInAppPackage(const char* packageName);

    std::string _folder;
    DesktopHostSettings _settings;
    GameDataStore _store;
    PurchaseLedger _ledger;
    std::string _deviceId;
    bool _salesOffered = false;   // the undelivered sales of earlier runs were sent
    bool _toldUnsaved = false;    // the game was told that saves wait in memory
    bool _retryScheduled = false;
    std::unique_ptr<CloudAccount> _account;
    std::unique_ptr<OfflineFacebook> _facebook;
    std::map<std::string, Method> _methods;
    engine::Ref* _timerTarget = nullptr;  // owned; the scheduler's key for this host's answers
    unsigned long long _nextAnswer = 0;
};

}  // namespace desktop
