/*
 * Turns a posted body into an enveloped reply by a fixed sequence of checks: path, content type,
 * JSON, fields, checksum and only then the store. The request entry point takes the mutex once and
 * runs the endpoint handlers under it, so they use the store, configuration and clock without
 * locking; calling a public method that locks would block on the same non-recursive mutex. World
 * documents are first read into a plain structure, so a malformed one never reaches the store.
 * Fault counting is separate from answering: it advances when the behaviour for a request is asked
 * for and restarts when the behaviour is replaced.
 */
#include "tools/cloud-server/cloud_service.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>
#include <vector>

#include "tools/cloud-server/checksum.h"
#include "tools/cloud-server/json_access.h"
#include "tools/cloud-server/request_fields.h"

namespace cloud_server {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Parameters after the semicolon, letter case and whitespace are ignored, so "Application/JSON;
// charset=utf-8" passes. Without a semicolon, find returns npos and substr keeps the whole text.
bool isJsonContentType(const std::string& contentType) {
    std::string media = contentType.substr(0, contentType.find(';'));
    media.erase(std::remove_if(media.begin(), media.end(), [](unsigned char c) { return std::isspace(c); }),
                media.end());
    std::transform(media.begin(), media.end(), media.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return media == "application/json";
}

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero.
// With -1 and 86400 the quotient is 0 and the remainder -1, so the result is -1; otherwise the
// days on both sides of the epoch would share number 0.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::int64_t systemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string envelope(int status, const std::string& message, const Json::Value& data, bool dataAsString) {
    Json::Value root(Json::objectValue);
    root["status"] = status;
    root["message"] = message;
    // As a string, the data is serialised twice: {"a":1} is sent as "{\"a\":1}", and the receiver
    // has to parse that member again.
    root["data"] = dataAsString ? Json::Value(json::write(data)) : data;
    return json::write(root);
}

// Stops at the first bad entry and names its index in the error. The output is assigned only at
// the end, so a failed read leaves the caller's world as it was. Both arrays are optional, and an
// empty object gives an empty world.
bool parseWorld(const Json::Value& value, World& world, std::string& error) {
    if (!value.isObject()) {
        error = "the world must be a JSON object";
        return false;
    }
    World result;
    if (const Json::Value* players = json::member(value, "players")) {
        if (!players->isArray()) {
            error = "\"players\" must be an array";
            return false;
        }
        for (Json::ArrayIndex i = 0; i < players->size(); ++i) {
            const Json::Value& entry = (*players)[i];
            std::string where = "players[" + std::to_string(i) + "]: ";
            Player player;
            std::optional<std::string> id = json::stringMember(entry, "facebookId");
            if (!id || id->empty()) {
                error = where + "\"facebookId\" must be a non-empty string";
                return false;
            }
            player.facebookId = *id;
            const Json::Value* name = json::member(entry, "userName");
            const Json::Value* level = json::member(entry, "level");
            const Json::Value* chapter = json::member(entry, "chapter");
            const Json::Value* friends = json::member(entry, "friends");
            if (name && !json::asString(name)) {
                error = where + "\"userName\" must be a string";
                return false;
            }
            // value_or(0) lets one comparison catch both a value that is not an integer and one
            // below 1. An absent member passes and leaves the player's default in place.
            if ((level && json::asInt(level).value_or(0) < 1) || (chapter && json::asInt(chapter).value_or(0) < 1)) {
                error = where + "\"level\" and \"chapter\" must be integers of at least 1";
                return false;
            }
            // The dereferences here rely on the checks above having already rejected names and
            // numbers that do not convert.
            if (name) player.userName = *json::asString(name);
            if (level) player.level = *json::asInt(level);
            if (chapter) player.chapter = *json::asInt(chapter);
            if (friends) {
                if (!friends->isArray()) {
                    error = where + "\"friends\" must be an array of strings";
                    return false;
                }
                for (const Json::Value& friendId : *friends) {
                    std::optional<std::string> text = json::asString(&friendId);
                    if (!text || text->empty()) {
                        error = where + "\"friends\" must be an array of non-empty strings";
                        return false;
                    }
                    player.friends.push_back(*text);
                }
            }
            result.players.push_back(std::move(player));
        }
    }
    if (const Json::Value* scores = json::member(value, "scores")) {
        if (!scores->isArray()) {
            error = "\"scores\" must be an array";
            return false;
        }
        for (Json::ArrayIndex i = 0; i < scores->size(); ++i) {
            const Json::Value& entry = (*scores)[i];
            std::optional<std::string> id = json::stringMember(entry, "facebookId");
            std::optional<int> level = json::intMember(entry, "level");
            std::optional<int> score = json::intMember(entry, "score");
            // Unlike a player's level, the score's three members are all required; a score of 0 is
            // accepted.
            if (!id || id->empty() || !level || !score || *score < 0) {
                error = "scores[" + std::to_string(i) +
                        "]: needs a non-empty \"facebookId\", an integer \"level\" and an integer "
                        "\"score\" of at least 0";
                return false;
            }
            result.scores.push_back({*id, *level, *score});
        }
    }
    world = std::move(result);
    return true;
}

// Takes ownership of the store, which must not be null because the handlers use it directly.
CloudService::CloudService(std::unique_ptr<Storage> storage, ServerConfig config, Clock clock)
    : _storage(std::move(storage)), _config(std::move(config)), _clock(std::move(clock)) {}

Reply CloudService::handle(const std::string& path, const std::string& contentType, const std::string& body) {
    // Tested before locking, as it needs no shared state; an unknown path therefore gets its 404
    // whatever its content type or body.
    if (!isEndpointPath(path)) return {404, envelope(kStatusRefused, "Unknown endpoint", Json::Value())};
    std::lock_guard<std::mutex> lock(_mutex);
    if (!isJsonContentType(contentType)) return badRequest("Content-Type must be application/json");
    Json::Value request;
    std::string reason;
    if (!json::parse(body, request, reason)) return badRequest("the body is not JSON");
    if (!request.isObject()) return badRequest("the body is not a JSON object");

    // Read straight from the configuration, so answering a request does not advance its fault
    // count. Going through behaviourForRequest here would also lock the held mutex a second time.
    EndpointBehaviour behaviour = _config.behaviour(path);
    if (path == "/checkDailyBonus") return checkDailyBonus(request, behaviour.dataAsString);
    if (path == "/updateRemoteToken") return updateRemoteToken(request, behaviour.dataAsString);
    if (path == "/getFbFriendScores") return getFriendScores(request, behaviour);
    if (path == "/getFbFriendScoresForLevel") return getFriendScoresForLevel(request, behaviour.dataAsString);
    if (path == "/sendFriendRequests") return sendFriendRequests(request, behaviour.dataAsString);
    // The five endpoints above are matched by name; the remaining known paths are split between
    // the Facebook handlers and, as the fallback, the account handlers.
    if (isFacebookPath(path)) return handleFacebook(path, request, behaviour.dataAsString);
    return handleAccount(path, request, behaviour.dataAsString);
}

// Each call counts as one request of the path, so it should be called once per request.
EndpointBehaviour CloudService::behaviourForRequest(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    EndpointBehaviour behaviour = _config.behaviour(path);
    // The count before this request, starting at 0 because the map creates a missing entry as
    // zero.
    const int seen = _requestsSeen[path]++;
    // The window starts after faultAfter requests and lasts faultCount of them, or without end
    // when that is negative. With faultAfter 2 and faultCount 3, the counts 2, 3 and 4 are inside:
    // the third to fifth requests get the fault.
    const bool inWindow = seen >= behaviour.faultAfter &&
                          (behaviour.faultCount < 0 || seen - behaviour.faultAfter < behaviour.faultCount);
    // FullPages is kept outside the window too, since it changes the content of the friend list on
    // every page and the handler reads it from the configuration, not from this result.
    if (!inWindow && behaviour.fault != Fault::FullPages) behaviour.fault = Fault::None;
    return behaviour;
}

// An exact comparison: the computed digest is lowercase hex, so the same digest in uppercase is
// refused.
bool CloudService::checksumMatches(const std::string& text, const std::string& given) const {
    return checksum(_config.salt, text) == given;
}

// Credits at most what the store grants for the device and day number. A claim that is not
// credited is still a success, with reward 0 and an empty message, so callers must look at the
// reward and not the status.
Reply CloudService::checkDailyBonus(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string uuid = fields.text("uuid", true);
    std::string platform = fields.text("platform");
    std::string appVer = fields.text("appVer");
    std::string buildVer = fields.text("buildVer");
    std::string os = fields.text("os");
    std::string deviceName = fields.text("deviceName");
    std::string jailBroken = fields.text("jailBroken");
    // Read for validation alone: these three values are not used later and are not part of the
    // checksum text.
    fields.text("language");
    fields.text("country");
    fields.integer("timeZone");
    std::string given = fields.text("checksum");
    // Tested only while the earlier fields are fine, so that this message does not take the place
    // of an earlier one.
    if (fields.ok() && jailBroken != "true" && jailBroken != "false")
        fields.fail("jailBroken", "must be \"true\" or \"false\"");
    if (!fields.ok()) return badRequest(fields.error());
    // The values are joined in exactly this order with no separators; changing the order or adding
    // a field would make existing clients' checksums fail.
    if (!checksumMatches(uuid + platform + appVer + buildVer + os + deviceName + jailBroken, given))
        return refused(kInvalidChecksumMessage);

    std::int64_t now = _clock();
    // The offset moves the hour at which a new day begins. With 60 minutes, 23:00 UTC on day 0 is
    // 82800 + 3600 = 86400, which is already day 1. The product is computed in 64 bits so a large
    // offset cannot overflow int.
    std::int64_t day = floorDivide(now + std::int64_t{_config.dayOffsetMinutes} * 60, kSecondsPerDay);
    bool credited = false;
    if (!_storage->claimDailyBonus(uuid, day, now, credited)) return serverError();
    Json::Value data(Json::objectValue);
    data["reward"] = credited ? _config.dailyBonusReward : 0;
    data["message"] = credited ? _config.dailyBonusMessage : std::string();
    return success(data, dataAsString);
}

Reply CloudService::updateRemoteToken(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string uuid = fields.text("uuid", true);
    std::string token = fields.text("token", true);
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(uuid + token, given)) return refused(kInvalidChecksumMessage);

