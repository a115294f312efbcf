// The desktop's offline Facebook account against the local cloud server on loopback: a login
// with friends over several pages and their avatars, failed and cancelled logins, a login kept
// across runs until the log-out, both conflict questions with both answers, a bound player's
// scores among the friends' scores, and failed requests tried again.
#include "host/desktop/offline_facebook.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_custom.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/facebook_manager.h"
#include "frame/storage/json_access.h"
#include "host/desktop/built_in_world.h"
#include "tests/host/desktop/network/account_stage.h"

namespace {

using accounttest::AccountStage;
using accounttest::cloud;
using accounttest::quickSettings;
using hosttest::Events;

namespace fs = std::filesystem;

FacebookManager* facebook() {
    return FacebookManager::getInstance();
}

// The id and name match those given to the built-in world, and the page size of 2 spreads its four
// friends over several pages. The short cloud time-out comes from quickSettings.
desktop::DesktopHostSettings facebookSettings(
    desktop::DesktopHostSettings::FacebookLogin login =
        desktop::DesktopHostSettings::FacebookLogin::Succeeds) {
    desktop::DesktopHostSettings settings = quickSettings();
    settings.facebookLogin = login;
    settings.facebookId = "1001";
    settings.facebookName = "Me";
    settings.facebookPageSize = 2;
    return settings;
}

// The account stage with the built-in world, the Facebook account installed, and the game's
// part played by a listener: profiles and pages go to the account as the base layer would.
class FacebookStage : public AccountStage {
public:
    // The base class has already started the server and connected the host, so the world can be
    // filled in here. The manager is one object for the whole process and is cleared first, or it
    // would still hold the friends of an earlier stage.
    explicit FacebookStage(desktop::DesktopHostSettings settings = facebookSettings())
        : AccountStage(std::move(settings)) {
        std::string error;
        EXPECT_TRUE(server->service().seedWorld(desktop::builtInWorld("1001", "Me"), error))
            << error;
        facebook()->clearAllData();
        FacebookManager::install();
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [](engine::EventCustom* e) {
                // Three kinds of event are passed on to the manager, which is how the profile and
                // the friend pages reach it. Other events are left to the stage's own list. An
                // event without a payload is passed on as a null pointer.
                const auto* record = static_cast<const GameEventRecord*>(e->getUserData());
                const char* p = record->payload ? record->payload->c_str() : nullptr;
                switch (record->id) {
                    case EVENT_RECEIVED_MY_FACEBOOK_INFO: facebook()->setMeInfo(p); break;
                    case EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS:
                        facebook()->onReceivedNextQueryInstalledFBFriends(p);
                        break;
                    case EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS:
                        facebook()->onReceivedNextQueryInvitableFBFriends(p);
                        break;
                    default: break;
                }
            });
    }
    // Runs before the base class is taken down, so the host and the server still exist. The
    // listener goes first, then the manager's data, and draining the pool lets go of objects that
    // were waiting for the end of a frame. The account is taken out last.
    ~FacebookStage() {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        facebook()->clearAllData();
        engine::AutoreleasePool::instance().drain();
        FacebookAccountState::install(nullptr);
    }

