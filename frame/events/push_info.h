#pragma once
// A push notification as the host delivers it: four texts, each empty when missing.
#include <json/json.h>

#include <string>
#include <utility>

class PushInfo {
public:
    PushInfo() = default;
    PushInfo(std::string messageId, std::string title, std::string body, std::string data)
        : _messageId(std::move(messageId)), _title(std::move(title)), _body(std::move(body)), _data(std::move(data)) {}
    virtual ~PushInfo() = default;

    // A notification is only ever read.
    virtual void Serialize(Json::Value& /*root*/) {}
    // Members that are missing or not strings read as empty texts.
    virtual void Deserialize(Json::Value& root) {
        _messageId = text(root, "messageId");
        _title = text(root, "title");
        _body = text(root, "body");
        _data = text(root, "data");
    }

    const std::string& getMessageId() const { return _messageId; }
    const std::string& getTitle() const { return _title; }
    const std::string& getBody() const { return _body; }
    const std::string& getData() const { return _data; }

private:
    static std::string text(const Json::Value& root, const char* key) {
        if (!root.isObject()) return std::string();
        const Json::Value* member = root.find(key, key + std::char_traits<char>::length(key));
        return member && member->isString() ? member->asString() : std::string();
    }

    std::string _messageId;
    std::string _title;
    std::string _body;
    std::string _data;
};
