#pragma once
// What a cloud-function reply means for the layer that asked: transport errors and their
// boxes, the envelope, forced updates and maintenance, and which handler gets the content.
// decideReply is pure; applyReplyDecision carries the decision out on a CloudReplyHandler.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpResponse;
}

namespace frame::cloud {

// Box texts.
inline constexpr const char* TITLE_INFORMATION = "Information";
inline constexpr const char* TITLE_NETWORK_ERROR = "Network Error";
inline constexpr const char* TEXT_UNKNOWN_ERROR = "Unknown Error";
inline constexpr const char* TEXT_SYSTEM_ERROR = "System Error";
inline constexpr const char* TEXT_LOST_CONNECTION =
    "Lost Connection, please check your network and try again later.";

// Log lines of the transport check.
inline constexpr const char* LOG_UNKNOWN_ERROR = "unknown error";
inline constexpr const char* LOG_CLIENT_ERROR =
    "4xx: Client Error – yêu cầu sai cú pháp hoặc không thỏa đáng";
inline constexpr const char* LOG_SERVER_ERROR = "5xx: Server Error – máy chủ gặp lỗi";
inline constexpr const char* LOG_NO_CONNECTION =
    "request timeout + turn off wi-fi + wrong server ip address, server turn off";
// At most this much of a reply body goes to the log.
inline constexpr std::size_t LOGGED_BODY_LIMIT = 256;

// What arrived, taken from the engine's response.
struct ReplyInput {
    bool hasResponse = false;  // false: the client handed over no response at all
    bool transferred = false;  // a reply with an HTTP status arrived
    int code = -1;             // its status; -1 when nothing arrived
    std::string tag;
    std::string body;
    bool openedLoadingIndicator = false;  // the request was sent with the indicator showing

    static ReplyInput from(const engine::HttpResponse* response);
};

enum class ReplyRoute {
    None,
    DailyBonus,            // onSuccessGetDailyBonus(data)
    UpdateRemoteToken,     // onSuccessUpdateRemoteToken()
    FriendScores,          // onSuccessGetFacebookFriendScores(data)
    FriendScoresForLevel,  // onReceivedFriendScoresForLevel(data)
};

struct ReplyMessage {
    enum class Kind {
        Plain,        // a box with no actions
        BackToMenu,   // "Information" box whose OK runs onOKSystemErrorAndBackToMenu
        ForceUpdate,  // showForceUpdateMessage(text, link)
    };
    Kind kind = Kind::Plain;
    std::string title;  // Plain only
    std::string text;   // empty for ForceUpdate: the base layer's own default text
    std::string link;   // ForceUpdate only
};

struct ReplyDecision {
    bool closeLoadingIndicator = false;
    std::vector<std::string> logLines;  // in order
    std::optional<ReplyMessage> message;
    ReplyRoute route = ReplyRoute::None;
    std::string data;  // the envelope's data text for the routed handler
};

ReplyDecision decideReply(const ReplyInput& reply);

// The layer's side. The handler names are the base layer's own.
class CloudReplyHandler {
public:
    virtual ~CloudReplyHandler() = default;

    virtual void onSuccessGetDailyBonus(std::string data) = 0;
    virtual void onSuccessUpdateRemoteToken() = 0;
    virtual void onSuccessGetFacebookFriendScores(const char* data) = 0;
    virtual void onReceivedFriendScoresForLevel(const char* data) = 0;

    virtual void closeLoadingIndicator() = 0;
    // A box titled `title` with the text and no actions (showPopUpMessage(title, text)).
    virtual void showCloudMessage(const char* title, const char* text) = 0;
    // "Information" / text, its OK running onOKSystemErrorAndBackToMenu.
    virtual void showSystemErrorAndBackToMenu(const char* text) = 0;
    virtual void showForceUpdateMessage(const char* text, const char* link) = 0;
};

// Logs the lines, then closes the indicator, shows the box and calls the handler, in that order.
void applyReplyDecision(const ReplyDecision& decision, CloudReplyHandler& handler);

// The whole of onHttpRequestCompleted: apply(decide(from(response))).
void handleCloudReply(const engine::HttpResponse* response, CloudReplyHandler& handler);

}  // namespace frame::cloud
