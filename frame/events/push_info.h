#pragma once
// A push notification as the host delivers it: four texts, each empty when missing.
#include <string>
#include <utility>

#include "frame/storage/json_access.h"
#include "frame/storage/json_serializer.h"

class PushInfo : public IJsonSerializable {
public:
    PushInfo() = default;
    PushInfo(std::string messageId, std::string title, std::string body, std::string data)
        : _messageId(std::move(messageId)),
          _title(std::move(title)),
          _body(std::move(body)),
          _data(std::move(data)) {}

    // A notification is only ever read.
    void Serialize(Json::Value& /*root*/) override {}
    // Members that are missing or not strings read as empty texts.
    void Deserialize(Json::Value& root) override {
        _messageId = frame::json::getString(root, "messageId");
        _title = frame::json::getString(root, "title");
        _body = frame::json::getString(root, "body");
        _data = frame::json::getString(root, "data");
    }

    const std::string& getMessageId() const { return _messageId; }
    const std::string& getTitle() const { return _title; }
    const std::string& getBody() const { return _body; }
    const std::string& getData() const { return _data; }

private:
    std::string _messageId;
    std::string _title;
    std::string _body;
    std::string _data;
};
