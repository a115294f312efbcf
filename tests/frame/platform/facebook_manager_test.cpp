/*
 * Drives the Facebook manager the way the host does, by handing it JSON texts for the player's
 * profile and for pages of friends. The fixture installs a recording host bridge and a recording
 * saga and listens to the global game event, so a test can compare what was asked of the host,
 * what was announced and what the lookups answer. The manager is a singleton, so its data is
 * cleared around every test, and tables of cases clear it again for each row. Some tests answer
 * the host's calls from inside the call, which makes the order of steps visible.
 */
#include "frame/platform/facebook_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_custom.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "frame/events/device_info.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/game_event_id.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/recording_host_bridge.h"
#include "frame/storage/game_settings.h"

namespace {

// Level 7 and chapter 2 appear in none of the profile texts, so finding them on the player's own
// record proves that they came from the saga.
class RecordingSaga : public SagaProgress {
public:
    int getCurrentLevel() override { return 7; }
    int getCurrentChapter() override { return 2; }
    void setIsKeepFacebookLogin(bool keep) override { keptLogins.push_back(keep); }
    std::vector<bool> keptLogins;
};

struct Event {
    int id;
    std::string payload;
    // Lets whole event lists be compared at once, which checks order and the absence of extra
    // events too.
    bool operator==(const Event&) const = default;
};

std::string textArg(const RecordingHostBridge::Call& call, std::size_t i) {
    // get_if gives null when the argument holds another type, and the optional is empty for a null
    // text. Both become "<null>" here, while an index past the last argument throws from at().
    const auto* text = std::get_if<std::optional<std::string>>(&call.args.at(i));
    return text && *text ? **text : "<null>";
}

std::string profile(const std::string& id, const std::string& name = "Me") {
    // The id is pasted in unescaped, so it must hold no quote or backslash. It also ends the
    // avatar link, which lets tests work out the expected link from the id.
    return R"({"facebookId": ")" + id + R"(", "userName": ")" + name +
           R"(", "avatarLink": "http://127.0.0.1/avatar/)" + id + R"("})";
}

std::string friendEntry(const std::string& id) {
    return R"({"facebookId": ")" + id + R"(", "userName": "F)" + id +
           R"(", "avatarLink": "http://127.0.0.1/avatar/)" + id + R"(", "level": 3})";
}

// Builds one answer of the paged friend query. An empty cursor in after marks the last page, so
// page({"2001"}, 25, "") makes the manager finish without asking the host again.
std::string page(const std::vector<std::string>& ids, int limit, const std::string& after) {
    std::string list;
    // The separator goes before every entry but the first, since JSON allows no trailing comma.
    for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + friendEntry(id);
    return R"({"listFriends": [)" + list + R"(], "limit": )" + std::to_string(limit) +
           R"(, "after": ")" + after + R"("})";
}

class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonFunction::setMainThread();
        // With this state on, events would be held back; the tests check the recorded events right
        // after the call that sends them.
        CommonFunction::SetEventReceiveState(false);
        auto bridge = std::make_unique<RecordingHostBridge>();
        // host and saga point into objects that install() takes over; they are valid until
        // TearDown installs null.
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        auto progress = std::make_unique<RecordingSaga>();
        saga = progress.get();
        SagaProgress::install(std::move(progress));
        GameBaseLayer::setDeviceInfo(nullptr);
        GameBaseLayer::setGameSettings(nullptr);
        // A profile left by another test would turn a login with the same id into a repeat, which
        // sends no event.
        facebook()->clearAllData();
        FacebookManager::install();
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* event) {
                const auto* record = static_cast<const GameEventRecord*>(event->getUserData());
                // A missing payload is stored as an empty text, so the tests cannot tell the two
                // apart.
                events.push_back({static_cast<int>(record->id), record->payload.value_or("")});
                if (record->id == EVENT_FACEBOOK_AUTHENTICATED)
                    installedAtLogin.push_back(facebook()->getListFacebookFriends().size());
            });
    }
    void TearDown() override {
        // The listener captures this fixture and must be gone before the fixture is destroyed.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        facebook()->clearAllData();
        // Frees what the test left in the autorelease pool, so that no object of it passes into
        // the next test.
        engine::AutoreleasePool::instance().drain();
        FacebookAccountState::install(nullptr);
        SagaProgress::install(nullptr);
        GameBaseLayer::setDeviceInfo(nullptr);
        GameBaseLayer::setGameSettings(nullptr);
        HostBridge::install(nullptr);
    }

    static FacebookManager* facebook() { return FacebookManager::getInstance(); }

    void setMaxFriends(int installed, int invitable) {
        // Goes through Deserialize() with a JSON object and replaces the settings as a whole, so
        // both limits have to be given each time.
        auto settings = std::make_unique<GameSettings>();
        Json::Value root(Json::objectValue);
        root["maxInstalledFriends"] = installed;
        root["maxInvitableFriends"] = invitable;
        settings->Deserialize(root);
        GameBaseLayer::setGameSettings(std::move(settings));
    }
    int count(int id) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Event& event : events) n += event.id == id;
        return n;
    }
    std::vector<std::string> installedIds() { return facebook()->getInstalledFriendIds(); }
    std::vector<std::string> invitableIds() const {
        std::vector<std::string> ids;
        for (FacebookUserInfo* user : facebook()->getListFacebookInvitableFriends())
            ids.push_back(user->getFacebookId());
        return ids;
    }
    // The links in the order they were asked for, with repeats kept, because asking twice for one
    // avatar is part of what is tested.
    std::vector<std::string> avatarsAsked() const {
        std::vector<std::string> urls;
        for (const auto& call : host->callsTo("loadImageFromUrl")) urls.push_back(textArg(call, 0));
        return urls;
    }

    RecordingHostBridge* host = nullptr;
    RecordingSaga* saga = nullptr;
    engine::EventListenerCustom* listener = nullptr;
    std::vector<Event> events;
    // One entry for each login event: the number of installed friends at that moment.
    std::vector<std::size_t> installedAtLogin;
};

