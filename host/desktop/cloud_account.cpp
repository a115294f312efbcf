/*
 * Carries out the game's account calls as a queue of asynchronous steps, each ending by calling
 * the `next` it was given. A step posts JSON through send, reads the reply and broadcasts the
 * result as a game event. Login sets _userId, on which the other steps here depend: without it
 * they skip their request or report failure. Play data goes first into _pending and is flushed
 * before a record is fetched. Gold operations carry a request id, so that a repeat can be
 * recognised. The queue, _userId and _pending are shared with the Facebook side.
 */
#include "host/desktop/cloud_account.h"

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/cloud_sender.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/storage/json_access.h"
#include "frame/ui/game_utils.h"
#include "host/desktop/kept_json_file.h"

namespace desktop {
namespace {

constexpr const char* LOG_IN = "/logInDevice";
constexpr const char* GET_PLAYER = "/getPlayer";
constexpr const char* MERGE_PLAY_DATA = "/mergePlayData";
constexpr const char* CONSUME_GOLD = "/consumeGold";
constexpr const char* ADD_GOLD = "/addGold";
constexpr const char* GET_INBOX = "/getInbox";
constexpr const char* ACKNOWLEDGE_INBOX = "/acknowledgeInbox";
constexpr const char* SEND_LIFE_BACK = "/sendLifeBack";
constexpr const char* UPDATE_INSTALLED_FRIENDS = "/updateInstalledFriends";
constexpr const char* UPDATE_PUSH_INFO = "/updatePushInfo";
// A refusal of play data that will never be taken.
constexpr const char* BAD_REQUEST = "Bad request";

// Empty parts are dropped, so "12,,34," gives "12" and "34"; null or empty text gives an empty
// list, which the callers take as nothing to send.
std::vector<std::string> split(const char* text, char separator) {
    std::vector<std::string> parts;
    if (!text) return parts;
    std::string part;
    for (const char* c = text;; ++c) {
        if (*c == separator || *c == '\0') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
            if (*c == '\0') break;
        } else {
            part += *c;
        }
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    // The separator goes before each part but the first: "12" and "34" with "," give "12,34".
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

Json::Value list(const std::vector<std::string>& texts) {
    Json::Value array(Json::arrayValue);
    for (const std::string& text : texts) array.append(text);
    return array;
}

const char* kindName(AccountReply::Kind kind) {
    switch (kind) {
        case AccountReply::Lost:
            return "no reply";
        case AccountReply::Failed:
            return "failed";
        case AccountReply::Refused:
            return "refused";
        case AccountReply::Success:
            return "done";
    }
    return "";
}

}  // namespace

// _pending is built from _options.folder, not from the parameter, which has been moved from by
// then. This needs _options to stay declared before _pending in the class.
CloudAccount::CloudAccount(Options options, Later later)
    : _options(std::move(options)), _later(std::move(later)), _pending(_options.folder) {}

CloudAccount::~CloudAccount() = default;

// ---- The queue -------------------------------------------------------------------------

void CloudAccount::enqueue(Step step) {
    _steps.push_back(std::move(step));
    // A running queue reaches the new step by itself when the steps before it have called next.
    if (_running) return;
    _running = true;
    // Never inside the call: the first step starts in a later frame.
    std::weak_ptr<bool> alive = _alive;
    // The task may run after the account has been destroyed; the weak pointer is tested before
    // `this` is touched.
    _later([this, alive] {
        if (alive.lock()) runNext();
    });
}

void CloudAccount::runNext() {
    if (_steps.empty()) {
        // Cleared only once the queue is empty, so that the next enqueue schedules a fresh start.
        _running = false;
        return;
    }
    // The step is taken out before it runs, because it may call next at once or enqueue more, and
    // both change _steps.
    Step step = std::move(_steps.front());
    _steps.pop_front();
    // Each step must call next exactly once on every path. Without it the queue stays busy for
    // good and later calls wait forever; a second call would start another step beside the one in
    // progress.
    step([this] { runNext(); });
}

void CloudAccount::send(const char* path, Json::Value members, const std::string& checksumText,
                        OnReply onReply) {
    // Without a server the reply is a default AccountReply, whose kind is Lost. It is delivered
    // inside this call, so callers must have their state ready before they call send.
    if (_address.empty()) {
        onReply(AccountReply{});
        return;
    }
    // The checksum joins the members here; callers build checksumText from values they also put
    // into members, and the order of the parts matters.
    members["checksum"] = GameUtils::getCheckSum(checksumText);
    frame::cloud::CloudRequest request;
    request.url = _address + path;
    request.header = frame::cloud::JSON_CONTENT_TYPE_HEADER;
    request.body = frame::json::toStyledText(members);
    request.tag = path;
    frame::cloud::SendOptions options;
    options.connectTimeout = _options.timeoutSeconds;
    options.timeout = _options.timeoutSeconds;
    std::weak_ptr<bool> alive = _alive;
    const std::string name = path;
    frame::cloud::sendCloudRequest(
        request, nullptr,
        [alive, name, onReply = std::move(onReply)](engine::HttpClient*,
                                                    engine::HttpResponse* response) {
            // This one test covers the reply callbacks passed to send: they capture `this` and run
            // only while the account exists.
            if (!alive.lock()) return;
            AccountReply reply = readAccountReply(response);
            engine::log("DesktopHost: cloud account %s: %s%s%s", name.c_str(), kindName(reply.kind),
                        reply.message.empty() ? "" : ": ", reply.message.c_str());
            onReply(reply);
        },
        options);
}

void CloudAccount::sendEvent(int id, std::optional<std::string> payload) {
    // An event without payload passes null, which differs from an empty string. The payload text
    // lives only until this call returns.
    CommonFunction::SendBroadCastGameEvent(id, payload ? payload->c_str() : nullptr);
}

void CloudAccount::sendEventLater(int id) {
    // The task captures just the id and sendEvent is static, so it needs no test that the account
    // still exists.
    _later([id] { sendEvent(id); });
}

// The id is the device id, a dash and four random words of eight hex digits, 32 digits in all. It
// is made once per gold operation and reused for the repeat; a new one would make the repeat look
// like a second operation.
std::string CloudAccount::newRequestId() const {
    std::random_device random;
    std::string id = _options.deviceId + "-";
    for (int i = 0; i < 4; ++i) {
        // Eight hex digits and the terminating zero.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        id += part;
    }
    return id;
}

// ---- Login and records -----------------------------------------------------------------

void CloudAccount::loginToParseCloud() {
    // The login step ends in one of two events: authenticated after the gold has been moved in, or
    // failed. The queue goes on only after that, so steps queued behind it already see the outcome
    // in _userId.
    enqueue([this](std::function<void()> next) {
        Json::Value members(Json::objectValue);
        members["uuid"] = _options.deviceId;
        send(LOG_IN, members, _options.deviceId, [this, next](const AccountReply& reply) {
            const std::string userId = frame::json::getString(reply.data, "userId");
            // A success envelope without a user id is a failed login too, since later requests
            // could not name the player.
            if (reply.kind != AccountReply::Success || userId.empty()) {
                sendEvent(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN);
                return next();
            }
            // Must be set before moveInGold, because sendGold puts _userId into its request and
            // checksum.
            _userId = userId;
            moveInGold([this, next](bool ok) {
                // The account is in step only with its gold moved in; the retry does it again.
                if (!ok) _userId.clear();
                sendEvent(ok ? EVENT_PARSE_CLOUD_AUTHENTICATED : EVENT_PARSE_CLOUD_FAIL_TO_LOGIN);
                next();
            });
        });
    });
}

void CloudAccount::logoutAndClearData() {
    engine::log("DesktopHost: cloud account logged out");
    // Takes effect at once, not through the queue: steps still waiting find no user id when they
    // run, and replies on their way test it again where they go on to another request. Stored play
    // data stays in _pending.
    _userId.clear();
}

// Calls done(true) when nothing is left to move and done(false) when the server gave no valid
// balance, which makes the login fail. The file is marked only after the server has confirmed.
void CloudAccount::moveInGold(Done done) {
    const std::string path = _options.folder + ACCOUNT_FILE;
    Json::Value account = readKeptJsonFile(path, ACCOUNT_FILE, Json::objectValue);
    if (frame::json::getBool(account, "goldMovedIn", false)) return done(true);
    // The starting gold stands in when the file has no gold. A negative amount counts as 0: -5
    // moves nothing, and no request is sent.
    const int gold = std::max(0, frame::json::getInt(account, "gold", _options.startingGold));
    if (gold == 0) return done(true);
    // The request id is fixed per device, not random, so that another attempt after a lost reply
    // or an unwritten file is seen as the same operation.
    sendGold(ADD_GOLD, "move-in-" + _options.deviceId, gold, true,
             [this, path, gold, done](std::optional<int> balance) {
                 if (!balance) return done(false);
                 Json::Value moved(Json::objectValue);
                 moved["gold"] = gold;
                 moved["goldMovedIn"] = true;
                 // Not written: the next login moves it again, which the server answers as a
                 // repeat.
                 writeKeptJsonFile(path, ACCOUNT_FILE, moved);
                 engine::log("DesktopHost: %d gold of %s moved into the cloud account", gold,
                             ACCOUNT_FILE);
                 done(true);
             });
}

void CloudAccount::synchronizeGameInfo() {
    enqueue([this](std::function<void()> next) {
        // A pending Facebook binding comes first, because a conflict must be put to the player
        // before any record is loaded. In that case the question is the only event of this step.
        linkFacebookIfAsked([this, next](bool fetch) {
            if (!fetch) return next();
            fetchRecord(EVENT_PARSE_GET_GAME_INFO_SUCCESS, EVENT_PARSE_CLOUD_FAIL_TO_LOGIN, next);
        });
    });
}

void CloudAccount::synchronizeGameInfoIfNeed() {
    enqueue([this](std::function<void()> next) {
        linkFacebookIfAsked([this, next](bool fetch) {
            if (!fetch) return next();
            // Without a fail event a failure here is silent, and the queue simply goes on.
            fetchRecord(EVENT_PARSE_SYNCHRONIZED_GAME_INFO, std::nullopt, next);
        });
    });
}

// Flushes the stored play data, then asks for the record. Without a login, with play data still
// unmerged or without a success reply it sends failEvent, if there is one, and goes on with next.
void CloudAccount::fetchRecord(int successEvent, std::optional<int> failEvent,
                               std::function<void()> next) {
    auto fail = [failEvent, next] {
        if (failEvent) sendEvent(*failEvent);
        next();
    };
    if (_userId.empty()) return fail();
    flushMerges([this, successEvent, fail, next](bool merged) {
        // A log-out may have come while the merges were on their way, so the id is tested again.
        if (!merged || _userId.empty()) return fail();
        Json::Value members(Json::objectValue);
        members["userId"] = _userId;
        send(GET_PLAYER, members, _userId, [successEvent, fail, next](const AccountReply& reply) {
            if (reply.kind != AccountReply::Success) return fail();
            // As it came: the game's own checks decide what a record is.
            sendEvent(successEvent, dataText(reply.data));
            next();
        });
    });
}

void CloudAccount::mergeToGetHighestScoreForUser(const char* json) {
    if (!json) {
        engine::log("DesktopHost: mergeToGetHighestScoreForUser without play data");
        return;
    }
    // Stored at the call, not in the step, so the data is held even when the step finds no login
    // or the server does not answer.
    if (!_pending.add(json))
        engine::log("DesktopHost: the play data is kept in memory until it can be written");
    enqueue([this](std::function<void()> next) {
        if (_userId.empty()) return next();  // sent after the next login, before any record
        flushMerges([next](bool) { next(); });
    });
}

// Sends the oldest stored entry and calls itself again after each one settled, until none is left.
// With three entries and a lost reply to the second, the first is gone, two stay for a later
// flush, and done gets false.
void CloudAccount::flushMerges(Done done) {
    if (_pending.empty()) return done(true);
    Json::Value members(Json::objectValue);
    members["userId"] = _userId;
    members["playData"] = _pending.first();
    send(MERGE_PLAY_DATA, members, _userId + _pending.first(),
         [this, done](const AccountReply& reply) {
             // rfind from position 0 tests for a prefix: "Bad request: no level" matches, "A Bad
             // request" does not. Such an entry is dropped, or it would hold up everything behind
             // it and every record fetch. Other refusals keep the entry.
             const bool neverTaken =
                 reply.kind == AccountReply::Refused && reply.message.rfind(BAD_REQUEST, 0) == 0;
             if (reply.kind != AccountReply::Success && !neverTaken) return done(false);
             if (neverTaken)
                 engine::log("DesktopHost: the cloud account refuses play data (%s); it is dropped",
                             reply.message.c_str());
             // Removed only once the server has settled it; until then a failure leaves it stored.
             _pending.removeFirst();
             flushMerges(done);
         });
}

// ---- Gold ------------------------------------------------------------------------------

void CloudAccount::consumeGem(int amount) {
    changeGold(CONSUME_GOLD, amount, EVENT_CONSUME_GEM_SUCCESSED, EVENT_CONSUME_GEM_FAILED);
}

void CloudAccount::purchaseSuccess(int amount) {
    if (!_options.goldPurchasesSucceed) {
        // Sent in a later frame, so that the caller never gets the answer inside its own call, as
        // with the queued path.
        sendEventLater(EVENT_PURCHASE_FAILED);
        return;
    }
    changeGold(ADD_GOLD, amount, EVENT_PURCHASE_SUCCEED, EVENT_PURCHASE_FAILED);
}

void CloudAccount::changeGold(const char* path, int amount, int successEvent, int failEvent) {
    // Made at the call and captured, so both tries of this operation carry the same id.
    const std::string requestId = newRequestId();
    enqueue([this, path, amount, successEvent, failEvent, requestId](std::function<void()> next) {
        // A negative amount would turn spending into earning or the reverse; it fails without a
        // request. Zero is sent like any other amount.
        if (_userId.empty() || amount < 0) {
            sendEvent(failEvent);
            return next();
        }
        sendGold(path, requestId, amount, true,
                 [successEvent, failEvent, next](std::optional<int> balance) {
                     if (balance) {
                         // The payload is the new balance in decimal, not the amount changed.
                         sendEvent(successEvent, std::to_string(*balance));
                     } else {
                         sendEvent(failEvent);
                     }
                     next();
                 });
    });
}

void CloudAccount::sendGold(const char* path, const std::string& requestId, int amount,
                            bool mayRetry, std::function<void(std::optional<int>)> done) {
    Json::Value members(Json::objectValue);
    members["userId"] = _userId;
    members["requestId"] = requestId;
    members["amount"] = amount;
    send(
        path, members, _userId + requestId + std::to_string(amount),
        [this, path, requestId, amount, mayRetry, done](const AccountReply& reply) {
            // Only a lost reply leaves open whether the gold changed, so only that is repeated;
            // Failed and Refused are answers. The repeat passes false for mayRetry, which limits
            // an operation to two requests, and a log-out in between stops it.
            if (reply.kind == AccountReply::Lost && mayRetry && !_userId.empty()) {
                // Applied or not, the server answers the same id once more at most once.
                engine::log("DesktopHost: cloud account %s: asked again", path);
                return sendGold(path, requestId, amount, false, done);
            }
            const Json::Value* gold = frame::json::find(reply.data, "gold");
            // A success without a whole, non-negative balance is reported as failure, as there is
            // no balance to hand on.
            if (reply.kind != AccountReply::Success || !gold || !gold->isInt() || gold->asInt() < 0)
                return done(std::nullopt);
            done(gold->asInt());
        });
}

// ---- Inbox, friends, push record -------------------------------------------------------

void CloudAccount::getOnlineInbox() {
    enqueue([this](std::function<void()> next) {
        if (_userId.empty()) return next();
        Json::Value members(Json::objectValue);
        members["userId"] = _userId;
        send(GET_INBOX, members, _userId, [this, next](const AccountReply& reply) {
            const Json::Value& messages = frame::json::getArray(reply.data, "messages");
            if (reply.kind != AccountReply::Success || !messages.isArray()) return next();
            std::vector<std::string> ids;
            // Each message is broadcast before the acknowledgement is sent, so a broken connection
            // causes a repeat and not a loss. Entries that are not objects are skipped and not
            // acknowledged.
            for (const Json::Value& message : messages) {
                if (!message.isObject()) continue;
                sendEvent(EVENT_ADD_INBOX_MESSAGE, dataText(message));
                ids.push_back(frame::json::getString(message, "requestId"));
            }
            // Handlers of the events above may have logged out, and an empty inbox needs no
            // acknowledgement.
            if (ids.empty() || _userId.empty()) return next();
            Json::Value done(Json::objectValue);
            done["userId"] = _userId;
            done["requestIds"] = list(ids);
            // Unacknowledged messages come again; the inbox keeps one per request id.
            send(ACKNOWLEDGE_INBOX, done, _userId + joined(ids, ","),
                 [next](const AccountReply&) { next(); });
        });
    });
}

void CloudAccount::sendLifeBack(const char* senderIds) {
    // Split at the call, because the step runs in a later frame when the caller's text may be
    // gone.
    const std::vector<std::string> ids = split(senderIds, ',');
    enqueue([this, ids](std::function<void()> next) {
        if (_userId.empty() || ids.empty()) return next();
        Json::Value members(Json::objectValue);
        members["userId"] = _userId;
        members["listRecipients"] = list(ids);
        send(SEND_LIFE_BACK, members, _userId + joined(ids, ","),
             [next](const AccountReply&) { next(); });
    });
}

void CloudAccount::updateNewInstalledFriends(const char* myFacebookId, const char* friendIds) {
    const std::string me = myFacebookId ? myFacebookId : "";
    // Friend ids are separated by '+', unlike the commas of sendLifeBack; the checksum text joins
    // them with '+' again.
    const std::vector<std::string> ids = split(friendIds, '+');
    enqueue([this, me, ids](std::function<void()> next) {
        if (_userId.empty() || ids.empty()) return next();
        Json::Value members(Json::objectValue);
        members["userId"] = _userId;
        members["facebookId"] = me;
        members["listFriends"] = list(ids);
        send(UPDATE_INSTALLED_FRIENDS, members, _userId + me + joined(ids, "+"),
             [next](const AccountReply&) { next(); });
    });
}

void CloudAccount::updatePushInfoForUser(const char* json) {
    // Copied for the later step; null becomes an empty text, for which no request is sent.
    const std::string pushInfo = json ? json : "";
    enqueue([this, pushInfo](std::function<void()> next) {
        if (_userId.empty() || pushInfo.empty()) return next();
        Json::Value members(Json::objectValue);
        members["userId"] = _userId;
        members["pushInfo"] = pushInfo;
        send(UPDATE_PUSH_INFO, members, _userId + pushInfo,
             [next](const AccountReply&) { next(); });
    });
}

}  // namespace desktop
