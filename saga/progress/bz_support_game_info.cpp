/*
 * Keeps a count of lives, the time the next one is due and seven booster entries, and turns them
 * to and from JSON text. Both createFromJSON overloads and Deserialize end in deserializeAt, which
 * repairs what it reads, so a loaded record keeps the same limits as one changed by the life
 * rules. Those rules tie two fields together: the due time is 0 at full lives and set below them.
 * Nothing here saves the record; the caller stores toJSONString() after a change.
 */
#include "saga/progress/bz_support_game_info.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "frame/storage/json_access.h"

namespace Buzzaria {
namespace {

bool isSupportIndex(int type) {
    return type >= 0 && type < BZSupportGameInfo::SUPPORT_COUNT;
}

}  // namespace

BZSupportGameInfo::BZSupportGameInfo() {
    // The array has no initializer of its own, so without this its entries would hold
    // indeterminate values.
    _listSupport.fill(LOCKED);
}

std::unique_ptr<BZSupportGameInfo> BZSupportGameInfo::createDefaultInfo() {
    return std::make_unique<BZSupportGameInfo>();
}

std::unique_ptr<BZSupportGameInfo> BZSupportGameInfo::createFromJSON(const std::string& text,
                                                                     std::int64_t now) {
    Json::Value root;
    if (!frame::json::parse(text, root) || !root.isObject()) return nullptr;
    auto info = std::make_unique<BZSupportGameInfo>();
    info->deserializeAt(root, now);
    return info;
}

std::unique_ptr<BZSupportGameInfo> BZSupportGameInfo::createFromJSON(const std::string& text) {
    return createFromJSON(text, engine::Clocks::wall().nowSeconds());
}

void BZSupportGameInfo::Serialize(Json::Value&) {}

void BZSupportGameInfo::Deserialize(Json::Value& root) {
    deserializeAt(root, engine::Clocks::wall().nowSeconds());
}

void BZSupportGameInfo::deserializeAt(const Json::Value& root, std::int64_t now) {
    using namespace frame::json;
    _live = std::clamp(getInt(root, "live", MAX_LIVES), 0, MAX_LIVES);
    // Written as unsigned 64-bit; a negative or out-of-range time counts as none.
    _lostLiveTime = std::max<std::int64_t>(0, getInt64(root, "lostLiveTime", 0));
    _listSupport.fill(LOCKED);
    const Json::Value& list = getArray(root, "listSupport");
    for (Json::ArrayIndex i = 0; i < list.size() && i < SUPPORT_COUNT; ++i) {
        const Json::Value& entry = list[i];
        // Text or an object would make asInt() fail, so such an entry is left at the -1 filled in
        // above; -7 is raised to -1 too.
        if (entry.isInt()) _listSupport[i] = std::max(LOCKED, entry.asInt());
    }
    if (_live >= MAX_LIVES)
        _lostLiveTime = 0;
    else if (_lostLiveTime == 0)
        _lostLiveTime = now + LIFE_SECONDS;
    limitLostLiveTime(now);
}

bool BZSupportGameInfo::limitLostLiveTime(std::int64_t now) {
    // The rules never set the next life further off than now + 900.
    if (isFullEnergy() || _lostLiveTime <= now + LIFE_SECONDS) return false;
    // With now = 10000, a due time of 12000 becomes 10900.
    _lostLiveTime = now + LIFE_SECONDS;
    return true;
}

std::string BZSupportGameInfo::toJSONString() const {
    Json::Value root(Json::objectValue);
    root["live"] = _live;
    root["lostLiveTime"] = Json::UInt64(static_cast<std::uint64_t>(_lostLiveTime));
    Json::Value list(Json::arrayValue);
    for (int entry : _listSupport) list.append(entry);
    root["listSupport"] = std::move(list);
    return frame::json::toStyledText(root);
}

void BZSupportGameInfo::consumeAnEnergy(std::int64_t now) {
    _live = std::clamp(_live - 1, 0, MAX_LIVES);
    // A countdown already running is kept: with 4 lives and a life due at 1900, a loss at 1300
    // gives 3 lives and the next still due at 1900.
    if (_lostLiveTime == 0) _lostLiveTime = now + LIFE_SECONDS;
}

void BZSupportGameInfo::restoreAnEnergy() {
    _live = std::clamp(_live + 1, 0, MAX_LIVES);
    if (_live == MAX_LIVES) _lostLiveTime = 0;
}

void BZSupportGameInfo::addAnEnergyFromInbox() {
    restoreAnEnergy();
}

// Below 5 lives the new due time counts from the old one, not from the clock, so a late call loses
// nothing: due at 1900 and called at 3000, the next life is due at 2800 and can be given at once.
void BZSupportGameInfo::refillAnEnergy() {
    _live = std::clamp(_live + 1, 0, MAX_LIVES);
    if (_live == MAX_LIVES)
        _lostLiveTime = 0;
    else
        _lostLiveTime += LIFE_SECONDS;
}

void BZSupportGameInfo::refillFullEnergy() {
    _live = MAX_LIVES;
    _lostLiveTime = 0;
}

std::int64_t BZSupportGameInfo::getNextNotificationTime() const {
    return LIFE_SECONDS * (MAX_LIVES - _live);
}

bool BZSupportGameInfo::isBoosterUnlocked(int type) const {
    return isSupportIndex(type) && _listSupport[type] >= 0;
}

int BZSupportGameInfo::getBoosterEnergy(int type) const {
    return isSupportIndex(type) && _listSupport[type] >= 1 ? _listSupport[type] : 0;
}

void BZSupportGameInfo::setBoosterUnlocked(int type) {
    if (isSupportIndex(type) && _listSupport[type] < 0) _listSupport[type] = 0;
}

void BZSupportGameInfo::setBoosterEnergy(int type, int energy) {
    // Giving 0 or more to a locked booster also unlocks it; a negative energy locks it.
    if (isSupportIndex(type)) _listSupport[type] = std::max(LOCKED, energy);
}

}  // namespace Buzzaria
