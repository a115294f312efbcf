// The saga account's endpoints of CloudService: device login, the player record, merged play
// data, gold by request id, the online inbox, lives sent back, installed friends, push record.
#include <climits>
#include <string>
#include <vector>

#include "tools/cloud-server/cloud_service.h"
#include "tools/cloud-server/json_access.h"
#include "tools/cloud-server/request_fields.h"

namespace cloud_server {
namespace {

constexpr const char* kUnknownPlayer = "Unknown player";
// These two numbers go out unchanged as "messageType" through messageJson, so clients depend on
// them: giveFriendRequestMessages writes 1 and sendLifeBack writes 2.
constexpr int kAskForLife = 1;
constexpr int kLifeGiven = 2;

// Puts the separator before each part but the first, so {"a", "b"} with "," gives "a,b" and an
// empty list gives "". Empty parts keep their separators ({"a", "", "b"} gives "a,,b"), which
// matters because the callers compute checksums over the list exactly as it was sent.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

// Ints of 0..high from an array member; false (with the problem noted) otherwise.
bool readInts(const Json::Value& object, const char* name, int high, std::vector<int>& out,
              std::string& error) {
    const Json::Value* list = json::member(object, name);
    if (!list || !list->isArray()) {
        error = std::string("\"") + name + "\" must be an array";
        return false;
    }
    for (const Json::Value& entry : *list) {
        // One bad entry fails the whole list instead of being skipped, since skipping would shift
        // the later entries and pair scores with the wrong stars. Entries read before the bad one
        // stay in `out`, so a caller must not use the list after a false.
        std::optional<int> value = json::asInt(&entry);
        if (!value || *value < 0 || *value > high) {
            error = std::string("\"") + name + "\" must hold integers from 0 to " + std::to_string(high);
            return false;
        }
        out.push_back(*value);
    }
    return true;
}

// The play data of a level result: {"level", "chapter", "gameInfo": {"gold", "scores",
// "stars"}} with as many stars (0..3) as scores (0 or more). Its gold is checked, not taken.
bool parsePlayData(const std::string& text, PlayData& play, std::string& error) {
    Json::Value root;
    // The parser's own error text is overwritten, so broken JSON and JSON that is not an object
    // give the same message.
    if (!json::parse(text, root, error) || !root.isObject()) {
        error = "\"playData\" must be the text of a JSON object";
        return false;
    }
    std::optional<int> level = json::intMember(root, "level");
    std::optional<int> chapter = json::intMember(root, "chapter");
    const Json::Value* info = json::member(root, "gameInfo");
    // The level only has to be present and valid. What this function hands on in `play` is the
    // chapter and the two lists.
    if (!level || *level < 0 || !chapter || *chapter < 0) {
        error = "\"level\" and \"chapter\" must be integers of at least 0";
        return false;
    }
    if (!info || !info->isObject() || !json::intMember(*info, "gold")) {
        error = "\"gameInfo\" must be an object with an integer \"gold\"";
        return false;
    }
    // INT_MAX leaves scores with no limit but that of an int, while stars stop at 3. Scores are
    // read first, so when both lists are bad the error names "scores".
    if (!readInts(*info, "scores", INT_MAX, play.scores, error) ||
        !readInts(*info, "stars", 3, play.stars, error))
        return false;
    // Score and star of a stage are matched by position alone, and recordJson walks both lists
    // with one index. Scores [1200, 800] with stars [3] are therefore refused.
    if (play.scores.size() != play.stars.size()) {
        error = "\"scores\" and \"stars\" must be as long";
        return false;
    }
    play.chapter = *chapter;
    return true;
}

// Turns a stored record into the player JSON that getPlayer and mergePlayData both answer with, by
// way of playerReply.
Json::Value recordJson(const PlayerRecord& record) {
    Json::Value info(Json::objectValue);
    info["gold"] = record.gold;
    // Both lists start as typed arrays, so a player without results gets [] here and not null.
    info["scores"] = Json::Value(Json::arrayValue);
    info["stars"] = Json::Value(Json::arrayValue);
    // The loop is bounded by the scores but reads the stars too, so a record must hold at least as
    // many stars as scores.
    for (std::size_t i = 0; i < record.scores.size(); ++i) {
        info["scores"].append(record.scores[i]);
        info["stars"].append(record.stars[i]);
    }
    Json::Value friends(Json::objectValue);
    // Friends become the keys of an object, each with the value true: ids "f1" and "f2" give
    // {"f1": true, "f2": true}. An id that occurs twice ends up as one key.
    for (const std::string& id : record.friends) friends[id] = true;
    Json::Value root(Json::objectValue);
    root["userId"] = record.userId;
    root["facebookId"] = record.facebookId;
    root["facebookName"] = record.facebookName;
    root["level"] = record.level;
    root["chapter"] = record.chapter;
    root["gameInfo"] = info;
    root["listFriends"] = friends;
    return root;
}

Json::Value messageJson(const InboxMessage& message) {
    Json::Value root(Json::objectValue);
    root["requestId"] = message.requestId;
    root["senderId"] = message.senderId;
    root["senderName"] = message.senderName;
    root["receiverId"] = message.receiverId;
    root["messageType"] = message.messageType;
    return root;
}

}  // namespace

// Picks the handler by exact path. The last return has no test of its own, so any path not named
// above it lands in updatePushInfo: the caller must pass account paths only, and a new endpoint
// needs its line before that return.
Reply CloudService::handleAccount(const std::string& path, const Json::Value& request, bool dataAsString) {
    if (path == "/logInDevice") return logInDevice(request, dataAsString);
    if (path == "/getPlayer") return getPlayer(request, dataAsString);
    if (path == "/mergePlayData") return mergePlayData(request, dataAsString);
    if (path == "/consumeGold") return changeGold(request, GoldOperation::Consume, dataAsString);
    if (path == "/addGold") return changeGold(request, GoldOperation::Add, dataAsString);
    if (path == "/getInbox") return getInbox(request, dataAsString);
    if (path == "/acknowledgeInbox") return acknowledgeInbox(request, dataAsString);
    if (path == "/sendLifeBack") return sendLifeBack(request, dataAsString);
    if (path == "/updateInstalledFriends") return updateInstalledFriends(request, dataAsString);
    return updatePushInfo(request, dataAsString);
}

// Reads the record from storage at the time of the answer, so after a merge the client sees what
// was stored and not what it sent. A false from storage is a server error, while an empty record
// means that the id is unknown and gives a refusal.
Reply CloudService::playerReply(const std::string& userId, bool dataAsString) {
    std::optional<PlayerRecord> record;
    if (!_storage->accounts().player(userId, record)) return serverError();
    if (!record) return refused(kUnknownPlayer);
    return success(recordJson(*record), dataAsString);
}

Reply CloudService::logInDevice(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string uuid = fields.text("uuid", true);
    std::string given = fields.text("checksum");
    // The handlers read all their fields first and ask ok() once. A malformed request is thus
    // answered as a bad request before its checksum is looked at, and storage is reached only
    // after both tests.
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(uuid, given)) return refused(kInvalidChecksumMessage);
    std::string userId;
    bool created = false;
    if (!_storage->accounts().logInDevice(uuid, _clock(), userId, created)) return serverError();
    // The answer tells a new player from a returning one by "created", and gives the user id that
    // the other account requests are made with.
    Json::Value data(Json::objectValue);
    data["userId"] = userId;
    data["created"] = created;
    return success(data, dataAsString);
}

