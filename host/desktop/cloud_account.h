#pragma once
// The saga's cloud account on the desktop: every ParseManager call answered from the account
// endpoints of the local cloud server (tools/cloud-server) through the engine's HTTP client,
// with the answers sent as game events on the main thread.
//
// Requests run one at a time in call order. Play data is kept in the data folder until the
// server has merged it (PendingMerges) and is sent before any record is fetched, so no record
// comes back without a pass the player made. A gold request whose reply was lost is sent once
// more with the same request id, which the server applies at most once. The gold of an old
// cloud-account.json (or the starting gold) is moved into the account once, at a login.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/desktop/account_reply.h"
#include "host/desktop/pending_merges.h"

namespace desktop {

class CloudAccount {
public:
    static constexpr const char* ACCOUNT_FILE = "cloud-account.json";

    struct Options {
        std::string folder;  // the data folder, ending with '/'
        std::string deviceId;
        double timeoutSeconds = 10;  // per request, connection included
        int startingGold = 0;        // moved in when no old account file has gold
        bool goldPurchasesSucceed = true;
    };
    // Runs a task on the main thread in a later frame.
    using Later = std::function<void(std::function<void()>)>;

    CloudAccount(Options options, Later later);
    ~CloudAccount();
    CloudAccount(const CloudAccount&) = delete;
    CloudAccount& operator=(const CloudAccount&) = delete;

    // "http://127.0.0.1:PORT" of the server; empty: none, so every login fails.
    void setServerAddress(std::string baseAddress) { _address = std::move(baseAddress); }
    const std::string& userId() const { return _userId; }
    // Requests are queued or on their way.
    bool isBusy() const { return _running; }

    // 111, or 112 when the server cannot be reached or refuses.
    void loginToParseCloud();
    void logoutAndClearData();
    // 113 with the record, or 112.
    void synchronizeGameInfo();
    // 116 with the record while logged in; nothing when it fails.
    void synchronizeGameInfoIfNeed();
    void mergeToGetHighestScoreForUser(const char* json);
    void updateNewInstalledFriends(const char* myFacebookId, const char* friendIds);
    // One 120 per message, then the messages are acknowledged.
    void getOnlineInbox();
    void sendLifeBack(const char* senderIds);
    void updatePushInfoForUser(const char* json);
    // 123 with the balance or 124; 125 with the balance or 126.
    void consumeGem(int amount);
    void purchaseSuccess(int amount);

    // The offline Facebook account (cloud_account_facebook.cpp).
    struct FacebookUser {
        std::string facebookId;
        std::string userName;
    };
    // Who is logged in to Facebook; nothing after a log-out. A new login binds the player at
    // the next sync: 117 when my id has another player, 118 when the player has another id.
    void setFacebookUser(std::optional<FacebookUser> user);
    // One page of my friends, `done` with the server's data or nothing.
    void getFacebookFriends(bool installed, int start, int limit,
                            std::function<void(std::optional<Json::Value>)> done);
    // The picture link of a player ("" without a server).
    std::string avatarLink(const std::string& facebookId) const;
    // Switch the device to the player of my Facebook id, or to a new one bound to it; then
    // 113 with its record, or 112.
    void loadParseDataForExistedPlayer();
    void signUpNewAccountForCurrentFacebookUser();

private:
    using OnReply = std::function<void(const AccountReply&)>;
    using Done = std::function<void(bool ok)>;
    using Step = std::function<void(std::function<void()> next)>;

    void enqueue(Step step);
    void runNext();
    // POSTs `members` with the checksum over `checksumText` to `path`.
    void send(const char* path, Json::Value members, const std::string& checksumText,
              OnReply onReply);
    // A gold operation, sent a second time with the same id when the first reply was lost;
    // `done` gets the balance, or nothing.
    void sendGold(const char* path, const std::string& requestId, int amount, bool mayRetry,
                  std::function<void(std::optional<int>)> done);
    void changeGold(const char* path, int amount, int successEvent, int failEvent);
    void moveInGold(Done done);
    void flushMerges(Done done);
    void fetchRecord(int successEvent, std::optional<int> failEvent, std::function<void()> next);
    // Binds the player to my Facebook id when a login asked for it; `next(true)` goes on to
    // the record, `next(false)` stops after a conflict question.
    void linkFacebookIfAsked(std::function<void(bool fetch)> next);
    void switchPlayer(const char* path, std::function<void()> next);
    // Sends the event now (answers to replies) or in a later frame (answers made at once).
    static void sendEvent(int id, std::optional<std::string> payload = std::nullopt);
    void sendEventLater(int id);
    std::string newRequestId() const;

    Options _options;
    Later _later;
    std::string _address;
    std::string _userId;  // empty until logged in
    std::optional<FacebookUser> _facebook;
    bool _linkAsked = false;  // a Facebook login waits for its binding
    PendingMerges _pending;
    std::deque<Step> _steps;
    bool _running = false;
    // Replies arriving after the account has gone find this expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace desktop