    bool changed = false;
    // The reply passes on whether the store reports a change; an unchanged token is a success as
    // well.
    if (!_storage->savePushToken(uuid, token, _clock(), changed)) return serverError();
    Json::Value data(Json::objectValue);
    data["updated"] = changed;
    return success(data, dataAsString);
}

Reply CloudService::getFriendScores(const Json::Value& request, const EndpointBehaviour& behaviour) {
    Fields fields(request);
    std::string facebookId = fields.text("facebookId", true);
    int start = fields.integer("start");
    int limit = fields.integer("limit");
    std::string given = fields.text("checksum");
    if (fields.ok() && (start < 0 || limit < 0)) fields.fail("start", "and \"limit\" must not be negative");
    if (!fields.ok()) return badRequest(fields.error());
    // Must come before the limit is capped, because the client signed the number it sent. With a
    // page maximum of 50 and a request for 100, the checksum covers "100" while the reply reports
    // 50.
    if (!checksumMatches(facebookId + std::to_string(start) + std::to_string(limit), given))
        return refused(kInvalidChecksumMessage);

    limit = std::min(limit, _config.maxPageSize);
    Json::Value list(Json::arrayValue);
    // Invents a full page for whatever start is asked, so a client that pages until it gets a
    // short page never reaches the end. The ids continue across pages: start 50 begins with
    // "endless-50".
    if (behaviour.fault == Fault::FullPages) {
        for (int i = 0; i < limit; ++i) {
            Json::Value entry(Json::objectValue);
            // Widened before adding, since a start near INT_MAX plus the index would overflow int.
            entry["facebookId"] = "endless-" + std::to_string(std::int64_t{start} + i);
            entry["level"] = 1;
            entry["chapter"] = 1;
            list.append(entry);
        }
    } else {
        std::vector<FriendLevel> friends;
        // A limit of 0 skips the store and answers with an empty list.
        if (limit > 0 && !_storage->friendLevels(facebookId, start, limit, friends)) return serverError();
        for (const FriendLevel& friendLevel : friends) {
            Json::Value entry(Json::objectValue);
            entry["facebookId"] = friendLevel.facebookId;
            entry["level"] = friendLevel.level;
            entry["chapter"] = friendLevel.chapter;
            list.append(entry);
        }
    }
    Json::Value data(Json::objectValue);
    data["facebookId"] = facebookId;
    data["start"] = start;
    data["limit"] = limit;
    data["listFriends"] = list;
    return success(data, behaviour.dataAsString);
}

