/*
 * Turns an HTTP response into calls on a reply handler in three steps. ReplyInput::from copies
 * what matters out of the response, decideReply works out log lines, message, route and data
 * without touching the handler, and applyReplyDecision carries them out. A decision passes the
 * transport check first, then the envelope's own status, and the first failure ends it. Requests
 * whose tag is muted fail without a message, except where the service itself asks for an update or
 * reports maintenance.
 */
#include "frame/cloud/cloud_reply.h"

#include "app/global_constant.h"
#include "engine/base/log.h"
#include "engine/network/http_response.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/cloud_sender.h"
#include "frame/cloud/response_data.h"

namespace frame::cloud {
namespace {

ReplyMessage plain(const char* title, std::string text) {
    ReplyMessage message;
    message.title = title;
    message.text = std::move(text);
    return message;
}

// The title is filled in for completeness of the decision; applyReplyDecision hands only the text
// to the handler for this kind.
ReplyMessage backToMenu(std::string text) {
    ReplyMessage message;
    message.kind = ReplyMessage::Kind::BackToMenu;
    message.title = TITLE_INFORMATION;
    message.text = std::move(text);
    return message;
}

// At most LOGGED_BODY_LIMIT bytes, not ending inside a UTF-8 sequence.
std::string loggable(const std::string& body) {
    if (body.size() <= LOGGED_BODY_LIMIT) return body;
    // body[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut moves left, so if the limit falls on the third byte of a three-byte character, end steps
    // back by two and the whole character is left out.
    std::size_t end = LOGGED_BODY_LIMIT;
    while (end > 0 && (static_cast<unsigned char>(body[end]) & 0xc0) == 0x80) --end;
    return body.substr(0, end) + "...";
}

// A tag not listed here gives None: the reply still counts as a success, but its data is not
// copied and no handler method is called for it.
ReplyRoute routeFor(const std::string& tag) {
    if (tag == CHECK_DAILY_BONUS) return ReplyRoute::DailyBonus;
    if (tag == UPDATE_REMOTE_TOKEN) return ReplyRoute::UpdateRemoteToken;
    if (tag == GET_FB_FRIEND_SCORES) return ReplyRoute::FriendScores;
    if (tag == GET_FB_FRIEND_SCORES_FOR_LEVEL) return ReplyRoute::FriendScoresForLevel;
    return ReplyRoute::None;
}

// False when the transport failed; the decision then holds what to log and show.
bool passesTransport(const ReplyInput& reply, bool muted, ReplyDecision& decision) {
    // Always returns false so that callers can return it directly. `logWhenMuted` lets a failure
    // be logged for a muted request, while the message is dropped for muted requests in every
    // case.
    auto fail = [&](const char* logLine, const char* title, const char* text, bool logWhenMuted) {
        if (logWhenMuted || !muted) decision.logLines.emplace_back(logLine);
        if (!muted) decision.message = plain(title, text);
        return false;
    };
    if (!reply.transferred) {
        if (reply.code == -1)
            return fail(LOG_NO_CONNECTION, TITLE_NETWORK_ERROR, TEXT_LOST_CONNECTION, true);
        return fail(LOG_UNKNOWN_ERROR, TITLE_INFORMATION, TEXT_UNKNOWN_ERROR, false);
    }
    // Only 200 goes on to the body. Another code outside 400 to 599, such as 204 or 302, ends as
    // an unknown error, while a 404 for a muted request is logged without a message.
    if (reply.code == 200) return true;
    if (reply.code >= 400 && reply.code <= 499)
        return fail(LOG_CLIENT_ERROR, TITLE_INFORMATION, TEXT_SYSTEM_ERROR, true);
    if (reply.code >= 500 && reply.code <= 599)
        return fail(LOG_SERVER_ERROR, TITLE_INFORMATION, TEXT_SYSTEM_ERROR, true);
    return fail(LOG_UNKNOWN_ERROR, TITLE_INFORMATION, TEXT_UNKNOWN_ERROR, false);
}

}  // namespace

ReplyInput ReplyInput::from(const engine::HttpResponse* response) {
    ReplyInput input;
    if (!response) return input;
    input.hasResponse = true;
    input.code = response->getResponseCode();
    // A response code of -1 stands for a transfer that did not complete; passesTransport tests for
    // it before looking at any HTTP status.
    input.transferred = input.code != -1;
    input.body = response->getResponseDataString();
    if (const engine::HttpRequest* request = response->getHttpRequest()) {
        input.tag = request->getTag();
        // A request of another class gives null here and so counts as not having opened the
        // indicator.
        auto* cloud = dynamic_cast<const CloudHttpRequest*>(request);
        input.openedLoadingIndicator = cloud && cloud->openedLoadingIndicator();
    }
    return input;
}

ReplyDecision decideReply(const ReplyInput& reply) {
    ReplyDecision decision;
    if (!reply.hasResponse) {
        // Nothing says which request this was, so its indicator is left to the box.
        decision.logLines.emplace_back(LOG_UNKNOWN_ERROR);
        decision.message = plain(TITLE_INFORMATION, TEXT_UNKNOWN_ERROR);
        return decision;
    }
    // Set before the checks below, so that every later return, failed or not, still closes an
    // indicator this request opened.
    decision.closeLoadingIndicator = reply.openedLoadingIndicator;
    const bool muted = GlobalConstant::checkIsMuteApi(reply.tag.c_str());
    if (!passesTransport(reply, muted, decision)) return decision;

    decision.logLines.push_back("response data : " + loggable(reply.body));
    ResponseData envelope;
    // A body that does not parse and one that parses without a status are treated alike, since
    // nothing after this can be judged without the status.
    if (!CJsonSerializer::Deserialize(&envelope, reply.body) || !envelope.hasStatus()) {
        if (!muted) decision.message = plain(TITLE_INFORMATION, TEXT_SYSTEM_ERROR);
        return decision;
    }
    // The service's own instructions are shown whatever the request was.
    if (envelope.isNeedForceUpdate()) {
        ReplyMessage update;
        update.kind = ReplyMessage::Kind::ForceUpdate;
        update.link = envelope.getForceUpdateAppLink();
        decision.message = std::move(update);
        return decision;
    }
    if (envelope.isMaintainance()) {
        decision.message = plain(TITLE_INFORMATION, envelope.getMaintainanceMessage());
        return decision;
    }
    // Muting plays no part in a success: a muted request with a known tag is still routed with its
    // data.
    if (envelope.isSuccess()) {
        decision.route = routeFor(reply.tag);
        if (decision.route != ReplyRoute::None) decision.data = envelope.getDataContent();
        return decision;
    }
    if (muted) return decision;
    // Code 1 shows the service's text and returns to the menu, code 2 shows it and stays. Any
    // other code, say 7, returns to the menu with the fixed text, and the service's own text is
    // not shown.
    switch (envelope.getErrorCode()) {
        case 1:
            decision.message = backToMenu(envelope.getDisplayErrorMessage());
            break;
        case 2:
            decision.message = plain(TITLE_INFORMATION, envelope.getDisplayErrorMessage());
            break;
        default:
            decision.message = backToMenu(TEXT_UNKNOWN_ERROR);
            break;
    }
    return decision;
}

void applyReplyDecision(const ReplyDecision& decision, CloudReplyHandler& handler) {
    // The line goes in as an argument, not as the format, because it can hold a reply body with
    // percent signs.
    for (const std::string& line : decision.logLines) engine::log("%s", line.c_str());
    // The indicator is closed before any message is shown or result delivered.
    if (decision.closeLoadingIndicator) handler.closeLoadingIndicator();
    if (decision.message) {
        const ReplyMessage& message = *decision.message;
        switch (message.kind) {
            case ReplyMessage::Kind::Plain:
                handler.showCloudMessage(message.title.c_str(), message.text.c_str());
                break;
            case ReplyMessage::Kind::BackToMenu:
                handler.showSystemErrorAndBackToMenu(message.text.c_str());
                break;
            case ReplyMessage::Kind::ForceUpdate:
                handler.showForceUpdateMessage(message.text.c_str(), message.link.c_str());
                break;
        }
    }
    // Runs after the message switch, though decideReply sets a route only on success, where it
    // leaves no message.
    switch (decision.route) {
        case ReplyRoute::None:
            break;
        case ReplyRoute::DailyBonus:
            handler.onSuccessGetDailyBonus(decision.data);
            break;
        case ReplyRoute::UpdateRemoteToken:
            handler.onSuccessUpdateRemoteToken();
            break;
        case ReplyRoute::FriendScores:
            handler.onSuccessGetFacebookFriendScores(decision.data.c_str());
            break;
        case ReplyRoute::FriendScoresForLevel:
            handler.onReceivedFriendScoresForLevel(decision.data.c_str());
            break;
    }
}

void handleCloudReply(const engine::HttpResponse* response, CloudReplyHandler& handler) {
    applyReplyDecision(decideReply(ReplyInput::from(response)), handler);
}

}  // namespace frame::cloud