Reply CloudService::getPlayer(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(userId, given)) return refused(kInvalidChecksumMessage);
    return playerReply(userId, dataAsString);
}

Reply CloudService::mergePlayData(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string text = fields.text("playData");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    // The checksum covers the user id followed directly by the play data text as received: "u1"
    // and "{}" are checked as "u1{}". The text must not be parsed and written again before this,
    // as other spacing or key order would no longer match.
    if (!checksumMatches(userId + text, given)) return refused(kInvalidChecksumMessage);
    PlayData play;
    std::string error;
    if (!parsePlayData(text, play, error)) return badRequest(error);
    bool known = false;
    // Two results come back here: the return value says whether storage worked, and `known`
    // whether the player exists. They lead to different replies, so `known` is worth reading only
    // after a true.
    if (!_storage->accounts().mergePlayData(userId, play, known)) return serverError();
    if (!known) return refused(kUnknownPlayer);
    return playerReply(userId, dataAsString);
}

// Serves both /consumeGold and /addGold, which differ only in the operation given to storage. The
// amount is never negative, so the direction comes from the operation and not from a sign.
Reply CloudService::changeGold(const Json::Value& request, GoldOperation operation, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string requestId = fields.text("requestId", true);
    int amount = fields.integer("amount");
    std::string given = fields.text("checksum");
    // The sign is tested only if every field was read properly, because the amount means nothing
    // after a failed read. An amount of 0 passes.
    if (fields.ok() && amount < 0) fields.fail("amount", "must not be negative");
    if (!fields.ok()) return badRequest(fields.error());
    // The amount goes in as plain decimal text, with nothing between the parts: user "u1", request
    // "r9" and amount 50 are checked as "u1r950".
    if (!checksumMatches(userId + requestId + std::to_string(amount), given))
        return refused(kInvalidChecksumMessage);
    GoldOutcome outcome;
    if (!_storage->accounts().applyGold(userId, requestId, operation, amount, outcome)) return serverError();
    switch (outcome.kind) {
        case GoldOutcome::UnknownPlayer:
            return refused(kUnknownPlayer);
        case GoldOutcome::NotEnoughGold:
            return refused("Not enough gold");
        case GoldOutcome::OtherOperation:
            return refused("The request id was used for another operation");
        case GoldOutcome::Applied:
        // A repeated request id is answered as a success just like a first one, so a client that
        // lost the first reply can send the same request again. Only "repeated" tells the two
        // apart.
        case GoldOutcome::Repeated:
            break;
    }
    Json::Value data(Json::objectValue);
    data["requestId"] = requestId;
    data["gold"] = outcome.gold;
    data["repeated"] = outcome.kind == GoldOutcome::Repeated;
    return success(data, dataAsString);
}

