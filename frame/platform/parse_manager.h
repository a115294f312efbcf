#pragma once
// The saga's cloud account. It holds no state: every operation is a call to the host, which
// answers with the cloud-account game events.

namespace Buzzaria {

class ParseManager {
public:
    // Made on first use; lives until the process ends.
    static ParseManager* getInstance();

    // Answered by EVENT_PARSE_CLOUD_AUTHENTICATED or EVENT_PARSE_CLOUD_FAIL_TO_LOGIN.
    void loginToParseCloud();
    void logoutAndClearData();
    // Answered by EVENT_PARSE_GET_GAME_INFO_SUCCESS with the player record, or by
    // EVENT_ASK_LOAD_OTHER_PLAYER_DATA / EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK.
    void synchronizeGameInfo();
    // Answered by EVENT_PARSE_SYNCHRONIZED_GAME_INFO when the host judges a sync due.
    void synchronizeGameInfoIfNeed();
    // My Facebook id and the newly known installed friends' ids joined by "+".
    void updateNewInstalledFriends(const char* myFacebookId, const char* friendIds);
    // The player's play data (carries gold, which the cloud ignores).
    void mergeToGetHighestScoreForUser(const char* json);
    // Answered by one EVENT_ADD_INBOX_MESSAGE per message.
    void getOnlineInbox();
    // One sender id, or several joined by ",".
    void sendLifeBack(const char* senderIds);
    void updatePushInfoForUser(const char* json);
    // Answered by EVENT_CONSUME_GEM_SUCCESSED with the new balance, or EVENT_CONSUME_GEM_FAILED.
    void consumeGem(int amount);
    // Answered by EVENT_PURCHASE_SUCCEED with the new balance, or EVENT_PURCHASE_FAILED.
    void purchaseSuccess(int amount);

private:
    ParseManager() = default;
};

}  // namespace Buzzaria
