/*
 * Turns a server reply into an AccountReply and the envelope's data back into text. The response
 * overload reduces a missing response to the lost case and passes the rest to the status-and-body
 * overload, which checks the envelope before it sorts by status.
 */
#include "host/desktop/account_reply.h"

#include "engine/network/http_response.h"
#include "frame/storage/json_access.h"

namespace desktop {
namespace {

constexpr int STATUS_SUCCESS = 0;
constexpr int STATUS_REFUSED = 2;

}  // namespace

AccountReply readAccountReply(const engine::HttpResponse* response) {
    if (!response || response->getResponseCode() == -1) return {};
    return readAccountReply(response->getResponseCode(), response->getResponseDataString());
}

AccountReply readAccountReply(int httpStatus, const std::string& body) {
    AccountReply reply;
    if (httpStatus == -1) return reply;
    // A reply did arrive, so each early return below means Failed; status 1 also ends here, with
    // its message kept.
    reply.kind = AccountReply::Failed;
    Json::Value root;
    if (httpStatus < 200 || httpStatus > 299 || !frame::json::parse(body, root) || !root.isObject())
        return reply;
    // find takes begin and end pointers, so 6, 7 and 4 are the key lengths.
    const Json::Value* status = root.find("status", "status" + 6);
    const Json::Value* message = root.find("message", "message" + 7);
    const Json::Value* data = root.find("data", "data" + 4);
    if (!status || !status->isInt() || !message || !message->isString() || !data) return reply;
    reply.message = message->asString();
    if (status->asInt() == STATUS_REFUSED) reply.kind = AccountReply::Refused;
    if (status->asInt() == STATUS_SUCCESS) {
        reply.kind = AccountReply::Success;
        reply.data = *data;
    }
    return reply;
}

std::string dataText(const Json::Value& data) {
    // Written as JSON, a string would gain quotes and escapes.
    if (data.isString()) return data.asString();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, data);
}

}  // namespace desktop
