// GameData: the inbox, the installed friends and logging out.
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "frame/events/common_function.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/parse_manager.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {
namespace {

// The parts "a" and "b" with "," give "a,b". An empty first part would get no separator after it;
// both callers skip empty ids, so this does not arise.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

bool GameData::isInInbox(const std::string& requestId) const {
    for (MessageInfo* message : _listInboxMessages)
        if (message->getRequestId() == requestId) return true;
    return false;
}

MessageInfo* GameData::addMessageInfo(const char* json) {
    MessageInfo* message = json ? MessageInfo::createFromJSON(json) : nullptr;
    if (!message) return nullptr;
    for (MessageInfo* held : _listInboxMessages)
        if (held->getRequestId() == message->getRequestId()) return held;
    _listInboxMessages.pushBack(message);
    // The answer is not used: a message that could not be stored still stays in the inbox until it
    // is deleted or the player logs out.
    BZSQLiteManager::getInstance()->saveMessageInfo(message);
    return message;
}

void GameData::deleteMessageInfo(MessageInfo* message) {
    if (!message) return;
    // The row goes first, while the inbox still holds the message: eraseObject may drop the last
    // reference to it.
    BZSQLiteManager::getInstance()->deleteMessageInfo(message);
    _listInboxMessages.eraseObject(message);
    CommonFunction::SendBroadCastGameEvent(EVENT_RELOAD_INBOX_MESSAGE, nullptr);
}

void GameData::acceptLife(MessageInfo* message) {
    if (!message) return;
    // The message may be freed by this call, so nothing after it may use the pointer.
    deleteMessageInfo(message);
    CommonFunction::SendBroadCastGameEvent(EVENT_ACCEPT_TO_RECEIVE_A_LIFE, "1");
}

void GameData::acceptAllMessage() {
    std::vector<std::string> requesters;
    int gifts = 0;
    std::vector<MessageInfo*> all;
    for (MessageInfo* message : _listInboxMessages) {
        // These plain pointers do not retain; the inbox keeps the messages alive, which is why it
        // is cleared only after deleteMessageInfos.
        all.push_back(message);
        // A request without a sender cannot be answered, but is still deleted with the rest. Two
        // requests from one sender put the id in the list twice.
        if (message->getMessageType() == MessageInfo::TYPE_NEED_ENERGY &&
            !message->getSenderId().empty())
            requesters.push_back(message->getSenderId());
        else if (message->getMessageType() == MessageInfo::TYPE_GAVE_ENERGY)
            ++gifts;
    }
    if (!requesters.empty())
        ParseManager::getInstance()->sendLifeBack(joined(requesters, ",").c_str());
    // One event carries the whole count: three gifts send "3", not three events.
    if (gifts > 0)
        CommonFunction::SendBroadCastGameEvent(EVENT_ACCEPT_TO_RECEIVE_A_LIFE,
                                               std::to_string(gifts).c_str());
    if (!all.empty() && !BZSQLiteManager::getInstance()->deleteMessageInfos(all))
        engine::log("GameData::acceptAllMessage the stored messages were not deleted");
    _listInboxMessages.clear();
    CommonFunction::SendBroadCastGameEvent(EVENT_RELOAD_INBOX_MESSAGE, nullptr);
}

void GameData::getLocalInboxContent() {
    // Without a Facebook id the loaded flag stays false, so a later call can still fetch the
    // messages.
    if (!_user || _user->getFacebookId().empty() || _isInboxLoaded) return;
    _isInboxLoaded = true;
    int added = 0;
    // The returned list lives until the loop ends, and pushBack retains each message before that.
    for (MessageInfo* message :
         BZSQLiteManager::getInstance()->getListOfflineMessage(_user->getFacebookId())) {
        if (isInInbox(message->getRequestId())) continue;
        _listInboxMessages.pushBack(message);
        ++added;
    }
    if (added > 0) CommonFunction::SendBroadCastGameEvent(EVENT_ADD_INBOX_MESSAGE, nullptr);
}

void GameData::checkForUpdateInstalledFriends() {
    if (!_user || _user->getFacebookId().empty()) return;
    std::vector<std::string> added;
    // addInstalledFriendToMap also records the id, so the next call reports only friends not seen
    // before.
    for (const std::string& id : FacebookAccountState::get()->getInstalledFriendIds())
        if (!id.empty() && _user->addInstalledFriendToMap(id)) added.push_back(id);
    if (added.empty()) return;
    ParseManager::getInstance()->updateNewInstalledFriends(_user->getFacebookId().c_str(),
                                                           joined(added, "+").c_str());
}

void GameData::logOut() {
    _user.reset();
    // Lets the next login load its stored messages; the rows themselves are left in the database.
    _isInboxLoaded = false;
    _listInboxMessages.clear();
}

}  // namespace Buzzaria
