/*
 * Runs the cloud client's reply handling against known settings and in-memory fakes, so that a
 * test can read every effect from public fields. A test installs InstalledSettings, fills in the
 * fakes held by a ReplyLayer and calls send(). The reply arrives at onHttpRequestCompleted, passes
 * through handleCloudReply and comes back into the layer's overrides, which run the real bonus,
 * friend and score functions on the layer's own purse, directory and cache. AppSettings is shared
 * by the whole process, so an InstalledSettings has to stay alive for as long as requests and
 * replies depend on its salt.
 */
#pragma once
// Fixtures for the cloud client: settings with a fixed salt, fakes of the purse, the Facebook
// directory and the level-score cache, and a layer that handles replies the way the base
// layer does (recording what it was told to show).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/http_client.h"
#include "engine/network/http_response.h"
#include "engine/scene/node.h"
#include "frame/cloud/cloud_reply.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/cloud_sender.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/cloud/friend_scores.h"
#include "frame/storage/app_settings.h"

namespace cloudtest {

constexpr const char* kSalt = "Tk7vQ2mZp9Lx";
// Has to match the apiBaseUrl spelled out in settingsText, which does not read this constant.
constexpr const char* kBaseUrl = "https://cloud.test";

// The salt is pasted into the JSON without escaping, so it must not contain a quote, a backslash
// or a control character.
inline std::string settingsText(const std::string& salt) {
    return std::string(R"({
        "blowFishPassKey1": "classic-", "blowFishPassKey2": "key",
        "defaultBlowFishKey": "0123456789abcdef0123456789abcdef",
        "verifyKey": "verify", "checkSumSalt": ")") +
           salt + R"(",
        "encryptKey1": "picture-", "encryptKey2": "key",
        "buzzariaEncryptKey1": "saga-", "buzzariaEncryptKey2": "key",
        "apiBaseUrl": "https://cloud.test", "defaultFanPageId": "1",
        "storePageUrl": "https://store.test"})";
}

// Settings with `salt` in force for one test; the previous ones and the configured server
// come back afterwards.
class InstalledSettings {
public:
    // The old settings are copied in the initializer list, before use() replaces them; saved any
    // later, the copy would hold the test's own settings.
    explicit InstalledSettings(const std::string& salt = kSalt)
        : _previous(AppSettings::current()) {
        use(salt);
    }
    // The settings go back first, so useConfiguredServer() runs with the restored ones already in
    // force.
    ~InstalledSettings() {
        AppSettings::install(_previous);
        frame::cloud::useConfiguredServer();
    }
    // A copy would run the destructor's restore a second time, possibly in the middle of another
    // test's settings.
    InstalledSettings(const InstalledSettings&) = delete;
    InstalledSettings& operator=(const InstalledSettings&) = delete;

    // May be called again during a test to change the salt: _previous is not touched, so the
    // destructor still returns to the settings from before the fixture. A failed parse marks the
    // test as failed but does not stop it, and the install still happens.
    void use(const std::string& salt) {
        AppSettings settings;
        EXPECT_TRUE(settings.loadFromText(settingsText(salt), "test settings"));
        AppSettings::install(settings);
    }

private:
    AppSettings _previous;
};

// Keeps the live balance apart from the saved one. A credit that is set but not saved changes
// `coins` and leaves `saved` at -1, or at the balance of an earlier save.
class FakePurse : public frame::cloud::ClassicCoinPurse {
public:
    int getTotalCoin() const override { return coins; }
    void setTotalCoin(int value) override { coins = value; }
    void saveTotalCoin() override {
        ++saves;
        saved = coins;
    }

    int coins = 0;
    int saves = 0;
    int saved = -1;  // the balance at the last save
};

class FakeDirectory : public frame::cloud::FriendLevelDirectory {
public:
    struct Update {
        std::string facebookId;
        int level;
        int chapter;
        // Lets a test compare the whole list of updates, order included, with one EXPECT_EQ.
        bool operator==(const Update&) const = default;
    };

    std::string getMyFacebookId() const override { return me; }
    void updateCurrentLevelOfFriend(const char* facebookId, int level, int chapter) override {
        // A null id is recorded as "", because building a std::string from a null pointer is
        // undefined.
        updates.push_back({facebookId ? facebookId : "", level, chapter});
    }

    // Empty until a test sets it, which stands for nobody being logged in.
    std::string me;
    std::vector<Update> updates;
};

class FakeCache : public frame::cloud::LevelScoreCache {
public:
    std::optional<std::string> getCachedLevelScore(const std::string& facebookId,
                                                   int level) override {
        // Counts lookups that find nothing as well as hits.
        ++reads;
        auto found = records.find({facebookId, level});
        if (found == records.end()) return std::nullopt;
        return found->second;
    }
    void saveCachedLevelScore(const std::string& facebookId, int level,
                              const std::string& json) override {
        ++saves;
        // Replaces an earlier record for the same friend id and level. Tests can also fill
        // `records` directly, which leaves `saves` at 0.
        records[{facebookId, level}] = json;
    }