Reply CloudService::getFriendScoresForLevel(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string facebookId = fields.text("facebookId", true);
    int level = fields.integer("level");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(facebookId + std::to_string(level), given)) return refused(kInvalidChecksumMessage);

    std::vector<FriendScore> scores;
    if (!_storage->friendScores(facebookId, level, scores)) return serverError();
    Json::Value list(Json::arrayValue);
    for (const FriendScore& score : scores) {
        Json::Value entry(Json::objectValue);
        entry["facebookId"] = score.facebookId;
        entry["userName"] = score.userName;
        entry["score"] = score.score;
        list.append(entry);
    }
    Json::Value data(Json::objectValue);
    data["facebookId"] = facebookId;
    data["level"] = level;
    data["scores"] = list;
    // Clamped before the unsigned conversion, which would turn a clock before 1970 into a huge
    // number.
    data["createDate"] = Json::UInt64(std::max<std::int64_t>(0, _clock()));
    return success(data, dataAsString);
}

Reply CloudService::sendFriendRequests(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    FriendRequest record;
    record.facebookId = fields.text("facebookId", true);
    record.requestId = fields.text("requestId", true);
    record.recipients = fields.texts("listRecipients");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(record.requestId, given)) return refused(kInvalidChecksumMessage);

    record.receivedAt = _clock();
    bool recorded = false;
    if (!_storage->recordFriendRequest(record, recorded)) return serverError();
    // Inbox messages follow only when the store reports the request as newly recorded, so one
    // reported as not recorded gives the recipients nothing more and still answers with success.
    if (recorded && !giveFriendRequestMessages(record)) return serverError();
    Json::Value data(Json::objectValue);
    data["requestId"] = record.requestId;
    data["recorded"] = recorded;
    return success(data, dataAsString);
}

