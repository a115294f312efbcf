#pragma once
// One inbox message: a friend asking for a life (type 1) or giving one (type 2), identified by
// its request id. Kept in the saga game data's inbox and in the local database.
#include <string>

#include "engine/scene/node.h"
#include "frame/storage/json_serializer.h"

namespace Buzzaria {

class MessageInfo : public engine::Node, public IJsonSerializable {
public:
    static constexpr int TYPE_NEED_ENERGY = 1;
    static constexpr int TYPE_GAVE_ENERGY = 2;

    // Autoreleased. An empty message.
    static MessageInfo* create();
    // Autoreleased; the receiver id is empty.
    static MessageInfo* create(const std::string& requestId, const std::string& senderId,
                               const std::string& senderName, int type);
    // Autoreleased, or null for a null text, one that does not parse as an object, or a
    // message without a request id (logged).
    static MessageInfo* createFromJSON(const char* json);

    // "requestId", "senderId", "senderName", "receiverId" and "messageType".
    void Serialize(Json::Value& root) override;
    void Deserialize(Json::Value& root) override;
    // Styled text of Serialize (the stored form).
    std::string toJSONString();

    const std::string& getRequestId() const { return _requestId; }
    const std::string& getSenderId() const { return _senderId; }
    const std::string& getSenderName() const { return _senderName; }
    const std::string& getReceiverId() const { return _receiverId; }
    int getMessageType() const { return _messageType; }
    void setReceiverId(const std::string& receiverId) { _receiverId = receiverId; }

    // Localized by type; empty for types other than 1 and 2. The content carries the sender
    // name.
    std::string getMessageTitle() const;
    std::string getMessageContent() const;
    std::string getActionName() const;

private:
    std::string _requestId;
    std::string _senderId;
    std::string _senderName;
    std::string _receiverId;
    int _messageType = 0;
};

}  // namespace Buzzaria