TEST_F(FacebookManagerTest, ItIsTheInstalledAccountState) {
    EXPECT_EQ(FacebookAccountState::get(), facebook());
}

struct ProfileCase {
    const char* name;
    // Handed to setMeInfo() in order; nullopt stands for a null pointer.
    std::vector<std::optional<std::string>> profiles;
    // Without a device record a login still counts, but no push information goes to the host.
    bool withDeviceRecord;
    int logins;  // EVENT_FACEBOOK_AUTHENTICATED
    std::string myId;
    bool authenticated;
};

TEST_F(FacebookManagerTest, ProfilesLogInOnceForEachNewId) {
    const std::vector<ProfileCase> cases = {
        {"one profile", {profile("1001")}, false, 1, "1001", true},
        {"the same profile twice", {profile("1001"), profile("1001")}, true, 1, "1001", true},
        {"a new id", {profile("1001"), profile("1002")}, true, 2, "1002", true},
        {"no text", {std::nullopt}, true, 0, "", false},
        {"not JSON", {std::string("{\"facebookId\": ")}, true, 0, "", false},
        {"not an object", {std::string("[\"1001\"]")}, true, 0, "", false},
        {"an empty id", {profile("")}, true, 0, "", false},
        {"an id that is not a text", {std::string(R"({"facebookId": 1001})")}, true, 0, "",
         false},
        {"an empty id after a login", {profile("1001"), profile("", "Other")}, true, 1, "1001",
         true},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Most rows use the id 1001. Without this, the second row would find that id already
        // logged in and count no login.
        facebook()->clearAllData();
        events.clear();
        host->clear();
        saga->keptLogins.clear();
        if (c.withDeviceRecord) {
            auto device = std::make_unique<DeviceInfo>();
            Json::Value root(Json::objectValue);
            root["UID"] = "device-1";
            device->Deserialize(root);
            GameBaseLayer::setDeviceInfo(std::move(device));
        } else {
            GameBaseLayer::setDeviceInfo(nullptr);
        }
        for (const auto& text : c.profiles) facebook()->setMeInfo(text ? text->c_str() : nullptr);

        EXPECT_EQ(count(EVENT_FACEBOOK_AUTHENTICATED), c.logins);
        // The total equals the number of logins, so a rejected profile is passed over without any
        // event of its own.
        EXPECT_EQ(static_cast<int>(events.size()), c.logins) << "no other event";
        EXPECT_EQ(facebook()->getMyFacebookId(), c.myId);
        EXPECT_EQ(facebook()->IsAuthenticated(), c.authenticated);
        EXPECT_EQ(facebook()->getMeInfo() != nullptr, !c.myId.empty());
        // Parentheses pick the count constructor: one true for each login, so a repeated or
        // rejected profile must not reach the saga.
        EXPECT_EQ(saga->keptLogins, std::vector<bool>(c.logins, true));
        const auto pushes = host->callsTo("updatePushInfoForUser");
        // ASSERT stops here on a wrong count; each push is then only searched for the device's
        // UID, which leaves the rest of its text open.
        ASSERT_EQ(static_cast<int>(pushes.size()), c.withDeviceRecord ? c.logins : 0);
        for (const auto& push : pushes)
            EXPECT_NE(textArg(push, 0).find("device-1"), std::string::npos);
        if (FacebookUserInfo* me = facebook()->getMeInfo()) {
            // The profile text has no isInstalled field, so the manager must set this flag for the
            // player itself.
            EXPECT_TRUE(me->isInstalled());
            EXPECT_EQ(me->getCurrentLevel(), 7);
            EXPECT_EQ(me->getCurrentChapter(), 2);
            EXPECT_EQ(facebook()->getMyAvatarLink(), "http://127.0.0.1/avatar/" + c.myId);
        }
    }
}