    // The events until `done` holds with the account idle.
    Events until(const std::function<bool(const Events&)>& done, double seconds = 5) {
        // Events from before this call are thrown away, so a request can be made just before it:
        // its answers come in later steps. On a time-out the check fails but the events so far are
        // still returned.
        stage.events.clear();
        EXPECT_TRUE(network_test::stepUntil(
            stage.driver, [&] { return !account().isBusy() && done(stage.events); }, seconds));
        return stage.events;
    }
    static int count(const Events& events, int id) {
        int n = 0;
        for (const auto& e : events) n += e.first == id;
        return n;
    }
    // Gives the payload of the first event with this id. An empty result means either that there
    // was no such event or that it had no payload; use count() to tell them apart.
    static std::optional<std::string> payloadOf(const Events& events, int id) {
        for (const auto& e : events)
            if (e.first == id) return e.second;
        return std::nullopt;
    }
    Events logIn() {
        facebook()->loginToFacebook();
        // The end of the friend list comes after the profile and the pages, so once this returns
        // the manager holds both.
        return until([](const Events& e) { return count(e, EVENT_FINISH_GET_INSTALLED_FB_FRIENDS) == 1; });
    }
    // The record of the next synchronizeGameInfo, or the question asked instead.
    Events sync() {
        cloud()->synchronizeGameInfo();
        // A failure is among the awaited events so that a failed sync returns at once instead of
        // running into the time limit. Callers then look at which event came.
        return until([](const Events& e) {
            return count(e, EVENT_PARSE_GET_GAME_INFO_SUCCESS) + count(e, EVENT_ASK_LOAD_OTHER_PLAYER_DATA) +
                       count(e, EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK) + count(e, EVENT_PARSE_CLOUD_FAIL_TO_LOGIN) > 0;
        });
    }
    // Works on the server's storage directly, so the host under test learns nothing of the binding
    // until it asks. An unknown device id creates a player; the id of the test's own device finds
    // the player it already has and binds that one.
    std::string playerBoundTo(const std::string& uuid, const std::string& facebookId) {
        return server->service().withStorage([&](cloud_server::Storage& storage) {
            std::string userId;
            bool created = false;
            storage.accounts().logInDevice(uuid, 0, userId, created);
            cloud_server::FacebookLink link;
            storage.accounts().linkFacebook(userId, facebookId, "Someone", link);
            return userId;
        });
    }

    engine::EventListenerCustom* listener = nullptr;
};

bool friendScoresOn(FacebookStage& s, const std::string& facebookId, int level,
                   std::vector<cloud_server::FriendScore>& out) {
    return s.server->service().withStorage([&](cloud_server::Storage& storage) {
        return storage.friendScores(facebookId, level, out);
    });
}

// Gives a null value when no record event came, so a caller that compares the result with a known
// id fails there.
Json::Value recordOf(const Events& events) {
    Json::Value record;
    const auto payload = FacebookStage::payloadOf(events, EVENT_PARSE_GET_GAME_INFO_SUCCESS);
    if (payload) frame::json::parse(*payload, record);
    return record;
}

TEST(OfflineFacebookTest, ALoginBringsMyProfileThenTheInstalledFriendsPageByPageWithAvatars) {
    FacebookStage s;
    s.stage.events.clear();
    facebook()->loginToFacebook();
    // The list is checked before any step is taken: the login call only starts the work, and the
    // events follow while the driver runs.
    EXPECT_TRUE(s.stage.events.empty()) << "answers never come inside the call";
    Events events = s.until([](const Events& e) {
        return FacebookStage::count(e, EVENT_FINISH_GET_INSTALLED_FB_FRIENDS) == 1;
    });

    EXPECT_EQ(FacebookStage::count(events, EVENT_FACEBOOK_AUTHENTICATED), 1);
    EXPECT_EQ(facebook()->getMyFacebookId(), "1001");
    EXPECT_EQ(facebook()->getMyUserName(), "Me");
    EXPECT_EQ(FacebookStage::count(events, EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS), 3)
        << "four friends, two a page, then an empty last one";
    EXPECT_EQ(facebook()->getInstalledFriendIds(),
              (std::vector<std::string>{"2001", "2002", "2003", "2004"}));
    EXPECT_EQ(facebook()->getFriendInfo("2004")->getCurrentLevel(), 25);
    EXPECT_EQ(facebook()->getFriendInfo("2001")->getUserName(), "Ava Hill");

    // Every friend's avatar arrives as a picture under its link.
    std::set<std::string> links;  // one each
    // The set removes duplicates, so a size of 4 shows that the friends have four different links.
    for (FacebookUserInfo* user : facebook()->getListFacebookFriends()) links.insert(user->getAvatarLink());
    EXPECT_EQ(links.size(), 4u);
    auto* textures = engine::Director::getInstance()->getTextureCache();
    // The pictures load after the friend list is finished and bring no event that is waited for
    // here. The texture cache is asked after each step instead, until it holds a picture under
    // each link.
    s.until([&](const Events&) {
        for (const std::string& link : links)
            if (!textures->getTextureForKey(link)) return false;
        return true;
    });
    for (const std::string& link : links) {
        ASSERT_NE(link.find(s.server->baseAddress() + "/avatar/"), std::string::npos) << link;
        EXPECT_NE(textures->getTextureForKey(link), nullptr) << link;
    }

    // Invitable friends are the other players; a friend request gets a new request id.
    facebook()->retryGetListInvitableFriends();
    // Two invitable friends fit on one page of 2. They are kept in a list apart from that of the
    // installed friends.
    s.until([](const Events& e) { return FacebookStage::count(e, EVENT_FINISH_GET_INVITABLE_FB_FRIENDS) == 1; });
    ASSERT_EQ(facebook()->getListFacebookInvitableFriends().size(), 2u);
    EXPECT_EQ(facebook()->getListFacebookInvitableFriends()[0]->getFacebookId(), "3001");
    facebook()->sendFriendRequests("2001,2002");
    events = s.until([](const Events& e) { return FacebookStage::count(e, EVENT_SUCCESS_SEND_GAME_REQUEST) == 1; });
    Json::Value sent;
    ASSERT_TRUE(frame::json::parse(*FacebookStage::payloadOf(events, EVENT_SUCCESS_SEND_GAME_REQUEST), sent));
    EXPECT_FALSE(frame::json::getString(sent, "requestId").empty());
    EXPECT_EQ(sent["listRecipients"].size(), 2u);

    // Profiles and pages are not logged.
    EXPECT_GT(s.stage.driver.countLogLines("DesktopHost: logged in to Facebook"), 0u);
    EXPECT_EQ(s.stage.driver.countLogLines("Ava Hill"), 0u);
    EXPECT_EQ(s.stage.driver.countLogLines("listFriends"), 0u);
}

