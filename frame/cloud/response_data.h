#pragma once
// The envelope of every cloud-function reply: {"status": int, "message": text, "data": any}.
#include <string>

#include "frame/storage/json_serializer.h"

class ResponseData : public IJsonSerializable {
public:
    // The message that marks an app too old for the service.
    static constexpr const char* FORCE_UPDATE_MESSAGE = "game_out_date";
    static constexpr const char* DEFAULT_MAINTAINANCE_MESSAGE =
        "Hệ thống đang bảo trì. Xin bạn vui lòng hãy quay lại sau ít phút.";

    // Writes "error", "message" and "data" (the data as text); not used on the wire.
    void Serialize(Json::Value& root) override;
    // "status" (int, default 0), "message" (text, default empty) and "data": a JSON string's
    // text, otherwise the styled text of whatever value it is (null when missing).
    void Deserialize(Json::Value& root) override;

    bool isSuccess() const { return errorCode == 0; }
    int getErrorCode() const { return errorCode; }
    const std::string& getErrorMessage() const { return message; }
    const std::string& getDisplayErrorMessage() const { return message; }
    const std::string& getDataContent() const { return data; }

    bool isNeedForceUpdate() const { return message == FORCE_UPDATE_MESSAGE; }
    // The data text parses and its "isMaintain" is true.
    bool isMaintainance() const;
    // The data's "message", or the default text when it is empty or the data does not parse.
    std::string getMaintainanceMessage() const;
    // The data's "download", else empty.
    std::string getForceUpdateAppLink() const;

    // The value read was an object whose "status" is an integer. A reply without one is not
    // an envelope, whatever the defaults say.
    bool hasStatus() const { return statusPresent; }

private:
    int errorCode = 0;
    std::string message;
    std::string data;
    bool statusPresent = false;
};
