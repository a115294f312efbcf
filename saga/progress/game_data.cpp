/*
 * Holds the current player and passes reads and changes on to that player's records.
 * synchronizeGameData installs a player built from cloud text and the lives stored locally; until
 * then there is no player and changes are dropped. A lives change runs in a fixed order:
 * supportInfoFor checks for a player, the record applies its rule, saveSupportInfo stores it, and
 * only then do the notification and any event follow. Score results take another way, to the cloud
 * through ParseManager rather than to the local database.
 */
#include "saga/progress/game_data.h"

#include <algorithm>
#include <climits>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "frame/events/common_function.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "frame/storage/json_access.h"
#include "saga/progress/bz_sqlite_manager.h"

namespace Buzzaria {

GameData* GameData::getInstance() {
    static GameData* instance = new GameData();
    return instance;
}

// ---- Reads -------------------------------------------------------------------------------

int GameData::getCurrentLevel() const {
    return _user ? _user->getLevel() : 0;
}

int GameData::getCurrentChapter() const {
    return _user ? _user->getChapter() : 0;
}

int GameData::getTotalGems() const {
    return _user ? _user->getGameInfo()->getGold() : 0;
}

int GameData::getEnergy() const {
    // The lives record is used without a null test because synchronizeGameData gives a player one
    // before installing it.
    return _user ? _user->getSupportInfo()->getLive() : 0;
}

std::int64_t GameData::getTimeCountDown() const {
    return _user ? _user->getSupportInfo()->getLostLiveTime() : 0;
}

int GameData::getLevelScore(int level) const {
    return _user ? _user->getGameInfo()->getLevelScore(level) : 0;
}

int GameData::getLevelStar(int level) const {
    return _user ? _user->getGameInfo()->getLevelStar(level) : 0;
}

int GameData::getSumOfStars(int from, int to) const {
    if (!_user || from > to) return 0;
    // With 12 levels passed, a range of 0..20 is cut to 1..12, so a wide range costs no idle
    // turns.
    const int passed = static_cast<int>(_user->getGameInfo()->getStars().size());
    int sum = 0;
    // Levels outside 1..passed hold no stars.
    for (int level = std::max(from, 1); level <= std::min(to, passed); ++level)
        sum += getLevelStar(level);
    return sum;
}

bool GameData::isFullEnergy() const {
    return getEnergy() == BZSupportGameInfo::MAX_LIVES;
}

bool GameData::isOutOfEnergy() const {
    // Without a player getEnergy() is 0, so this is true and isFullEnergy() is false.
    return getEnergy() <= 0;
}

bool GameData::isBoosterUnlocked(int type) const {
    return _user && _user->getSupportInfo()->isBoosterUnlocked(type);
}

int GameData::getBoosterEnergy(int type) const {
    return _user ? _user->getSupportInfo()->getBoosterEnergy(type) : 0;
}

std::string GameData::getMyScoreInfoForLevel(int level) const {
    return _user ? _user->getMyScoreInfoForLevel(level) : std::string();
}

bool GameData::isMe(const std::string& facebookId) const {
    // An empty id must not match: otherwise a player without one would be taken for the owner of
    // an entry without an id.
    return _user && !_user->getFacebookId().empty() && facebookId == _user->getFacebookId();
}

// ---- Player record and results -----------------------------------------------------------

int GameData::updatePlayScore(int level, int score, int stars) {
    if (!_user) {
        engine::log("GameData::updatePlayScore no player; level %d not recorded", level);
        return 0;
    }
    const int answer = _user->updatePlayScore(level, score, stars);
    // Sent even when the result raised no stars. The text is made after the update, so it carries
    // the new level and chapter.
    ParseManager::getInstance()->mergeToGetHighestScoreForUser(
        _user->getPlayDataJSONString().c_str());
    FacebookAccountState::get()->setMyLevelAndChapter(_user->getLevel(), _user->getChapter());
    return answer;
}

void GameData::synchronizeGameData(const char* json) {
    Json::Value root;
    if (!json || !*json || !frame::json::parse(json, root) || !root.isObject()) {
        engine::log("GameData::synchronizeGameData the player record is not a JSON object; "
                    "nothing changes");
        return;
    }
    // Built aside and installed last, so the current player stays whole until the new one has its
    // lives record.
    auto user = std::make_unique<BZUser>();
    user->Deserialize(root);
    FacebookAccountState::get()->setMyLevelAndChapter(user->getLevel(), user->getChapter());
    std::unique_ptr<BZSupportGameInfo> lives =
        BZSQLiteManager::getInstance()->getSuportInfo(user->getUserId());
    if (!lives) lives = BZSupportGameInfo::createDefaultInfo();
    user->setSupportGameInfo(std::move(lives));
    _user = std::move(user);
}

void GameData::synchronizeGameData(const char* json, GAME_EVENT_ID id) {
    synchronizeGameData(json);
    // Goes out even when the text was refused and the old player remains, so it is no sign of
    // success.
    CommonFunction::SendBroadCastGameEvent(id, nullptr);
}

void GameData::synchronizeGoldInfo(int gold) {
    if (_user) _user->getGameInfo()->synchronizeGold(gold);
}

void GameData::usingGems(int amount) {
    if (_user) _user->getGameInfo()->usingGems(amount);
}

// ---- Lives and boosters ------------------------------------------------------------------

BZSupportGameInfo* GameData::supportInfoFor(const char* operation) const {
    if (_user) return _user->getSupportInfo();
    engine::log("GameData::%s no player; nothing changes", operation);
    return nullptr;
}

// Needs a player, which callers make sure of through supportInfoFor. After a failed write the
// change stays in memory, and the next save writes the whole record again.
void GameData::saveSupportInfo() {
    if (!BZSQLiteManager::getInstance()->updateSupportInfo(
            _user->getUserId(), _user->getSupportInfo()->toJSONString()))
        engine::log("GameData: the lives record was not stored");
}

void GameData::updateLocalNotification() {
    const BZSupportGameInfo* lives = _user->getSupportInfo();
    if (lives->isFullEnergy()) {
        NativeHelper::removeLocalNotification();
        return;
    }
    NativeHelper::scheduleLocalNotification(static_cast<int>(lives->getNextNotificationTime()));
}

void GameData::consumeAnEnergy() {
    BZSupportGameInfo* lives = supportInfoFor("consumeAnEnergy");
    if (!lives) return;
    lives->consumeAnEnergy(engine::Clocks::wall().nowSeconds());
    saveSupportInfo();
    // After losing a life the count is at most 4, so there is no full case to test for; the delay
    // runs from 900 to 4500 seconds.
    NativeHelper::scheduleLocalNotification(static_cast<int>(lives->getNextNotificationTime()));
}

void GameData::restoreAnEnergy() {
    BZSupportGameInfo* lives = supportInfoFor("restoreAnEnergy");
    if (!lives) return;
    lives->restoreAnEnergy();
    saveSupportInfo();
    updateLocalNotification();
    CommonFunction::SendBroadCastGameEvent(EVENT_REFILL_AN_ENERGY, nullptr);
}

void GameData::refillAnEnergy() {
    // One life is given per call without a look at the clock; the caller has to know that the due
    // time has passed.
    BZSupportGameInfo* lives = supportInfoFor("refillAnEnergy");
    if (!lives) return;
    lives->refillAnEnergy();
    saveSupportInfo();
    updateLocalNotification();
    CommonFunction::SendBroadCastGameEvent(EVENT_REFILL_AN_ENERGY, nullptr);
}

void GameData::refillFullEnergy() {
    BZSupportGameInfo* lives = supportInfoFor("refillFullEnergy");
    if (!lives) return;
    lives->refillFullEnergy();
    saveSupportInfo();
    CommonFunction::SendBroadCastGameEvent(EVENT_REFILL_AN_ENERGY, nullptr);
    NativeHelper::removeLocalNotification();
}

// Sends no EVENT_REFILL_AN_ENERGY, unlike restoreAnEnergy, though the record follows the same
// rule.
void GameData::addAnEnergyFromInbox() {
    BZSupportGameInfo* lives = supportInfoFor("addAnEnergyFromInbox");
    if (!lives) return;
    lives->addAnEnergyFromInbox();
    saveSupportInfo();
    updateLocalNotification();
}

void GameData::setBoosterUnlocked(int type) {
    BZSupportGameInfo* lives = supportInfoFor("setBoosterUnlocked");
    if (!lives) return;
    lives->setBoosterUnlocked(type);
    // Boosters do not affect the lives countdown, so no notification step follows. A type outside
    // 0..6 changes nothing, yet the record is still written.
    saveSupportInfo();
}

void GameData::setBoosterEnergy(int type, int energy) {
    BZSupportGameInfo* lives = supportInfoFor("setBoosterEnergy");
    if (!lives) return;
    lives->setBoosterEnergy(type, energy);
    saveSupportInfo();
}

}  // namespace Buzzaria
