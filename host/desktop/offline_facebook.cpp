/*
 * Answers the game's Facebook calls with game events made from the settings, a kept login file and
 * the CloudAccount. Both login paths end in logIn(), which sends the profile and asks for the
 * first page of installed friends; further pages are asked for by offset and go through
 * sendPage(). Answers arrive in callbacks that hold a weak pointer to _alive, so one that comes
 * after this object is gone does nothing.
 */
#include "host/desktop/offline_facebook.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <utility>

#include "engine/base/log.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/storage/json_access.h"
#include "host/desktop/kept_json_file.h"

namespace desktop {
namespace {

void send(int id, const std::string& payload) {
    CommonFunction::SendBroadCastGameEvent(id, payload.c_str());
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation makes jsoncpp write everything on one line.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A non-negative decimal offset, or nothing.
std::optional<int> offsetOf(const char* after) {
    if (!after || !*after) return std::nullopt;
    // strtol reports overflow through errno and does not clear it on success, so it is reset
    // first.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(after, &end, 10);
    // The whole text must be a number: "25" gives 25, while "25x", "-1" and "1000001" give
    // nothing. The upper bound also keeps the cast to int in range.
    if (*end != '\0' || errno != 0 || value < 0 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

// Sent when the offset or limit is unusable or the account has no data, so that the request still
// gets its event. The empty "after" offers no further page.
const char* const LAST_EMPTY_PAGE = R"({"after":"","limit":-1,"listFriends":[]})";

}  // namespace

OfflineFacebook::OfflineFacebook(std::string folder, const DesktopHostSettings& settings,
                                 CloudAccount& account, Later later)
    : _loginPath(std::move(folder) + LOGIN_FILE),
      _outcome(settings.facebookLogin),
      _settingsUser{settings.facebookId, settings.facebookName},
      _pageSize(settings.facebookPageSize),
      _account(account),
      _later(std::move(later)) {}

void OfflineFacebook::loginToFacebook() {
    // The callback captures a bare `this`, so it must check the weak pointer before touching a
    // member.
    std::weak_ptr<bool> alive = _alive;
    _later([this, alive] {
        if (!alive.lock()) return;
        switch (_outcome) {
            case DesktopHostSettings::FacebookLogin::Fails:
                engine::log("DesktopHost: Facebook login fails (settings)");
                CommonFunction::SendBroadCastGameEvent(EVENT_FACEBOOK_FAIL_TO_LOG_IN, nullptr);
                return;
            case DesktopHostSettings::FacebookLogin::Cancelled:
                engine::log("DesktopHost: Facebook login cancelled (settings)");
                CommonFunction::SendBroadCastGameEvent(EVENT_FACEBOOK_USER_CANCEL, nullptr);
                return;
            case DesktopHostSettings::FacebookLogin::Succeeds:
                break;
        }
        // The user is kept on disk so that tryToLoginFacebookAndGetMeInfo can log in again without
        // the settings. A failed write is logged and the login goes on.
        Json::Value kept(Json::objectValue);
        kept["facebookId"] = _settingsUser.facebookId;
        kept["userName"] = _settingsUser.userName;
        writeKeptJsonFile(_loginPath, LOGIN_FILE, kept);
        logIn(_settingsUser);
    });
}

void OfflineFacebook::tryToLoginFacebookAndGetMeInfo() {
    std::weak_ptr<bool> alive = _alive;
    _later([this, alive] {
        if (!alive.lock()) return;
        // A missing or damaged file gives an empty object and so an empty id; that case ends with
        // a log line and no event.
        const Json::Value kept = readKeptJsonFile(_loginPath, LOGIN_FILE, Json::objectValue);
        CloudAccount::FacebookUser me{frame::json::getString(kept, "facebookId"),
                                      frame::json::getString(kept, "userName")};
        if (me.facebookId.empty()) {
            engine::log("DesktopHost: tryToLoginFacebookAndGetMeInfo: no kept Facebook login");
            return;
        }
        logIn(me);
    });
}

void OfflineFacebook::logIn(const CloudAccount::FacebookUser& me) {
    engine::log("DesktopHost: logged in to Facebook");
    // The account learns the user first, so the avatar link and the friends page below are asked
    // for with the user already set.
    _account.setFacebookUser(me);
    Json::Value profile(Json::objectValue);
    profile["facebookId"] = me.facebookId;
    profile["userName"] = me.userName;
    profile["avatarLink"] = _account.avatarLink(me.facebookId);
    profile["isInstalled"] = true;
    send(EVENT_RECEIVED_MY_FACEBOOK_INFO, compact(profile));
    sendPage(true, 0, _pageSize);
}

void OfflineFacebook::getNextFriends(bool installed, int limit, const char* after) {
    const std::optional<int> start = offsetOf(after);
    if (!start || limit < 0) {
        const int event = installed ? EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS
                                    : EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS;
        // Even a refused request is answered through _later, so the event is not sent from inside
        // the game's own call. Only the event id is needed, hence no `this` here.
        std::weak_ptr<bool> alive = _alive;
        _later([alive, event] {
            if (alive.lock()) send(event, LAST_EMPTY_PAGE);
        });
        return;
    }
    sendPage(installed, *start, limit);
}

void OfflineFacebook::retryFriends(bool installed) {
    sendPage(installed, 0, _pageSize);
}

void OfflineFacebook::sendPage(bool installed, int start, int limit) {
    const int event = installed ? EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS
                                : EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS;
    std::weak_ptr<bool> alive = _alive;
    // The account may answer after this object is gone, so its callback is guarded like the ones
    // given to _later.
    _account.getFacebookFriends(
        installed, start, limit, [this, alive, event](std::optional<Json::Value> data) {
            if (!alive.lock()) return;
            if (!data) {
                send(event, LAST_EMPTY_PAGE);
                return;
            }
            Json::Value page(Json::objectValue);
            page["listFriends"] = Json::Value(Json::arrayValue);
            for (const Json::Value& entry : frame::json::getArray(*data, "listFriends")) {
                // Entries that are not objects are dropped, so a page can hold fewer friends than
                // the account returned.
                if (!entry.isObject()) continue;
                // The account's entry is const; the avatar link is added to a copy and its other
                // fields pass through unchanged.
                Json::Value user = entry;
                user["avatarLink"] =
                    _account.avatarLink(frame::json::getString(entry, "facebookId"));
                page["listFriends"].append(user);
            }
            // A missing limit becomes -1, the same value LAST_EMPTY_PAGE carries.
            page["limit"] = frame::json::getInt(*data, "limit", -1);
            page["after"] = frame::json::getString(*data, "after");
            send(event, compact(page));
        });
}

void OfflineFacebook::sendRequests(const char* ids) {
    Json::Value recipients(Json::arrayValue);
    std::string part;
    // The terminator is handled like a comma so that the last id is not lost, and empty parts are
    // skipped: "12,,34" gives the recipients "12" and "34". A null list is read as an empty one.
    for (const char* c = ids ? ids : "";; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!part.empty()) recipients.append(part);
            part.clear();
            if (*c == '\0') break;
        } else {
            part += *c;
        }
    }
    Json::Value answer(Json::objectValue);
    answer["requestId"] = newRequestId();
    answer["listRecipients"] = recipients;
    // With no recipients, as for "" or ",", the failure event is sent without a payload. Payload
    // and flag are worked out now because `ids` belongs to the caller and may be gone when the
    // callback runs.
    const bool any = !recipients.empty();
    const std::string payload = compact(answer);
    std::weak_ptr<bool> alive = _alive;
    _later([alive, any, payload] {
        if (!alive.lock()) return;
        if (any)
            send(EVENT_SUCCESS_SEND_GAME_REQUEST, payload);
        else
            CommonFunction::SendBroadCastGameEvent(EVENT_FAIL_SEND_GAME_REQUEST, nullptr);
    });
}

std::string OfflineFacebook::newRequestId() const {
    std::random_device random;
    std::string id = "request-";
    for (int i = 0; i < 3; ++i) {
        // Eight hex digits and the terminator. Zero padding keeps each part the same width, 255
        // giving "000000ff", so the three parts make 24 digits after the prefix.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        id += part;
    }
    return id;
}

void OfflineFacebook::logoutFromFacebook() {
    std::error_code error;
    // Without the file, the next tryToLoginFacebookAndGetMeInfo finds no login. A file that was
    // never there is not an error, and a failed removal still clears the account's user below.
    std::filesystem::remove(_loginPath, error);
    if (error) engine::log("DesktopHost: cannot remove %s", LOGIN_FILE);
    _account.setFacebookUser(std::nullopt);
    engine::log("DesktopHost: logged out of Facebook");
}

}  // namespace desktop
