/*
 * Holds the installed cloud client and stands in for it when there is none. Callers go through
 * get(), and the virtual call then reaches the installed object or the shared default. The
 * default's requests log a path and return without calling the handler, so no caller may count on
 * an answer.
 */
#include "frame/events/cloud_requests.h"

#include "engine/base/log.h"

namespace {

// A local static is built on first use, so install() works even while other static objects are
// still being constructed.
std::unique_ptr<CloudRequests>& installed() {
    static std::unique_ptr<CloudRequests> requests;
    return requests;
}

// Only the path: request contents carry device ids and tokens.
void notSent(const char* path) {
    engine::log("CloudRequests: no cloud client installed; %s not sent", path);
}

}  // namespace

CloudRequests::~CloudRequests() = default;

void CloudRequests::install(std::unique_ptr<CloudRequests> requests) {
    // The assignment destroys the client installed before, so a pointer taken from get() must not
    // be kept across an install.
    installed() = std::move(requests);
}

CloudRequests* CloudRequests::get() {
    static CloudRequests none;
    CloudRequests* requests = installed().get();
    return requests ? requests : &none;
}

void CloudRequests::requestCheckDailyBonus(GameBaseLayer*, GameBaseLayer::HttpReplyHandler) {
    notSent("/checkDailyBonus");
}

void CloudRequests::requestUpdateToken(GameBaseLayer*, GameBaseLayer::HttpReplyHandler,
                                       const char*) {
    notSent("/updateRemoteToken");
}

void CloudRequests::requestGetFBFriendScores(GameBaseLayer*, GameBaseLayer::HttpReplyHandler,
                                             const char*, int, int) {
    notSent("/getFbFriendScores");
}

void CloudRequests::requestGetFriendScoresForLevel(GameBaseLayer*, GameBaseLayer::HttpReplyHandler,
                                                   const char*, int) {
    notSent("/getFbFriendScoresForLevel");
}

void CloudRequests::requestSendGameRequestInfo(GameBaseLayer*, GameBaseLayer::HttpReplyHandler,
                                               const char*, const char*,
                                               const std::vector<std::string>&) {
    notSent("/sendFriendRequests");
}

void CloudRequests::onHttpRequestCompleted(GameBaseLayer*, engine::HttpClient*,
                                           engine::HttpResponse*) {
    engine::log("CloudRequests: no cloud client installed; reply ignored");
}

// This handler and the two below do nothing, as the default sends no request whose content it
// could pass on.
void CloudRequests::onSuccessGetDailyBonus(GameBaseLayer*, const std::string&) {}

void CloudRequests::onSuccessGetFacebookFriendScores(GameBaseLayer*, const char*) {}

void CloudRequests::onReceivedFriendScoresForLevel(GameBaseLayer*, const char*) {}