TEST_F(FacebookManagerTest, ANewIdEmptiesBothFriendListsBeforeTheLoginIsAnnouncedTheSameIdKeepsThem) {
    facebook()->setMeInfo(profile("1001").c_str());
    facebook()->onReceivedNextQueryInstalledFBFriends(page({"2001", "2002"}, 25, "").c_str());
    facebook()->onReceivedNextQueryInvitableFBFriends(page({"3001"}, 25, "").c_str());

    // The same id again is no login: both lists stay and no second event is sent, which the two
    // entries in installedAtLogin below depend on.
    facebook()->setMeInfo(profile("1001").c_str());
    EXPECT_EQ(installedIds(), (std::vector<std::string>{"2001", "2002"}));
    EXPECT_EQ(invitableIds(), (std::vector<std::string>{"3001"}));

    facebook()->setMeInfo(profile("1002").c_str());
    // The first 0 is the login with nothing loaded yet. The second is the change to 1002, where
    // two installed friends were listed just before; a 2 would mean the event went out ahead of
    // the clearing.
    EXPECT_EQ(installedAtLogin, (std::vector<std::size_t>{0, 0}));
    EXPECT_TRUE(installedIds().empty());
    EXPECT_TRUE(invitableIds().empty());
    EXPECT_EQ(facebook()->getFriendInfo("2001"), nullptr);
}

TEST_F(FacebookManagerTest, APageAddsNewFriendsOnceAndAsksEveryAvatarAgain) {
    facebook()->onReceivedNextQueryInstalledFBFriends(page({"2001", "2002"}, 25, "").c_str());
    // Only the events are cleared, not the host's calls, so the avatar list below covers both
    // pages while the event list covers the second alone.
    events.clear();
    // 2002 is on both pages. It stays in the list once and is not announced again, but its avatar
    // is asked for a second time; 2003 is the only new friend.
    facebook()->onReceivedNextQueryInstalledFBFriends(page({"2002", "2003"}, 25, "").c_str());

    EXPECT_EQ(installedIds(), (std::vector<std::string>{"2001", "2002", "2003"}));
    EXPECT_EQ(events, (std::vector<Event>{{EVENT_RECEIVED_FRIEND_INFO, "2003"},
                                          {EVENT_FINISH_GET_INSTALLED_FB_FRIENDS, ""}}));
    EXPECT_EQ(avatarsAsked(),
              (std::vector<std::string>{"http://127.0.0.1/avatar/2001", "http://127.0.0.1/avatar/2002",
                                        "http://127.0.0.1/avatar/2002", "http://127.0.0.1/avatar/2003"}));
    FacebookUserInfo* friend2003 = facebook()->getFriendInfo("2003");
    ASSERT_NE(friend2003, nullptr);
    // The entry has no isInstalled field; the flag comes from arriving through the installed list.
    EXPECT_TRUE(friend2003->isInstalled());
    EXPECT_EQ(friend2003->getUserName(), "F2003");
    EXPECT_EQ(friend2003->getCurrentLevel(), 3);
}