Reply CloudService::getInbox(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(userId, given)) return refused(kInvalidChecksumMessage);
    // Messages are kept by Facebook id while the request names a user id, so the player record has
    // to be looked up first.
    std::optional<PlayerRecord> record;
    if (!_storage->accounts().player(userId, record)) return serverError();
    if (!record) return refused(kUnknownPlayer);
    std::vector<InboxMessage> messages;
    // A player without a Facebook account has no inbox.
    if (!record->facebookId.empty() && !_storage->accounts().inbox(record->facebookId, messages))
        return serverError();
    // The list starts as an array, so an empty inbox, or a player with no Facebook id, gets
    // "messages": [] in a successful reply.
    Json::Value list(Json::arrayValue);
    for (const InboxMessage& message : messages) list.append(messageJson(message));
    Json::Value data(Json::objectValue);
    data["messages"] = list;
    return success(data, dataAsString);
}

Reply CloudService::acknowledgeInbox(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::vector<std::string> ids = fields.texts("requestIds");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    // The ids are joined by commas after the user id: "u1" with "a" and "b" is checked as "u1a,b".
    if (!checksumMatches(userId + joined(ids, ","), given)) return refused(kInvalidChecksumMessage);
    std::optional<PlayerRecord> record;
    if (!_storage->accounts().player(userId, record)) return serverError();
    if (!record) return refused(kUnknownPlayer);
    int removed = 0;
    // The ids are passed together with the player's own Facebook id, which names the inbox they
    // belong to. Without a Facebook id storage is not called, and the reply is a success with 0
    // removed.
    if (!record->facebookId.empty() && !_storage->accounts().acknowledge(record->facebookId, ids, removed))
        return serverError();
    Json::Value data(Json::objectValue);
    data["removed"] = removed;
    return success(data, dataAsString);
}

// Puts one life message per named recipient into the inboxes, signed with the Facebook id and name
// from the sender's record.
Reply CloudService::sendLifeBack(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::vector<std::string> recipients = fields.texts("listRecipients");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(userId + joined(recipients, ","), given)) return refused(kInvalidChecksumMessage);
    std::optional<PlayerRecord> record;
    if (!_storage->accounts().player(userId, record)) return serverError();
    if (!record) return refused(kUnknownPlayer);
    std::int64_t gift = 0;
    // One gift number is drawn for the whole call and becomes part of each message id. An empty
    // list draws none, and neither does a request that was refused above.
    if (!recipients.empty() && !_storage->accounts().nextGiftNumber(userId, gift)) return serverError();
    std::vector<InboxMessage> messages;
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        // Empty recipients are dropped only now, because the checksum covered the list as sent.
        // The index still counts them: with user "u1", gift 5 and recipients "f1", "" and "f2",
        // the ids are "life-u1-5-0" and "life-u1-5-2".
        if (recipients[i].empty()) continue;
        messages.push_back({"life-" + userId + "-" + std::to_string(gift) + "-" + std::to_string(i),
                            record->facebookId, record->facebookName, recipients[i], kLifeGiven});
    }
    int added = 0;
    if (!_storage->accounts().addMessages(messages, _clock(), added)) return serverError();
    Json::Value data(Json::objectValue);
    // The count is the one storage reports as added, which need not equal the length of the list
    // sent; empty recipients, for one, never reach storage.
    data["sent"] = added;
    return success(data, dataAsString);
}

