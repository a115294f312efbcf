/*
 * Turns the two kinds of friend reply into level updates, cached records and event payloads.
 * Friends' levels arrive page by page: applyFriendLevels writes one page to the directory and
 * returns the next page to ask for, if there is one. Scores for one level use the cache on both
 * sides of a request: planFriendScoresForLevel reads it before asking, and
 * receiveFriendScoresForLevel fills it from the reply. Both return payloads that
 * announceFriendScores can send. The directory and the cache belong to the caller, and sending
 * requests is left to it as well.
 */
#include "frame/cloud/friend_scores.h"

#include <algorithm>
#include <json/json.h>

#include "engine/base/clock.h"
#include "frame/events/common_function.h"
#include "frame/storage/json_access.h"

namespace frame::cloud {
namespace {

// A clock before 1970 reads as 0. Cast to unsigned, a negative time would become a huge number and
// make cached records look long expired.
std::uint64_t wallNow() {
    return static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, engine::Clocks::wall().nowSeconds()));
}

std::uint64_t getUInt64(const Json::Value& object, const char* name, std::uint64_t fallback) {
    const Json::Value* member = frame::json::find(object, name);
    // A negative number, a text or a null fails isUInt64 and gives the fallback, so asUInt64 never
    // has to convert an unsuitable value.
    return member && member->isUInt64() ? member->asUInt64() : fallback;
}

void appendEntries(const FriendLevelScores& record, std::vector<std::string>& out) {
    for (const FriendLevelScore& entry : record.scores)
        out.push_back(FriendLevelScores::scoreEntryJSON(entry, record.level));
}

}  // namespace

FriendLevelsOutcome applyFriendLevels(const char* data, FriendLevelDirectory& directory,
                                      int maxInstalledFriends) {
    using namespace frame::json;
    FriendLevelsOutcome outcome;
    Json::Value root;
    if (!data || !parse(data, root)) return outcome;
    const std::string facebookId = getString(root, "facebookId");
    const int start = getInt(root, "start", 0);
    const int limit = getInt(root, "limit", 0);
    const std::string me = directory.getMyFacebookId();
    // The directory's id is empty when nobody is logged in, so a reply without an id would match
    // it if empty ids were not refused first.
    if (facebookId.empty() || facebookId != me) return outcome;
    outcome.accepted = true;

    const Json::Value& friends = getArray(root, "listFriends");
    for (const Json::Value& entry : friends) {
        const std::string id = getString(entry, "facebookId");
        directory.updateCurrentLevelOfFriend(id.c_str(), getInt(entry, "level", 1),
                                             getInt(entry, "chapter", 1));
    }
    outcome.friends = static_cast<int>(friends.size());

    // The sum is made in 64 bits because a start near INT_MAX plus the page's count would overflow
    // an int. A negative start counts as 0.
    const std::int64_t next = static_cast<std::int64_t>(std::max(start, 0)) + outcome.friends;
    // A page shorter than its limit is the last one, and limit > 0 stops an empty reply with limit
    // 0 from passing as full. With a maximum of 120, a full page at start 50 and limit 50 gives
    // next 100 and a new limit of min(50, 20) = 20. When that page is full too, next is 120 and
    // the asking ends.
    if (limit > 0 && outcome.friends == limit && next < maxInstalledFriends) {
        FriendScoresPage page;
        page.facebookId = me;
        page.start = static_cast<int>(next);
        page.limit =
            static_cast<int>(std::min<std::int64_t>(outcome.friends, maxInstalledFriends - next));
        outcome.nextPage = std::move(page);
    }
    return outcome;
}

std::optional<FriendLevelScores> FriendLevelScores::createFromJSON(const std::string& text,
                                                                   std::uint64_t now) {
    Json::Value root;
    if (!frame::json::parse(text, root) || !root.isObject()) return std::nullopt;
    return fromValue(root, now);
}

