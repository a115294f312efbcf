// libFuzzer target for cloud-function replies: the transport and envelope decision, then the
// routed data through its reader (daily bonus, friends' levels, friends' scores on a level).
// The first byte picks the request the reply answers and its HTTP status.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "frame/cloud/cloud_reply.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/cloud/friend_scores.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/fuzz/memory_purse.h"

namespace {

// The order has to match PATHS in the request fuzzer and the requests in writeCloudSeeds, because
// a seed's first byte is the index there.
const char* const TAGS[] = {frame::cloud::CHECK_DAILY_BONUS, frame::cloud::UPDATE_REMOTE_TOKEN,
                            frame::cloud::GET_FB_FRIEND_SCORES,
                            frame::cloud::GET_FB_FRIEND_SCORES_FOR_LEVEL,
                            frame::cloud::SEND_FRIEND_REQUESTS};
// Half the entries are 200, so half of the status picks get past the HTTP check to the envelope.
// The -1 marks a reply that was never transferred.
const int CODES[] = {200, 200, 200, 200, 404, 500, 302, -1};

class Directory : public frame::cloud::FriendLevelDirectory {
public:
    std::string getMyFacebookId() const override { return "fb-me"; }
    void updateCurrentLevelOfFriend(const char*, int, int) override {}
};

// Keeps the records public so that the target can read back what receiveFriendScoresForLevel
// stored.
class Cache : public frame::cloud::LevelScoreCache {
public:
    std::optional<std::string> getCachedLevelScore(const std::string& id, int level) override {
        auto found = records.find({id, level});
        return found == records.end() ? std::nullopt : std::optional(found->second);
    }
    void saveCachedLevelScore(const std::string& id, int level, const std::string& json) override {
        records[{id, level}] = json;
    }
    std::map<std::pair<std::string, int>, std::string> records;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick by, and data[0] would read past the input.
    if (size == 0) return 0;
    frame::cloud::ReplyInput reply;
    reply.hasResponse = true;
    reply.tag = TAGS[data[0] % std::size(TAGS)];
    // Byte 34 gives tag 34 % 5 = 4, the friend requests, and code 34 / 8 = 4, which is 404. The
    // seeds' bytes 0 to 4 all give 200.
    reply.code = CODES[(data[0] / 8) % std::size(CODES)];
    reply.transferred = reply.code != -1;
    // Bit 6 lies above the three bits that pick the status, so the indicator varies independently
    // of it.
    reply.openedLoadingIndicator = data[0] & 0x40;
    reply.body.assign(fuzz::asText(data + 1, size - 1));
    frame::cloud::ReplyDecision decision = frame::cloud::decideReply(reply);
    for (const std::string& line : decision.logLines)
        fuzz::check(line.size() <= frame::cloud::LOGGED_BODY_LIMIT + 512);
    switch (decision.route) {
        case frame::cloud::ReplyRoute::DailyBonus: {
            fuzz::MemoryPurse purse;
            purse.coins = 250000;
            frame::cloud::DailyBonusOutcome bonus = frame::cloud::creditDailyBonus(decision.data, purse);
            fuzz::check(bonus.reward >= 0);
            // The purse must change by exactly the reported reward, so a reply that credits
            // nothing has to report 0. The same saturating sum is used here, so a huge reward
            // compares without overflow.
            fuzz::check(purse.coins == frame::cloud::addCoinsSaturating(250000, bonus.reward));
            break;
        }
        case frame::cloud::ReplyRoute::FriendScores: {
            Directory directory;
            frame::cloud::FriendLevelsOutcome outcome =
                frame::cloud::applyFriendLevels(decision.data.c_str(), directory, 100);
            // The 100 is the limit passed in above: a next page of 50 from 50 fits, one of 50 from
            // 60 does not.
            if (outcome.nextPage) fuzz::check(outcome.nextPage->start + outcome.nextPage->limit <= 100);
            break;
        }
        case frame::cloud::ReplyRoute::FriendScoresForLevel: {
            Cache cache;
            frame::cloud::receiveFriendScoresForLevel(decision.data.c_str(), cache);
            // Whatever was cached has to be readable again, or a later read from the cache would
            // fail.
            for (const auto& [key, json] : cache.records)
                fuzz::check(frame::cloud::FriendLevelScores::createFromJSON(json, 0).has_value());
            break;
        }
        default:
            break;
    }
    return 0;
}
