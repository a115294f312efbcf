#pragma once
// Where the base layer's cloud-function requests and their replies go. The cloud client (request
// bodies and checksums, the reply checks and error boxes, routing by tag, the reply handlers)
// installs itself here. Until it does, this default sends nothing: each request logs its path
// only, and replies never come.
#include <memory>
#include <string>
#include <vector>

#include "frame/events/game_base_layer.h"

class CloudRequests {
public:
    virtual ~CloudRequests();

    // Installs the process-wide client; null brings back the default. Main thread.
    static void install(std::unique_ptr<CloudRequests> requests);
    // The installed client, or the default; never null.
    static CloudRequests* get();

    // "/checkDailyBonus", "/updateRemoteToken", "/getFbFriendScores",
    // "/getFbFriendScoresForLevel" and "/sendFriendRequests"; each reply goes to
    // (target->*callback).
    virtual void requestCheckDailyBonus(GameBaseLayer* target,
                                        GameBaseLayer::HttpReplyHandler callback);
    virtual void requestUpdateToken(GameBaseLayer* target, GameBaseLayer::HttpReplyHandler callback,
                                    const char* token);
    virtual void requestGetFBFriendScores(GameBaseLayer* target,
                                          GameBaseLayer::HttpReplyHandler callback,
                                          const char* facebookId, int start, int limit);
    virtual void requestGetFriendScoresForLevel(GameBaseLayer* target,
                                                GameBaseLayer::HttpReplyHandler callback,
                                                const char* facebookId, int level);
    virtual void requestSendGameRequestInfo(GameBaseLayer* target,
                                            GameBaseLayer::HttpReplyHandler callback,
                                            const char* facebookId, const char* requestId,
                                            const std::vector<std::string>& recipients);

    // A reply reached `layer`'s onHttpRequestCompleted.
    virtual void onHttpRequestCompleted(GameBaseLayer* layer, engine::HttpClient* client,
                                        engine::HttpResponse* response);
    // The content of a successful reply, handed on by `layer`'s handler of the same name.
    virtual void onSuccessGetDailyBonus(GameBaseLayer* layer, const std::string& data);
    virtual void onSuccessGetFacebookFriendScores(GameBaseLayer* layer, const char* data);
    virtual void onReceivedFriendScoresForLevel(GameBaseLayer* layer, const char* data);
};