// Turns a friend request into one inbox message for each non-empty recipient. All of them carry
// the same request id, unlike the ids in sendLifeBack, so only the recipient tells them apart.
// False means that storage failed; if the name lookup fails, no message has been added yet.
bool CloudService::giveFriendRequestMessages(const FriendRequest& request) {
    std::string senderName;
    if (!_storage->accounts().nameOf(request.facebookId, senderName)) return false;
    std::vector<InboxMessage> messages;
    for (const std::string& recipient : request.recipients)
        if (!recipient.empty())
            messages.push_back({request.requestId, request.facebookId, senderName, recipient, kAskForLife});
    int added = 0;
    // The time is that of the request's arrival and not a new reading of the clock, so the
    // messages agree with the request they come from.
    return _storage->accounts().addMessages(messages, request.receivedAt, added);
}

Reply CloudService::updateInstalledFriends(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string facebookId = fields.text("facebookId");
    std::vector<std::string> friends = fields.texts("listFriends");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    // Friends are joined by "+" here, where the other lists use a comma: "u1", "f1" and friends
    // "f2" and "f3" are checked as "u1f1f2+f3". The Facebook id serves only this checksum; the
    // friends are saved under the user id.
    if (!checksumMatches(userId + facebookId + joined(friends, "+"), given))
        return refused(kInvalidChecksumMessage);
    std::optional<PlayerRecord> record;
    if (!_storage->accounts().player(userId, record)) return serverError();
    if (!record) return refused(kUnknownPlayer);
    std::vector<std::string> ids;
    // Empty ids are left out after the checksum, which needs them in place.
    for (const std::string& id : friends)
        if (!id.empty()) ids.push_back(id);
    int added = 0;
    if (!_storage->accounts().addInstalledFriends(userId, ids, added)) return serverError();
    Json::Value data(Json::objectValue);
    data["added"] = added;
    return success(data, dataAsString);
}

Reply CloudService::updatePushInfo(const Json::Value& request, bool dataAsString) {
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string pushInfo = fields.text("pushInfo");
    std::string given = fields.text("checksum");
    if (!fields.ok()) return badRequest(fields.error());
    if (!checksumMatches(userId + pushInfo, given)) return refused(kInvalidChecksumMessage);
    bool known = false;
    // The push record is passed on as the text received and is not parsed here, so its format is
    // up to the client.
    if (!_storage->accounts().savePushInfo(userId, pushInfo, known)) return serverError();
    if (!known) return refused(kUnknownPlayer);
    Json::Value data(Json::objectValue);
    data["updated"] = true;
    return success(data, dataAsString);
}

// Gets the raw body from the admin route and not a parsed request, so it does the parsing and the
// object test itself.
Reply CloudService::bindFacebook(const std::string& body) {
    Json::Value request;
    std::string error;
    if (!json::parse(body, request, error) || !request.isObject()) return badRequest("the body is not a JSON object");
    Fields fields(request);
    std::string userId = fields.text("userId", true);
    std::string facebookId = fields.text("facebookId", true);
    std::string facebookName = fields.text("facebookName");
    if (!fields.ok()) return badRequest(fields.error());
    // Taken only after the body has been checked, so a bad request never waits for the lock. The
    // caller must not hold _mutex already, since a std::mutex cannot be locked twice by one
    // thread.
    std::lock_guard<std::mutex> lock(_mutex);
    bool known = false;
    if (!_storage->accounts().bindFacebook(userId, facebookId, facebookName, known)) return serverError();
    if (!known) return refused(kUnknownPlayer);
    return success(Json::Value(Json::objectValue), false);
}

}  // namespace cloud_server
