/*
 * Wraps a friend's level-score record as a reference-counted object. Every way of filling it goes
 * through setRecord, so _scores matches the scores in _record. Reading and expiry checks take the
 * current wall-clock time.
 */
#include "saga/progress/bz_level_score.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "frame/storage/json_access.h"

namespace Buzzaria {
namespace {

std::uint64_t wallNow() {
    // A negative clock value becomes 0 first, as the unsigned cast would turn it into a huge time.
    return static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, engine::Clocks::wall().nowSeconds()));
}

}  // namespace

BZLevelScore* BZLevelScore::create(const frame::cloud::FriendLevelScores& record) {
    auto* score = new BZLevelScore();
    score->setRecord(record);
    // The result is autoreleased, so a caller who keeps it must retain it.
    score->autorelease();
    return score;
}

// Gives null for null text or text that yields no record.
BZLevelScore* BZLevelScore::createFromJSON(const char* text) {
    if (!text) return nullptr;
    std::optional<frame::cloud::FriendLevelScores> record =
        frame::cloud::FriendLevelScores::createFromJSON(text, wallNow());
    return record ? create(*record) : nullptr;
}

void BZLevelScore::Serialize(Json::Value& root) {
    _record.toValue(root);
}

void BZLevelScore::Deserialize(Json::Value& root) {
    setRecord(frame::cloud::FriendLevelScores::fromValue(root, wallNow()));
}

std::string BZLevelScore::toJSONString() const {
    return _record.toJSONString();
}

bool BZLevelScore::isExpire() const {
    return _record.isExpire(wallNow());
}

void BZLevelScore::setRecord(frame::cloud::FriendLevelScores record) {
    _record = std::move(record);
    _scores.clear();
    _scores.reserve(_record.scores.size());
    // Reads from _record because the parameter has been moved from.
    for (const frame::cloud::FriendLevelScore& entry : _record.scores) _scores.emplace_back(entry);
}

}  // namespace Buzzaria
