/*
 * Converts a plain CloudRequest into an engine HTTP request and hands it to the shared client.
 * CloudHttpRequest copies over the request's parts and carries the indicator flag, while
 * sendCloudRequest adds the timeouts and the callback. All of that is set before send, after which
 * the client has the request.
 */
#include "frame/cloud/cloud_sender.h"

#include "engine/network/http_client.h"

namespace frame::cloud {

CloudHttpRequest* CloudHttpRequest::create(const CloudRequest& request,
                                           bool openedLoadingIndicator) {
    return engine::createAutoreleased<CloudHttpRequest>(request, openedLoadingIndicator);
}

bool CloudHttpRequest::init(const CloudRequest& request, bool openedLoadingIndicator) {
    setRequestType(Type::Post);
    setUrl(request.url);
    setHeaders({request.header});
    setRequestData(request.body);
    setTag(request.tag);
    _openedLoadingIndicator = openedLoadingIndicator;
    return true;
}

CloudHttpRequest* sendCloudRequest(const CloudRequest& request, engine::Ref* target,
                                   engine::HttpRequest::ResponseCallback callback,
                                   const SendOptions& options) {
    CloudHttpRequest* http = CloudHttpRequest::create(request, options.openedLoadingIndicator);
    http->setConnectTimeout(options.connectTimeout);
    http->setTimeout(options.timeout);
    http->setResponseCallback(target, std::move(callback));
    engine::HttpClient::getInstance()->send(http);
    // Created autoreleased, so the caller does not own it and must retain it to keep it longer.
    return http;
}

}  // namespace frame::cloud
