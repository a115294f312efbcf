/*
 * Sets up the global objects GameData works with and records what it sends out, so that tests can
 * compare plain values. Three records fill up while a test runs: host calls, game events and the
 * levels given to the Facebook account. Tests usually prepare a player with playerRecord, call
 * clearRecords, run one action and then compare. GameData, the database manager, the host and the
 * account are shared by the whole process, so only one stage can be in use at a time.
 */
#pragma once
// A stage for the saga game data: a director on manual clocks, the development settings (the
// database's key), a real database file in a temporary folder, a recording host, a Facebook
// account stand-in and a journal of the game events sent. GameData is logged out before and
// after.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "frame/events/common_function.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/recording_host_bridge.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/frame/storage/settings_support.h"

namespace progresstest {

// The Facebook account as GameData sees it: what the test sets, and my levels as they are set.
class StandInFacebook : public FacebookAccountState {
public:
    bool isAuthenticated() override { return authenticated; }
    void setMyLevelAndChapter(int level, int chapter) override {
        // Appends and does not overwrite, so a test can tell one report from several.
        myLevels.emplace_back(level, chapter);
    }
    std::vector<std::string> getInstalledFriendIds() override { return friendIds; }

    bool authenticated = false;
    std::vector<std::pair<int, int>> myLevels;
    std::vector<std::string> friendIds;
};

using Event = std::pair<int, std::optional<std::string>>;
using Events = std::vector<Event>;

// "method(argument, ...)" with texts quoted.
inline std::string describe(const RecordingHostBridge::Call& call) {
    // A call of sendLifeBack with the text A,B becomes sendLifeBack("A,B"). Texts are not escaped,
    // so a quote inside one appears as it is.
    std::ostringstream out;
    out << call.method << "(";
    const char* separator = "";
    for (const RecordingHostBridge::Value& value : call.args) {
        out << separator;
        separator = ", ";
        // A null text is printed without quotes, which keeps it apart from the text "null". A
        // value that matches none of these branches has to be a long long, or std::get throws.
        if (const auto* text = std::get_if<std::optional<std::string>>(&value))
            out << (*text ? "\"" + **text + "\"" : std::string("null"));
        else if (const auto* flag = std::get_if<bool>(&value))
            out << (*flag ? "true" : "false");
        else if (const auto* number = std::get_if<int>(&value))
            out << *number;
        else if (const auto* real = std::get_if<float>(&value))
            out << *real;
        else
            out << std::get<long long>(value);
    }
    out << ")";
    return out.str();
}

// Cannot be copied: the event listener holds a pointer to this object, and the destructor undoes
// installations that must be undone once.
class GameDataStage {
public:
    GameDataStage() {
        CommonFunction::setMainThread();
        CommonFunction::SetEventReceiveState(false);
        databasePath = folder.at("game.dat");
        Buzzaria::BZSQLiteManager::useDatabaseFile(databasePath);
        auto bridge = std::make_unique<RecordingHostBridge>();
        // The raw pointer is taken before the bridge is moved away, as the unique_ptr is null
        // afterwards. It is meant for use until the destructor installs null. The account below
        // works the same way.
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        auto account = std::make_unique<StandInFacebook>();
        facebook = account.get();
        FacebookAccountState::install(std::move(account));
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* event) {
                // Id and payload are copied out, so the journal does not depend on the event after
                // the listener returns.
                const auto* record = static_cast<const GameEventRecord*>(event->getUserData());
                events.emplace_back(static_cast<int>(record->id), record->payload);
            });
        // Comes last, when the database, host and account of this stage are in place. GameData is
        // a singleton, so a player left by an earlier test would still be logged in.
        data()->logOut();
    }
    ~GameDataStage() {
        // Logs out first, while the database, host and account are still installed. The body runs
        // before the members are destroyed, so the database is closed before its folder goes.
        data()->logOut();
        Buzzaria::BZSQLiteManager::useDatabaseFile("");
        FacebookAccountState::install(nullptr);
        HostBridge::install(nullptr);
    }
    GameDataStage(const GameDataStage&) = delete;
    GameDataStage& operator=(const GameDataStage&) = delete;

    static Buzzaria::GameData* data() { return Buzzaria::GameData::getInstance(); }
    static Buzzaria::BZSQLiteManager* database() {
        return Buzzaria::BZSQLiteManager::getInstance();
    }
    // Closes the database; the next use opens the file again.
    void reopenDatabase() const { Buzzaria::BZSQLiteManager::useDatabaseFile(databasePath); }

    // In the order the calls were made, so comparisons check that too.
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> calls;
        for (const RecordingHostBridge::Call& call : host->calls()) calls.push_back(describe(call));
        return calls;
    }
    // Empties only the records. The player, the database and what the test set on the account,
    // such as friendIds, stay as they are.
    void clearRecords() {
        host->clear();
        events.clear();
        facebook->myLevels.clear();
        driver.clearLog();
    }
    std::int64_t now() { return driver.clock().nowSeconds(); }

    // Members are built in this order and destroyed in reverse, so the driver is there before the
    // settings and folder and outlasts both.
    engine::testing::HeadlessDriver driver;
    storagetest::InstalledSettings settings;
    platform_test::TempDir folder;
    std::string databasePath;
    // Neither this pointer nor the next one owns its object.
    RecordingHostBridge* host = nullptr;
    StandInFacebook* facebook = nullptr;
    Events events;
};

// A cloud player record with the given stars per passed level, level i scored 100 x i.
inline std::string playerRecord(const std::string& userId, const std::string& facebookId,
                                const std::vector<int>& stars, int gold = 50,
                                const std::string& friends = "{}") {
    // Stars {1, 3, 2} give scores 100, 200, 300 and level 4; an empty list gives level 1 and two
    // empty arrays. The chapter is written as 1 however many levels are passed.
    std::ostringstream scores, starList;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        scores << (i ? ", " : "") << 100 * (i + 1);
        starList << (i ? ", " : "") << stars[i];
    }
    std::ostringstream out;
    // The friends are pasted in as raw JSON, so the argument must be a complete value such as
    // {"f1": true}. The ids are not escaped.
    out << R"({"userId": ")" << userId << R"(", "facebookId": ")" << facebookId
        << R"(", "facebookName": "Ann", "level": )" << stars.size() + 1
        << R"(, "chapter": 1, "gameInfo": {"gold": )" << gold << R"(, "scores": [)"
        << scores.str() << R"(], "stars": [)" << starList.str()
        << R"(]}, "listFriends": )" << friends << "}";
    return out.str();
}

}  // namespace progresstest