TEST_F(FacebookManagerTest, BadElementsAreSkippedAndAnEmptyAvatarLinkIsNotDownloaded) {
    // The first seven elements lack a usable id: four are not objects, and the others have it
    // missing, empty or as a number. The last three are kept in spite of an odd isInstalled or
    // avatarLink.
    facebook()->onReceivedNextQueryInvitableFBFriends(R"({"listFriends": [
        7, "2001", null, [], {"userName": "no id"}, {"facebookId": ""}, {"facebookId": 5},
        {"facebookId": "2002", "isInstalled": "yes"},
        {"facebookId": "2003", "isInstalled": true, "avatarLink": ""},
        {"facebookId": "2004", "isInstalled": null, "avatarLink": "http://127.0.0.1/avatar/2004"}
    ]})");

    EXPECT_EQ(invitableIds(), (std::vector<std::string>{"2002", "2003", "2004"}));
    // Only a real true sets the flag. The text "yes" and null both count as false instead of
    // rejecting the friend.
    EXPECT_FALSE(facebook()->getFriendInfo("2002")->isInstalled());
    EXPECT_TRUE(facebook()->getFriendInfo("2003")->isInstalled());
    EXPECT_FALSE(facebook()->getFriendInfo("2004")->isInstalled());
    EXPECT_EQ(avatarsAsked(), (std::vector<std::string>{"http://127.0.0.1/avatar/2004"}));
    EXPECT_EQ(count(EVENT_RECEIVED_INVITABLE_FRIEND_INFO), 3);
    EXPECT_EQ(count(EVENT_RECEIVED_FRIEND_INFO), 0);
    // 2003 has an empty link, yet an empty link must find nobody, or every friend without an
    // avatar could be mistaken for another.
    EXPECT_EQ(facebook()->getFriendUserInfoByAvatarLink(""), nullptr);
}

struct PagingCase {
    const char* name;
    bool installed;
    int maxInstalled, maxInvitable;
    int pageSize;
    // Empty means a generated full page; otherwise the text is delivered as it stands.
    std::string firstPage;
    int pagesAsked;       // next pages the host was asked for
    std::size_t friends;  // in the list at the end
};

