/*
 * Turns inbox messages into stored JSON text and back, and into the texts the player reads.
 * Reading goes from the parser through Deserialize to a check of the request id; writing goes
 * through Serialize to styled text. Each displayed text starts from the row that textsOf picks by
 * message type, so the title, content and action of one message belong together.
 */
#include "saga/social/message_info.h"

#include "engine/base/log.h"
#include "frame/storage/json_access.h"
#include "frame/ui/localized_string.h"

namespace Buzzaria {
namespace {

// Each key stands before the English text that is passed to localizedString with it.
struct MessageTexts {
    const char* titleKey;
    const char* title;
    const char* contentKey;
    const char* content;  // %s is the sender name
    const char* actionKey;
    const char* action;
};

constexpr MessageTexts NEED_ENERGY_TEXTS = {"STR_ENERGY_NEEDED", "Energy needed",
                                            "STR_MSG_NEED_ENERGY", "%s needs an Energy!",
                                            "STR_SEND", "Send"};
constexpr MessageTexts GAVE_ENERGY_TEXTS = {"STR_ENERGY_RECEIVED", "Energy received",
                                            "STR_MSG_JUST_GAVE_ENERGY",
                                            "%s just gave you an Energy!", "STR_ACCEPT", "Accept"};

// A new message type needs a row above and a case here; without them its title, content and action
// are empty strings.
const MessageTexts* textsOf(int type) {
    switch (type) {
        case MessageInfo::TYPE_NEED_ENERGY: return &NEED_ENERGY_TEXTS;
        case MessageInfo::TYPE_GAVE_ENERGY: return &GAVE_ENERGY_TEXTS;
        default: return nullptr;
    }
}

// The format with its one %s replaced by the name; a localized text with any other
// conversion is used as it stands, so that no table entry drives a printf.
std::string fillSenderName(const std::string& format, const std::string& name) {
    // With the name "Ann", "%s needs an Energy!" has at = 0 and becomes "Ann needs an Energy!".
    // Only the first %s is replaced, and the name is not searched, so a %s inside a name stays as
    // text.
    const std::string::size_type at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + name + format.substr(at + 2);
}

}  // namespace

MessageInfo* MessageInfo::create() {
    auto* message = new MessageInfo();
    message->autorelease();
    return message;
}

MessageInfo* MessageInfo::create(const std::string& requestId, const std::string& senderId,
                                 const std::string& senderName, int type) {
    MessageInfo* message = create();
    message->_requestId = requestId;
    message->_senderId = senderId;
    message->_senderName = senderName;
    message->_messageType = type;
    return message;
}

MessageInfo* MessageInfo::createFromJSON(const char* json) {
    if (!json) return nullptr;
    Json::Value root;
    if (!frame::json::parse(json, root) || !root.isObject()) return nullptr;
    MessageInfo* message = create();
    message->Deserialize(root);
    // Checked after Deserialize, which fills the field. The refused message is already
    // autoreleased, so returning null without a delete does not leak it.
    if (message->_requestId.empty()) {
        engine::log("MessageInfo: a message without a request id is refused");
        return nullptr;
    }
    return message;
}

void MessageInfo::Serialize(Json::Value& root) {
    root["requestId"] = _requestId;
    root["senderId"] = _senderId;
    root["senderName"] = _senderName;
    root["receiverId"] = _receiverId;
    root["messageType"] = _messageType;
}

void MessageInfo::Deserialize(Json::Value& root) {
    using namespace frame::json;
    // All five fields are overwritten, so nothing from before the call survives.
    _requestId = getString(root, "requestId");
    _senderId = getString(root, "senderId");
    _senderName = getString(root, "senderName");
    _receiverId = getString(root, "receiverId");
    // The fallback type 0 has no texts, so such a message still loads but shows empty strings.
    _messageType = getInt(root, "messageType", 0);
}

std::string MessageInfo::toJSONString() {
    Json::Value root(Json::objectValue);
    Serialize(root);
    return frame::json::toStyledText(root);
}

std::string MessageInfo::getMessageTitle() const {
    const MessageTexts* texts = textsOf(_messageType);
    return texts ? LocalizedString::localizedString(texts->titleKey, texts->title) : "";
}

std::string MessageInfo::getMessageContent() const {
    const MessageTexts* texts = textsOf(_messageType);
    if (!texts) return {};
    return fillSenderName(LocalizedString::localizedString(texts->contentKey, texts->content),
                          _senderName);
}

std::string MessageInfo::getActionName() const {
    const MessageTexts* texts = textsOf(_messageType);
    return texts ? LocalizedString::localizedString(texts->actionKey, texts->action) : "";
}

}  // namespace Buzzaria
