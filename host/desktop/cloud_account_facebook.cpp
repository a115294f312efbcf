// The offline Facebook account's side of the cloud account: friend pages from the local
// server's players, their picture links, and binding the saga player to the Facebook id.
#include <cctype>
#include <cstdio>

#include "engine/base/log.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/storage/json_access.h"
#include "host/desktop/cloud_account.h"

namespace desktop {
namespace {

constexpr const char* GET_FACEBOOK_FRIENDS = "/getFacebookFriends";
constexpr const char* LINK_FACEBOOK = "/linkFacebook";
constexpr const char* SWITCH_FACEBOOK_PLAYER = "/switchFacebookPlayer";
constexpr const char* SIGN_UP_FACEBOOK_PLAYER = "/signUpFacebookPlayer";

constexpr const char* ASK_LOAD_OTHER_PLAYER =
    "This Facebook account already has a player. Load that player's progress on this device?";
constexpr const char* ASK_SIGN_UP_NEW_PLAYER =
    "This device's player belongs to another Facebook account. Start a new player with this "
    "Facebook account?";

// Letters, digits, '-' and '_' stand; every other byte is percent-encoded.
std::string pathPart(const std::string& text) {
    std::string out;
    // The byte must be unsigned: isalnum is undefined for negative values, and a negative char
    // would print as more than two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the terminating zero: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

void CloudAccount::setFacebookUser(std::optional<FacebookUser> user) {
    // Compared before the member is overwritten. Setting the same id again asks for no new
    // binding, but the same id after a log-out does, because _facebook was empty in between.
    const bool another = user && (!_facebook || _facebook->facebookId != user->facebookId);
    _facebook = std::move(user);
    // A log-out also withdraws a binding that has not been made yet.
    if (!_facebook) _linkAsked = false;
    if (another) _linkAsked = true;
}

std::string CloudAccount::avatarLink(const std::string& facebookId) const {
    // An empty link tells the caller that there is no picture to load.
    if (_address.empty() || facebookId.empty()) return "";
    return _address + "/avatar/" + pathPart(facebookId) + ".png";
}

void CloudAccount::getFacebookFriends(bool installed, int start, int limit,
                                      std::function<void(std::optional<Json::Value>)> done) {
    // Needs a Facebook user but no cloud login, so _userId is not tested. `done` is called once on
    // each path and before next, so its answer comes before the following step starts.
    enqueue([this, installed, start, limit, done](std::function<void()> next) {
        if (!_facebook) {
            done(std::nullopt);
            return next();
        }
        Json::Value members(Json::objectValue);
        const std::string me = _facebook->facebookId;
        members["facebookId"] = me;
        members["installed"] = installed;
        members["start"] = start;
        members["limit"] = limit;
        // The checksum text has no separators: id "2001", start 0 and limit 25 give "2001025".
        send(GET_FACEBOOK_FRIENDS, members, me + std::to_string(start) + std::to_string(limit),
             [done, next](const AccountReply& reply) {
                 if (reply.kind == AccountReply::Success && reply.data.isObject())
                     done(reply.data);
                 else
                     done(std::nullopt);
                 next();
             });
    });
}

// Runs inside a sync step, before the record is fetched. With nothing to bind, or without both
// accounts, it goes straight on with next(true); the request stays noted until a later sync has
// both ids.
void CloudAccount::linkFacebookIfAsked(std::function<void(bool fetch)> next) {
    if (!_linkAsked || !_facebook || _userId.empty()) return next(true);
    Json::Value members(Json::objectValue);
    members["userId"] = _userId;
    members["facebookId"] = _facebook->facebookId;
    members["facebookName"] = _facebook->userName;
    send(LINK_FACEBOOK, members, _userId + _facebook->facebookId,
         [this, next](const AccountReply& reply) {
             // Asked again at the next sync when the server could not say.
             if (reply.kind != AccountReply::Success) return next(true);
             // Cleared for a conflict as well as a binding, so the question is put once and not
             // again at every sync.
             _linkAsked = false;
             const std::string outcome = frame::json::getString(reply.data, "outcome");
             // My Facebook id already has another player; the player may answer by loading that
             // one.
             if (outcome == "facebookIdTaken") {
                 sendEvent(EVENT_ASK_LOAD_OTHER_PLAYER_DATA, std::string(ASK_LOAD_OTHER_PLAYER));
                 return next(false);
             }
             // This device's player is bound to another Facebook id, so the offer is to start a
             // new player.
             if (outcome == "playerTaken") {
                 sendEvent(EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK,
                           std::string(ASK_SIGN_UP_NEW_PLAYER));
                 return next(false);
             }
             engine::log("DesktopHost: the cloud player is bound to the Facebook account");
             next(true);
         });
}

void CloudAccount::loadParseDataForExistedPlayer() {
    enqueue([this](std::function<void()> next) { switchPlayer(SWITCH_FACEBOOK_PLAYER, next); });
}

void CloudAccount::signUpNewAccountForCurrentFacebookUser() {
    enqueue([this](std::function<void()> next) { switchPlayer(SIGN_UP_FACEBOOK_PLAYER, next); });
}

// Both switches share this path: flush the old player's play data, send the request, take over the
// new user id and fetch its record. A failure on the way sends the login-failed event and still
// calls next, so the queue goes on.
void CloudAccount::switchPlayer(const char* path, std::function<void()> next) {
    auto fail = [next] {
        sendEvent(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN);
        next();
    };
    if (!_facebook) return fail();
    // The play data made so far belongs to the player it was made by.
    auto afterMerges = [this, path, fail, next](bool merged) {
        // If the merge fails the switch is given up before any request for it, and the device
        // keeps its player.
        if (!merged) return fail();
        Json::Value members(Json::objectValue);
        members["uuid"] = _options.deviceId;
        members["facebookId"] = _facebook->facebookId;
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses. Only a sign-up sends the name.
        if (path == std::string(SIGN_UP_FACEBOOK_PLAYER))
            members["facebookName"] = _facebook->userName;
        send(path, members, _options.deviceId + _facebook->facebookId,
             [this, fail, next](const AccountReply& reply) {
                 const std::string userId = frame::json::getString(reply.data, "userId");
                 if (reply.kind != AccountReply::Success || userId.empty()) return fail();
                 // Must be set before fetchRecord, which asks for the record of _userId.
                 _userId = userId;
                 // The new player belongs to this Facebook id already, so the next sync has
                 // nothing to bind.
                 _linkAsked = false;
                 fetchRecord(EVENT_PARSE_GET_GAME_INFO_SUCCESS, EVENT_PARSE_CLOUD_FAIL_TO_LOGIN,
                             next);
             });
    };
    // Without a logged-in player there is no user id to merge under, so the switch request goes
    // out directly.
    if (_userId.empty()) return afterMerges(true);
    flushMerges(afterMerges);
}

}  // namespace desktop