FriendLevelScores FriendLevelScores::fromValue(const Json::Value& root, std::uint64_t now) {
    using namespace frame::json;
    FriendLevelScores record;
    record.facebookId = getString(root, "facebookId");
    record.level = getInt(root, "level", 0);
    for (const Json::Value& entry : getArray(root, "scores")) {
        if (!entry.isObject()) continue;
        FriendLevelScore score;
        score.facebookId = getString(entry, "facebookId");
        score.userName = getString(entry, "userName");
        score.score = getInt(entry, "score", 0);
        record.scores.push_back(std::move(score));
    }
    // A reply without a date is stamped with the time of receipt. toValue writes that stamp out,
    // so a record read back from the cache ages from then.
    record.createDate = getUInt64(root, "createDate", now);
    return record;
}

void FriendLevelScores::toValue(Json::Value& root) const {
    root["facebookId"] = facebookId;
    root["level"] = level;
    Json::Value list(Json::arrayValue);
    for (const FriendLevelScore& entry : scores) {
        Json::Value item(Json::objectValue);
        item["facebookId"] = entry.facebookId;
        item["userName"] = entry.userName;
        item["score"] = entry.score;
        list.append(std::move(item));
    }
    root["scores"] = std::move(list);
    root["createDate"] = Json::UInt64(createDate);
}

std::string FriendLevelScores::toJSONString() const {
    Json::Value root(Json::objectValue);
    toValue(root);
    return frame::json::toStyledText(root);
}

bool FriendLevelScores::isExpire(std::uint64_t now) const {
    // The first test keeps the unsigned subtraction from wrapping when the record is dated later
    // than now; such a record counts as fresh. One created at 1000 is fresh at 2799 and expired at
    // 2800.
    return now >= createDate && now - createDate >= static_cast<std::uint64_t>(EXPIRY_SECONDS);
}

std::string FriendLevelScores::scoreEntryJSON(const FriendLevelScore& entry, int level) {
    Json::Value root(Json::objectValue);
    root["facebookId"] = entry.facebookId;
    root["userName"] = entry.userName;
    root["score"] = entry.score;
    root["level"] = level;
    return frame::json::toStyledText(root);
}

FriendScoresForLevelPlan planFriendScoresForLevel(const std::string& myScoreJSON,
                                                  const std::string& facebookId, int level,
                                                  LevelScoreCache& cache) {
    FriendScoresForLevelPlan plan;
    if (!myScoreJSON.empty()) plan.announcements.push_back(myScoreJSON);
    const std::uint64_t now = wallNow();
    std::optional<FriendLevelScores> cached;
    if (std::optional<std::string> text = cache.getCachedLevelScore(facebookId, level))
        cached = FriendLevelScores::createFromJSON(*text, now);
    // An expired record is announced too, so the player has the old scores to look at while the
    // new request is under way.
    if (cached) appendEntries(*cached, plan.announcements);
    // Cached text that does not parse leaves cached empty and so leads to a request, just like a
    // missing record.
    plan.sendRequest = !cached || cached->isExpire(now);
    return plan;
}

std::vector<std::string> receiveFriendScoresForLevel(const char* data, LevelScoreCache& cache) {
    std::vector<std::string> payloads;
    // Must come before createFromJSON, whose std::string parameter cannot be built from a null
    // pointer.
    if (!data) return payloads;
    std::optional<FriendLevelScores> record = FriendLevelScores::createFromJSON(data, wallNow());
    if (!record) return payloads;
    // The key comes from the reply, not from the request, so planFriendScoresForLevel finds the
    // record later only under the id and level the service wrote in it.
    cache.saveCachedLevelScore(record->facebookId, record->level, record->toJSONString());
    appendEntries(*record, payloads);
    return payloads;
}

void announceFriendScores(const std::vector<std::string>& payloads) {
    for (const std::string& payload : payloads)
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_FRIEND_SCORES, payload.c_str());
}

}  // namespace frame::cloud