TEST_F(FacebookManagerTest, PagingFollowsTheCursorUpToTheMaximumAndFinishesOnce) {
    // With a cap of 100 and pages of 25, the first page and three more fill the list. With a cap
    // of 30, the first page leaves room for 5, so one more page is asked for and 20 of its friends
    // are dropped. In the later rows a limit of -1, an absent cursor or an unusable list stops the
    // paging at once.
    const std::vector<PagingCase> cases = {
        {"cap 100, pages of 25", true, 100, 50, 25, "", 3, 100},
        {"cap 50 for invitable friends", false, 100, 50, 25, "", 1, 50},
        {"a cap inside a page", true, 30, 50, 25, "", 1, 30},
        {"after with limit -1", true, 100, 50, 25,
         R"({"listFriends": [{"facebookId": "1"}], "limit": -1, "after": "next"})", 0, 1},
        {"no after", true, 100, 50, 25, R"({"listFriends": [{"facebookId": "1"}], "limit": 25})",
         0, 1},
        {"no listFriends", true, 100, 50, 25, R"({"limit": 25, "after": "next"})", 0, 0},
        {"listFriends not a list", true, 100, 50, 25,
         R"({"listFriends": {"facebookId": "1"}, "limit": 25, "after": "next"})", 0, 0},
        {"listFriends null", true, 100, 50, 25,
         R"({"listFriends": null, "limit": 25, "after": "next"})", 0, 0},
        {"not JSON", true, 100, 50, 25, "{\"listFriends\": [", 0, 0},
        {"not an object", false, 100, 50, 25, "[1, 2]", 0, 0},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        facebook()->clearAllData();
        events.clear();
        host->clear();
        setMaxFriends(c.maxInstalled, c.maxInvitable);
        // Counts the pages made so far and so also numbers the latest cursor.
        int served = 0;
        // Full pages forever, each with a cursor.
        auto fullPage = [&served, size = c.pageSize] {
            std::vector<std::string> ids;
            // Page 0 holds the ids 0 to 24, page 1 holds 25 to 49. No id repeats, so duplicates
            // can't lower the final count.
            for (int i = 0; i < size; ++i) ids.push_back(std::to_string(served * size + i));
            ++served;
            return page(ids, size, "cursor-" + std::to_string(served));
        };
        const int finishEvent = c.installed ? EVENT_FINISH_GET_INSTALLED_FB_FRIENDS
                                            : EVENT_FINISH_GET_INVITABLE_FB_FRIENDS;
        auto deliver = [this, &c](const std::string& text) {
            if (c.installed)
                facebook()->onReceivedNextQueryInstalledFBFriends(text.c_str());
            else
                facebook()->onReceivedNextQueryInvitableFBFriends(text.c_str());
        };
        const char* nextMethod =
            c.installed ? "getNextInstalledFacebookFriends" : "getNextInvitableFacebookFriends";
        std::vector<std::pair<int, int>> asked;  // (limit, count)
        // The answer runs inside the host call, so each next page reaches the manager while it is
        // still handling the one before. The pages never run out by themselves; only the maximum
        // ends this nesting.
        host->setAnswer([&](const RecordingHostBridge::Call& call) {
            // Other host calls, such as avatar downloads, come through here as well.
            if (call.method != nextMethod) return;
            asked.emplace_back(std::get<int>(call.args.at(0)), std::get<int>(call.args.at(1)));
            // served has not moved since the last page was made, so the cursor asked for must be
            // the one that page carried.
            EXPECT_EQ(textArg(call, 2), "cursor-" + std::to_string(served));
            deliver(fullPage());
        });
        deliver(c.firstPage.empty() ? fullPage() : c.firstPage);
        // The callback refers to locals of this loop pass and must not outlive them.
        host->setAnswer(nullptr);

        EXPECT_EQ(static_cast<int>(asked.size()), c.pagesAsked);
        // For pages of 25 the pairs are (25, 25), (25, 50) and (25, 75): the page size, then the
        // friends received so far.
        for (std::size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(asked[i], std::make_pair(c.pageSize, static_cast<int>((i + 1) * c.pageSize)));
        // Exactly one finish, also for a text that cannot be parsed and for pages nested inside
        // each other.
        EXPECT_EQ(count(finishEvent), 1);
        EXPECT_EQ(c.installed ? installedIds().size() : invitableIds().size(), c.friends);
    }
}

TEST_F(FacebookManagerTest, LookupsPreferInstalledFriendsAndAnswerEmptyBeforeLogin) {
    EXPECT_EQ(facebook()->getMyUserName(), "");
    EXPECT_EQ(facebook()->getMyFacebookId(), "");
    EXPECT_EQ(facebook()->getMyAvatarLink(), "");
    // Before login the own link is empty too, but two empty links must not count as a match.
    EXPECT_FALSE(facebook()->isMyAvatarLink(""));

    facebook()->onReceivedNextQueryInvitableFBFriends(
        R"({"listFriends": [{"facebookId": "2001", "userName": "Invitable", "avatarLink": "i"},
                            {"facebookId": "2002", "userName": "Only invitable", "avatarLink": "j"}]})");
    facebook()->onReceivedNextQueryInstalledFBFriends(
        R"({"listFriends": [{"facebookId": "2001", "userName": "Installed", "avatarLink": "k"}]})");
    facebook()->setMeInfo(profile("1001").c_str());
    // The login with a new id emptied both lists, so they are loaded again. This time the
    // invitable list comes last, so an installed friend being preferred below cannot be due to
    // loading order.
    facebook()->onReceivedNextQueryInstalledFBFriends(
        R"({"listFriends": [{"facebookId": "2001", "userName": "Installed", "avatarLink": "k"}]})");
    facebook()->onReceivedNextQueryInvitableFBFriends(
        R"({"listFriends": [{"facebookId": "2001", "userName": "Invitable", "avatarLink": "i"},
                            {"facebookId": "2002", "userName": "Only invitable", "avatarLink": "j"}]})");

    EXPECT_EQ(facebook()->getFriendInfo(std::string("2001"))->getUserName(), "Installed");
    EXPECT_EQ(facebook()->getFriendInfo("2002")->getUserName(), "Only invitable");
    EXPECT_EQ(facebook()->getFriendInfo("9999"), nullptr);
    // The cast selects the overload for a text pointer; null finds nobody.
    EXPECT_EQ(facebook()->getFriendInfo(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(facebook()->getFriendIdByAvatarLink("j"), "2002");
    // The player's own id is looked up as well, not only those of friends.
    EXPECT_EQ(facebook()->getAvatarLinkForFacebookId("1001"), "http://127.0.0.1/avatar/1001");
    EXPECT_EQ(facebook()->getAvatarLinkForFacebookId("2001"), "k");
    EXPECT_EQ(facebook()->getAvatarLinkForFacebookId("9999"), "");
    EXPECT_TRUE(facebook()->isMyAvatarLink("http://127.0.0.1/avatar/1001"));

    // Levels go to installed friends only.
    events.clear();
    // 2002 is only invitable, so the result is null and no event goes out; the event list below
    // holds 2001 alone.
    EXPECT_EQ(facebook()->updateCurrentLevelOfFriend("2002", 9, 1), nullptr);
    FacebookUserInfo* installed = facebook()->updateCurrentLevelOfFriend("2001", 12, 2);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->getCurrentLevel(), 12);
    EXPECT_EQ(installed->getCurrentChapter(), 2);
    EXPECT_EQ(events, (std::vector<Event>{{EVENT_RECEIVED_FRIEND_LEVEL, "2001"}}));

    // Replaces the 7 and 2 that the saga supplied at login.
    facebook()->setMyLevelAndChapter(20, 3);
    EXPECT_EQ(facebook()->getMeInfo()->getCurrentLevel(), 20);
    EXPECT_EQ(facebook()->getMeInfo()->getCurrentChapter(), 3);
}