TEST(OfflineFacebookTest, AFailedOrCancelledLoginBringsItsEventOnlyAndKeepsNothing) {
    using Login = desktop::DesktopHostSettings::FacebookLogin;
    const struct {
        const char* name;
        Login login;
        int event;
    } cases[] = {{"failed", Login::Fails, EVENT_FACEBOOK_FAIL_TO_LOG_IN},
                 {"cancelled", Login::Cancelled, EVENT_FACEBOOK_USER_CANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FacebookStage s(facebookSettings(c.login));
        facebook()->loginToFacebook();
        Events events = s.until([&](const Events& e) { return FacebookStage::count(e, c.event) == 1; });
        // Gives later events 0.2 seconds to turn up. The stage's list has kept growing since the
        // wait began, so comparing all of it with the single expected event shows that no profile
        // or friends followed.
        s.stage.driver.advance(0.2);
        EXPECT_EQ(s.stage.events, (Events{hosttest::event(c.event)}));
        EXPECT_FALSE(facebook()->IsAuthenticated());
        // With no login file there is nothing from which a later run could log in.
        EXPECT_FALSE(fs::exists(s.stage.host->pathOf(desktop::OfflineFacebook::LOGIN_FILE)));
    }
}

TEST(OfflineFacebookTest, ALoginIsKeptAcrossRunsUntilTheLogOut) {
    FacebookStage s;
    s.logIn();
    s.restart(facebookSettings());
    // The new host reads the kept login from the same folder, but the manager lives on through a
    // restart. It is cleared so that the id checked below can only come from the new run.
    facebook()->clearAllData();
    facebook()->tryToLoginFacebookAndGetMeInfo();
    s.until([](const Events& e) { return FacebookStage::count(e, EVENT_FINISH_GET_INSTALLED_FB_FRIENDS) == 1; });
    EXPECT_EQ(facebook()->getMyFacebookId(), "1001");

    facebook()->logoutFromFacebook();
    EXPECT_TRUE(facebook()->getListFacebookFriends().empty());
    s.restart(facebookSettings());
    facebook()->tryToLoginFacebookAndGetMeInfo();
    // There is no event to wait for when nothing should happen, so the test lets 0.2 seconds pass
    // and checks that no profile came. Clearing after the call loses nothing, since answers come
    // in later steps.
    s.stage.events.clear();
    s.stage.driver.advance(0.2);
    EXPECT_EQ(FacebookStage::count(s.stage.events, EVENT_RECEIVED_MY_FACEBOOK_INFO), 0);
    EXPECT_FALSE(facebook()->IsAuthenticated());
}

struct ConflictCase {
    const char* name;
    bool myIdOnOtherPlayer;  // else the device's player is bound to another id
    bool agree;
};

TEST(OfflineFacebookTest, TheFirstSyncAfterALoginBindsThePlayerOrAsksAboutTheConflict) {
    const ConflictCase cases[] = {
        {"my id has another player, load it", true, true},
        {"my id has another player, decline", true, false},
        {"the player has another id, sign up", false, true},
        {"the player has another id, decline", false, false},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        FacebookStage s;
        std::string other;
        // The two conflicts need different preparation. The other player can be bound to 1001
        // before the device has a player at all, while the device's own player must first exist,
        // through enter(), before it can be bound to 9999.
        if (c.myIdOnOtherPlayer) other = s.playerBoundTo("another-device", "1001");
        s.enter();
        const std::string mine = s.account().userId();
        if (!c.myIdOnOtherPlayer) s.playerBoundTo(s.stage.host->getDeviceId(), "9999");
        s.logIn();

        Events events = s.sync();
        // When 1001 belongs to another player, the question is whether to load that one. When the
        // device's player belongs to 9999, the question is whether to sign up a new player for
        // 1001.
        const int question = c.myIdOnOtherPlayer ? EVENT_ASK_LOAD_OTHER_PLAYER_DATA
                                                 : EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK;
        ASSERT_EQ(FacebookStage::count(events, question), 1);
        EXPECT_FALSE(FacebookStage::payloadOf(events, question).value_or("").empty());
        // The record is held back while the question is open, so the game does not take over data
        // of a player who may be about to change.
        EXPECT_EQ(FacebookStage::count(events, EVENT_PARSE_GET_GAME_INFO_SUCCESS), 0);

        if (c.agree) {
            if (c.myIdOnOtherPlayer)
                facebook()->loadParseDataForExistedPlayer();
            else
                facebook()->signUpNewAccountForCurrentFacebookUser();
            // The answer itself brings the record, without another sync. Both ways end with a
            // player bound to 1001 who is not the device's earlier one: the existing player when
            // loading, a new one when signing up.
            events = s.until([](const Events& e) {
                return FacebookStage::count(e, EVENT_PARSE_GET_GAME_INFO_SUCCESS) == 1;
            });
            const Json::Value record = recordOf(events);
            EXPECT_EQ(frame::json::getString(record, "facebookId"), "1001");
            const std::string now = frame::json::getString(record, "userId");
            if (c.myIdOnOtherPlayer) {
                EXPECT_EQ(now, other);
            }
            EXPECT_NE(now, mine);
            // The device stays with that player at its next run.
            s.restart(facebookSettings());
            s.enter();
            EXPECT_EQ(s.account().userId(), now);
        } else {
            // Declined: the next sync answers the device's own record and asks nothing more.
            events = s.sync();
            EXPECT_EQ(FacebookStage::count(events, question), 0);
            const Json::Value record = recordOf(events);
            EXPECT_EQ(frame::json::getString(record, "userId"), mine);
            EXPECT_EQ(frame::json::getString(record, "facebookId"), c.myIdOnOtherPlayer ? "" : "9999");
        }
    }
}

TEST(OfflineFacebookTest, ABoundPlayersMergedScoresReachTheFriendsScores) {
    FacebookStage s;
    s.enter();
    s.logIn();
    // The first sync after the login binds the player, so the record it brings already has the
    // Facebook id and name. The merge below needs this binding for the score to show up among
    // friends.
    const Json::Value record = recordOf(s.sync());
    EXPECT_EQ(frame::json::getString(record, "facebookId"), "1001");
    EXPECT_EQ(frame::json::getString(record, "facebookName"), "Me");

    cloud()->mergeToGetHighestScoreForUser(
        R"({"level": 2, "chapter": 1, "gameInfo": {"gold": 0, "scores": [5600], "stars": [3]}})");
    // A merge brings no event, so the condition is true from the start and the wait is for the
    // account to become idle, when the merge is done.
    s.until([](const Events&) { return true; });
    std::vector<cloud_server::FriendScore> scores;
    // The scores are asked for as friend 2001 would see them. The single score in the play data
    // belongs to level 1, and the player's own entry comes first.
    ASSERT_TRUE(friendScoresOn(s, "2001", 1, scores));
    ASSERT_GE(scores.size(), 1u);
    EXPECT_EQ(scores[0].facebookId, "1001");
    EXPECT_EQ(scores[0].userName, "Me");
    EXPECT_EQ(scores[0].score, 5600);
}

// Spoils one request and lets the next through. In the cases below a single fault is enough to be
// seen by the game, so it is the second try made by the test that succeeds.
cloud_server::EndpointBehaviour firstRequestFails(cloud_server::Fault fault) {
    cloud_server::EndpointBehaviour behaviour;
    behaviour.fault = fault;
    behaviour.faultCount = 1;
    return behaviour;
}

TEST(OfflineFacebookTest, AFailedRequestIsAnsweredAsAFailureAndTheNextTryGoesThrough) {
    using cloud_server::Fault;
    {
        SCOPED_TRACE("a binding without a reply: the record comes, the next sync binds");
        FacebookStage s;
        s.enter();
        s.logIn();
        // Set after the login, so the fault meets the binding that the next sync attempts. That
        // sync still brings the device's record, just unbound, and the one after it tries the
        // binding again.
        s.setBehaviour("/linkFacebook", firstRequestFails(Fault::Drop));
        EXPECT_EQ(frame::json::getString(recordOf(s.sync()), "facebookId"), "");
        EXPECT_EQ(frame::json::getString(recordOf(s.sync()), "facebookId"), "1001");
    }
    {
        SCOPED_TRACE("a switch whose reply was lost: 112, then the same player again");
        FacebookStage s;
        const std::string other = s.playerBoundTo("another-device", "1001");
        s.enter();
        s.logIn();
        ASSERT_EQ(FacebookStage::count(s.sync(), EVENT_ASK_LOAD_OTHER_PLAYER_DATA), 1);
        // The server makes the switch and only its reply is lost, so the game sees a failure
        // although the device already belongs to the other player. Asking again must lead to that
        // same player.
        s.setBehaviour("/switchFacebookPlayer", firstRequestFails(Fault::DropReply));
        facebook()->loadParseDataForExistedPlayer();
        Events events = s.until([](const Events& e) {
            return FacebookStage::count(e, EVENT_PARSE_CLOUD_FAIL_TO_LOGIN) == 1;
        });
        EXPECT_EQ(FacebookStage::count(events, EVENT_PARSE_GET_GAME_INFO_SUCCESS), 0);
        facebook()->loadParseDataForExistedPlayer();
        events = s.until([](const Events& e) {
            return FacebookStage::count(e, EVENT_PARSE_GET_GAME_INFO_SUCCESS) == 1;
        });
        EXPECT_EQ(frame::json::getString(recordOf(events), "userId"), other);
    }
    {
        SCOPED_TRACE("a friend page refused: an empty last page, the retry brings the friends");
        FacebookStage s;
        cloud_server::EndpointBehaviour refused = firstRequestFails(Fault::HttpStatus);
        refused.httpStatus = 503;
        s.setBehaviour("/getFacebookFriends", refused);
        // The login still completes, because a refused page counts as an empty last one and the
        // list is reported as finished. The profile is there without friends, and the retry then
        // fetches all four without a new login.
        Events events = s.logIn();
        EXPECT_EQ(facebook()->getMyFacebookId(), "1001");
        EXPECT_TRUE(facebook()->getListFacebookFriends().empty());
        facebook()->retryGetListFriends();
        s.until([](const Events& e) {
            return FacebookStage::count(e, EVENT_FINISH_GET_INSTALLED_FB_FRIENDS) == 1;
        });
        EXPECT_EQ(facebook()->getListFacebookFriends().size(), 4u);
    }
}

}  // namespace
