// The offline Facebook account's endpoints of CloudService: pages of a Facebook user's
// installed and invitable friends, and binding saga players to Facebook ids (bind the device's
// player, switch the device to the bound player, sign up a new one).
#include <algorithm>
#include <string>
#include <vector>

#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/json_access.h"
#include "tools/cloud-server/request_fields.h"

namespace cloud_server {
namespace {

// Gives the outcome text that clients of /linkFacebook receive, so the strings must stay as they
// are. UnknownPlayer has none: linkFacebook refuses that case before it asks for a name. Leaving
// out a default lets compilers warn when a new enumerator is not handled.
const char* linkName(FacebookLink link) {
    switch (link) {
        case FacebookLink::Bound:
            return "bound";
        case FacebookLink::IdTaken:
            return "facebookIdTaken";
        case FacebookLink::PlayerTaken:
            return "playerTaken";
        case FacebookLink::UnknownPlayer:
            break;
    }
    return "";
}

Json::Value userIdData(const std::string& userId) {
    Json::Value data(Json::objectValue);
    data["userId"] = userId;
    return data;
}

}  // namespace

// As in handleAccount, the last path is not tested: whatever matches none of the lines above is
// treated as a sign-up.
Reply CloudService::handleFacebook(const std::string& path, const Json::Value& request,
                                   bool dataAsString) {
    if (path == "/getFacebookFriends") return getFacebookFriends(request, dataAsString);
    if (path == "/linkFacebook") return linkFacebook(request, dataAsString);
    if (path == "/switchFacebookPlayer") return switchFacebookPlayer(request, dataAsString);
    return signUpFacebookPlayer(request, dataAsString);
}

Reply CloudService::getFacebookFriends(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string facebookId = fields.text("facebookId", true);
    // Read straight from the request and not through Fields, so a missing or non-bool value has to
    // be reported to `fields` by hand to join the common check below.
    std::optional<bool> installed = json::boolMember(request, "installed");
    if (!installed) fields.fail("installed", "must be a bool");
    int start = fields.integer("start");
    int limit = fields.integer("limit");
    std::string given = fields.text("checksum");
    if (fields.ok() && (start < 0 || limit < 0)) fields.fail("start", "and \"limit\" must not be negative");
    if (!fields.ok()) return badRequest(fields.error());
    // Uses the limit as the client sent it, so the cap has to come after this line. Id "f1", start
    // 0 and limit 25 are checked as "f1025".
    if (!checksumMatches(facebookId + std::to_string(start) + std::to_string(limit), given))
        return refused(kInvalidChecksumMessage);
    // The capped limit is used from here on: for the query, for the "limit" in the reply and for
    // working out the next start. A client should page by the reply and not by its own number.
    limit = std::min(limit, _config.maxPageSize);
    std::vector<FacebookFriend> friends;
    if (!_storage->facebookFriends(facebookId, *installed, start, limit, friends)) return serverError();
    Json::Value list(Json::arrayValue);
    for (const FacebookFriend& entry : friends) {
        Json::Value item(Json::objectValue);
        item["facebookId"] = entry.facebookId;
        item["userName"] = entry.userName;
        item["level"] = entry.level;
        // The query asks for one kind of friend only, so the flag of the request holds for every
        // entry of the page.
        item["isInstalled"] = *installed;
        list.append(item);
    }
    Json::Value data(Json::objectValue);
    data["facebookId"] = facebookId;
    data["listFriends"] = list;
    data["limit"] = limit;
    // A full page may have more after it.
    const bool full = limit > 0 && static_cast<int>(friends.size()) == limit;
    // With start 20 and limit 10, ten friends give "30" and seven give "", which ends the paging.
    // If the tenth was the last friend, the next page is empty and ends it. A limit of 0 never
    // counts as full, as it would send the client back to the same start for ever.
    data["after"] = full ? std::to_string(start + limit) : "";
    return success(data, dataAsString);
}

Reply CloudService::linkFacebook(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string facebookId = fields.text("facebookId", true);
    std::string facebookName = fields.text("facebookName");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(userId + facebookId, given)) return refused(kInvalidChecksumMessage);
    FacebookLink outcome = FacebookLink::UnknownPlayer;
    if (!_storage->accounts().linkFacebook(userId, facebookId, facebookName, outcome))
        return serverError();
    // Only an unknown player is refused. An id or player that is already taken is a successful
    // reply, and the client has to read "outcome" to learn that nothing was bound.
    if (outcome == FacebookLink::UnknownPlayer) return refused("Unknown player");
    Json::Value data(Json::objectValue);
    data["outcome"] = linkName(outcome);
    return success(data, dataAsString);
}

Reply CloudService::switchFacebookPlayer(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string uuid = fields.text("uuid", true);
    std::string facebookId = fields.text("facebookId", true);
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(uuid + facebookId, given)) return refused(kInvalidChecksumMessage);
    std::optional<std::string> userId;
    if (!_storage->accounts().switchToFacebookPlayer(uuid, facebookId, userId)) return serverError();
    // An empty id is not a storage failure, which was answered above: it says that there is no
    // player to switch to.
    if (!userId) return refused("No player has this Facebook id");
    return success(userIdData(*userId), dataAsString);
}

Reply CloudService::signUpFacebookPlayer(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string uuid = fields.text("uuid", true);
    std::string facebookId = fields.text("facebookId", true);
    std::string facebookName = fields.text("facebookName");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(uuid + facebookId, given)) return refused(kInvalidChecksumMessage);
    std::optional<std::string> userId;
    if (!_storage->accounts().signUpFacebookPlayer(uuid, facebookId, facebookName, _clock(), userId))
        return serverError();
    // The reverse of switchFacebookPlayer: here an empty id means that the Facebook id already has
    // a player, so no new one was signed up.
    if (!userId) return refused("A player has this Facebook id");
    return success(userIdData(*userId), dataAsString);
}

}  // namespace cloud_server