// Parsing and validation run before the lock is taken, so a large document holds up other requests
// only while the store applies it.
Reply CloudService::seedWorld(const std::string& body) {
    Json::Value world;
    std::string error;
    if (!json::parse(body, world, error)) return badRequest("the body is not JSON");
    World parsed;
    if (!parseWorld(world, parsed, error)) return badRequest(error);
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_storage->applyWorld(parsed)) return serverError();
    Json::Value data(Json::objectValue);
    // These count the entries in the document, not the rows the store changed.
    data["players"] = static_cast<Json::UInt>(parsed.players.size());
    data["scores"] = static_cast<Json::UInt>(parsed.scores.size());
    return success(data, false);
}

// For a caller that already holds parsed JSON; the error text is set on both ways of failing.
bool CloudService::seedWorld(const Json::Value& world, std::string& error) {
    World parsed;
    if (!parseWorld(world, parsed, error)) return false;
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_storage->applyWorld(parsed)) {
        error = "the store refused the world";
        return false;
    }
    return true;
}

Reply CloudService::listFriendRequests() {
    std::vector<FriendRequest> requests;
    {
        // The lock covers only the read; the JSON is built afterwards from the local copy.
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_storage->friendRequests(requests)) return serverError();
    }
    Json::Value list(Json::arrayValue);
    for (const FriendRequest& request : requests) {
        Json::Value entry(Json::objectValue);
        entry["requestId"] = request.requestId;
        entry["facebookId"] = request.facebookId;
        entry["receivedAt"] = Json::Int64(request.receivedAt);
        Json::Value recipients(Json::arrayValue);
        for (const std::string& id : request.recipients) recipients.append(id);
        entry["listRecipients"] = recipients;
        list.append(entry);
    }
    Json::Value data(Json::objectValue);
    data["requests"] = list;
    return success(data, false);
}

// Returns a copy, so later changes to the service's configuration do not show in it.
ServerConfig CloudService::config() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _config;
}

void CloudService::setConfig(ServerConfig config) {
    std::lock_guard<std::mutex> lock(_mutex);
    _config = std::move(config);
    // Counts made under the old configuration would put requests at the wrong place in the new
    // fault windows, so all paths start again from 0.
    _requestsSeen.clear();
}

EndpointBehaviour CloudService::behaviour(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _config.behaviour(path);
}

void CloudService::setBehaviour(const std::string& path, const EndpointBehaviour& behaviour) {
    std::lock_guard<std::mutex> lock(_mutex);
    _config.endpoints[path] = behaviour;
    // Restarts this path's window alone; the other endpoints keep their counts.
    _requestsSeen.erase(path);
}

// Requests read the clock while holding this lock, so a swap waits for the current one to finish.
// The clock must not call back into the locking methods, and it must not be empty, as calling an
// empty std::function throws.
void CloudService::setClock(Clock clock) {
    std::lock_guard<std::mutex> lock(_mutex);
    _clock = std::move(clock);
}

}  // namespace cloud_server
