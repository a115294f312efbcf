/*
 * Reads a reply's envelope and keeps its data as text, which the maintenance and update accessors
 * parse afresh on each call, with a fallback when it does not parse.
 */
#include "frame/cloud/response_data.h"

#include "frame/storage/json_access.h"

void ResponseData::Serialize(Json::Value& root) {
    root["error"] = errorCode;
    root["message"] = message;
    root["data"] = data;
}

void ResponseData::Deserialize(Json::Value& root) {
    using namespace frame::json;
    const Json::Value* status = find(root, "status");
    // A reply of {} gets error code 0 and so passes isSuccess; this flag is what tells it from a
    // real success.
    statusPresent = status && status->isInt();
    errorCode = getInt(root, "status", 0);
    message = getString(root, "message");
    const Json::Value* content = find(root, "data");
    // A JSON string is stored without its quotes, so an object sent as quoted text parses later
    // just as a plain object does.
    if (content && content->isString()) {
        data = content->asString();
    } else {
        data = toStyledText(content ? *content : Json::Value());
    }
}

bool ResponseData::isMaintainance() const {
    Json::Value parsed;
    return frame::json::parse(data, parsed) && frame::json::getBool(parsed, "isMaintain", false);
}

std::string ResponseData::getMaintainanceMessage() const {
    Json::Value parsed;
    std::string text;
    if (frame::json::parse(data, parsed)) text = frame::json::getString(parsed, "message");
    return text.empty() ? DEFAULT_MAINTAINANCE_MESSAGE : text;
}

std::string ResponseData::getForceUpdateAppLink() const {
    Json::Value parsed;
    if (!frame::json::parse(data, parsed)) return {};
    return frame::json::getString(parsed, "download");
}