    std::map<std::pair<std::string, int>, std::string> records;
    int reads = 0;
    int saves = 0;
};

// What a layer was told to show.
struct Shown {
    frame::cloud::ReplyMessage::Kind kind;
    std::string title;
    std::string text;
    std::string link;
    bool operator==(const Shown&) const = default;
};

// Must stay in this namespace: GoogleTest finds it through the argument's type when it prints a
// failed comparison. The kind appears as its number.
inline std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{kind " << static_cast<int>(shown.kind) << ", \"" << shown.title << "\", \""
               << shown.text << "\", \"" << shown.link << "\"}";
}

inline Shown plainBox(std::string title, std::string text) {
    return {frame::cloud::ReplyMessage::Kind::Plain, std::move(title), std::move(text), ""};
}
// The back-to-menu call carries no title, so the fixed one is supplied here and expected and
// recorded boxes built with this helper agree on it.
inline Shown backToMenuBox(std::string text) {
    return {frame::cloud::ReplyMessage::Kind::BackToMenu, "Information", std::move(text), ""};
}

// Handles replies as the base layer does: the decision applied, the daily bonus credited into
// `purse`, the token confirmed, friends' levels paged (next pages sent from the handler) and
// friends' level scores cached.
class ReplyLayer : public engine::Node, public frame::cloud::CloudReplyHandler {
public:
    void onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
        ++replies;
        // The tag is counted only when there is a request to ask, but the reply is passed on below
        // in either case, null included.
        if (response && response->getHttpRequest())
            ++repliesByTag[response->getHttpRequest()->getTag()];
        frame::cloud::handleCloudReply(response, *this);
    }

    void onSuccessGetDailyBonus(std::string data) override {
        // Recorded before the bonus is worked out, so the call shows up in `handled` even when
        // nothing is credited and no box appears.
        handled.push_back("onSuccessGetDailyBonus");
        frame::cloud::DailyBonusOutcome bonus = frame::cloud::creditDailyBonus(data, purse);
        if (bonus.credited()) showCloudMessage(frame::cloud::DAILY_BONUS_TITLE, bonus.text.c_str());
    }
    void onSuccessUpdateRemoteToken() override {
        handled.push_back("onSuccessUpdateRemoteToken");
        frame::cloud::confirmRemoteToken();
    }
    void onSuccessGetFacebookFriendScores(const char* data) override {
        handled.push_back("onSuccessGetFacebookFriendScores");
        frame::cloud::FriendLevelsOutcome outcome =
            frame::cloud::applyFriendLevels(data, directory, maxInstalledFriends);
        // Each reply sends at most one further request, so pages arrive one after another until no
        // next page is given. With 100 friends allowed and full pages of 25, the replies starting
        // at 0, 25 and 50 each ask for more, and the one starting at 75 ends the chain.
        if (outcome.nextPage) {
            const auto& page = *outcome.nextPage;
            send(frame::cloud::friendScoresRequest(page.facebookId, page.start, page.limit));
        }
    }
    void onReceivedFriendScoresForLevel(const char* data) override {
        handled.push_back("onReceivedFriendScoresForLevel");
        // Holds the payloads of the latest reply only; an earlier reply's list is replaced, not
        // extended.
        levelScorePayloads = frame::cloud::receiveFriendScoresForLevel(data, cache);
    }

    void closeLoadingIndicator() override { ++indicatorClosed; }
    void showCloudMessage(const char* title, const char* text) override {
        shown.push_back(plainBox(title, text));
    }
    void showSystemErrorAndBackToMenu(const char* text) override {
        shown.push_back(backToMenuBox(text));
    }
    void showForceUpdateMessage(const char* text, const char* link) override {
        shown.push_back({frame::cloud::ReplyMessage::Kind::ForceUpdate, "", text, link});
    }

    void send(const frame::cloud::CloudRequest& request) {
        // Takes `options` as they are at this moment, so set them before the first send(); pages
        // requested from inside a handler use them too.
        frame::cloud::sendCloudRequest(request, this, &ReplyLayer::onHttpRequestCompleted, options);
    }

    frame::cloud::SendOptions options;
    FakePurse purse;
    FakeDirectory directory;
    FakeCache cache;
    int maxInstalledFriends = 100;

    int replies = 0;
    std::map<std::string, int> repliesByTag;
    std::vector<std::string> handled;
    std::vector<Shown> shown;
    std::vector<std::string> levelScorePayloads;
    int indicatorClosed = 0;
};

}  // namespace cloudtest