TEST_F(FacebookManagerTest, RetriesGoOutOnlyWhileTheirListIsEmpty) {
    facebook()->retryGetListFriends();
    facebook()->retryGetListInvitableFriends();
    // Fills only the installed list. The second round of retries then sends just the invitable
    // one, giving one call against two.
    facebook()->onReceivedNextQueryInstalledFBFriends(page({"2001"}, 25, "").c_str());
    facebook()->retryGetListFriends();
    facebook()->retryGetListInvitableFriends();
    EXPECT_EQ(host->callsTo("retryGetListFriends").size(), 1u);
    EXPECT_EQ(host->callsTo("retryGetListInvitableFriends").size(), 2u);
}

TEST_F(FacebookManagerTest, LogoutFromFacebookTellsTheHostLogsOutAndClearsTheCloudAccount) {
    facebook()->setMeInfo(profile("1001").c_str());
    facebook()->onReceivedNextQueryInstalledFBFriends(page({"2001"}, 25, "").c_str());
    facebook()->onReceivedNextQueryInvitableFBFriends(page({"3001"}, 25, "").c_str());
    host->clear();
    events.clear();
    bool loggedOutBeforeTheCloud = false;
    host->setAnswer([&](const RecordingHostBridge::Call& call) {
        // Looks at the events at the moment of the host call. The flag starts as false, so the
        // test also fails if this call never comes.
        if (call.method == "logoutAndClearData")
            loggedOutBeforeTheCloud = count(EVENT_FACEBOOK_LOG_OUT) == 1;
    });

    facebook()->logoutFromFacebook();
    host->setAnswer(nullptr);

    std::vector<std::string> methods;
    for (const auto& call : host->calls()) methods.push_back(call.method);
    // The full list of calls fixes their order and rules out others: Facebook is left first, the
    // cloud account cleared after the event.
    EXPECT_EQ(methods, (std::vector<std::string>{"logoutFromFacebook", "logoutAndClearData"}));
    EXPECT_TRUE(loggedOutBeforeTheCloud);
    EXPECT_EQ(events, (std::vector<Event>{{EVENT_FACEBOOK_LOG_OUT, ""}}));
    EXPECT_FALSE(facebook()->IsAuthenticated());
    EXPECT_EQ(facebook()->getMeInfo(), nullptr);
    EXPECT_TRUE(installedIds().empty());
    EXPECT_TRUE(invitableIds().empty());

    // Clearing is the same without an event.
    facebook()->setMeInfo(profile("1001").c_str());
    events.clear();
    facebook()->clearAllData();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(facebook()->isAuthenticated());
    EXPECT_EQ(facebook()->getMeInfo(), nullptr);
}

TEST_F(FacebookManagerTest, AFriendScoreRecordIsReadOnlyWhenItIsAnObject) {
    std::vector<std::string> read;
    // Copies the values into a text during the callback and keeps no pointer to the user.
    auto use = [&read](FacebookUserInfo* user) {
        read.push_back(user->getFacebookId() + "/" + user->getUserName() + "/" +
                       std::to_string(user->getScore()) + "/" +
                       std::to_string(user->getCurrentLevel()));
    };
    facebook()->withFriendScoreRecord(
        R"({"facebookId": "2001", "userName": "Al", "score": 4500, "level": 7})", use);
    // Still an object, so it is read: the missing id becomes empty, and the score that is no
    // number and the missing level become 0, giving "/Bo/0/0".
    facebook()->withFriendScoreRecord(R"({"userName": "Bo", "score": "many"})", use);
    // An array, a broken text and null never reach the callback, so only two lines are expected.
    facebook()->withFriendScoreRecord("[1]", use);
    facebook()->withFriendScoreRecord("{", use);
    facebook()->withFriendScoreRecord(nullptr, use);
    EXPECT_EQ(read, (std::vector<std::string>{"2001/Al/4500/7", "/Bo/0/0"}));
}

}  // namespace
