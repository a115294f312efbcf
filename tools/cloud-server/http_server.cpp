/*
 * Passes HTTP requests to a CloudService and acts out the delays, errors and lost replies set for
 * an endpoint. The constructor registers the routes; after that bind() takes the port, run()
 * blocks while serving, and stop() ends it from another thread. Endpoint requests go through
 * serveEndpoint, which asks for the path's behaviour before the service may handle them, and admin
 * requests go through serveAdmin. _mutex guards the stop flag and the shutdown handler, and
 * _stopped wakes the workers that wait in pause().
 */
#include "tools/cloud-server/http_server.h"

#include <httplib.h>
#include <signal.h>

#include <thread>

#include "tools/cloud-server/avatar_picture.h"

namespace cloud_server {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr size_t kMaxBodyBytes = 1 << 20;
// A delayed or silent request keeps its worker for the whole wait, so this also limits how many
// can wait before other requests have to queue.
constexpr size_t kWorkerThreads = 16;

bool fromLoopback(const httplib::Request& request) {
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
}

}  // namespace

HttpServer::HttpServer(CloudService& service) : _service(service), _server(std::make_unique<httplib::Server>()) {
    // httplib takes ownership of the pool returned here and deletes it when serving ends.
    _server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // One request per connection, so that stopping never waits on an idle keep-alive.
    _server->set_keep_alive_max_count(1);
    _server->set_payload_max_length(kMaxBodyBytes);
    for (const std::string& path : endpointPaths()) {
        // The path is captured by value because the handler outlives this loop. Capturing `this`
        // relies on the object staying where it is, which the deleted copy operations ensure.
        _server->Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
            serveEndpoint(path, request, response);
        });
    }
    // Each player's picture, for the offline Facebook account's avatar links.
    _server->Get(R"(/avatar/([^/]+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
        // The match is the one path segment without its suffix: /avatar/42.png asks for the
        // picture of "42".
        const std::string picture = avatarPicture(request.matches[1].str());
        if (picture.empty()) {
            response.status = 500;
            return;
        }
        response.set_content(picture, "image/png");
    });
    _server->Post("/admin/world", [this](const httplib::Request& request, httplib::Response& response) {
        // Capturing by reference works because serveAdmin calls the work before it returns and
        // does not keep it.
        serveAdmin(request, response, [&] { return _service.seedWorld(request.body); });
    });
    _server->Post("/admin/account", [this](const httplib::Request& request, httplib::Response& response) {
        serveAdmin(request, response, [&] { return _service.bindFacebook(request.body); });
    });
    _server->Get("/admin/friendRequests", [this](const httplib::Request& request, httplib::Response& response) {
        serveAdmin(request, response, [&] { return _service.listFriendRequests(); });
    });
    _server->Post("/admin/shutdown", [this](const httplib::Request& request, httplib::Response& response) {
        serveAdmin(request, response, [] { return Reply{200, envelope(kStatusSuccess, "", Json::Value())}; });
        // serveAdmin has set 403 for a caller from elsewhere, and that must not shut the server
        // down.
        if (response.status != 200) return;
        std::function<void()> handler;
        {
            // The handler is copied under the lock and called after its release. It may well call
            // stop(), which locks the same mutex and would deadlock if it were still held.
            std::lock_guard<std::mutex> lock(_mutex);
            handler = _shutdownHandler;
        }
        if (handler) handler();
    });
    _server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // httplib also calls this for error replies that already have a body, such as the 403 of
        // serveAdmin or a configured HTTP status. Those must go out as built.
        if (!response.body.empty()) return;
        const char* message = response.status == 404   ? "Unknown endpoint"
                              : response.status == 413 ? "Bad request: the body is too large"
                                                       : "Bad request";
        response.set_content(envelope(kStatusRefused, message, Json::Value()), kJsonType);
    });
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind(int port) {
    if (port == 0)
        _port = _server->bind_to_any_port(kLoopbackHost);
    else
        _port = _server->bind_to_port(kLoopbackHost, port) ? port : -1;
    return _port;
}

bool HttpServer::run() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A stop() that came before run() is remembered, so serving does not start after it. The
        // port test covers both a missing bind() and a failed one.
        if (_stopping || _port <= 0) return false;
    }
    // Writing to a client that hung up must not end the process.
    signal(SIGPIPE, SIG_IGN);
    return _server->listen_after_bind();
}

void HttpServer::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex, so that a pause() that has just tested the flag but does not wait
        // yet cannot miss the wake-up.
        _stopping = true;
    }
    // Waiting workers have to be woken, because run() returns only after the pool's threads have
    // finished and a silent answer would otherwise wait for ever.
    _stopped.notify_all();
    _server->stop();
}

bool HttpServer::isRunning() const { return _server->is_running(); }

bool HttpServer::waitUntilRunning(std::chrono::milliseconds timeout) const {
    auto limit = std::chrono::steady_clock::now() + timeout;
    while (!_server->is_running()) {
        if (std::chrono::steady_clock::now() >= limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void HttpServer::setShutdownHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _shutdownHandler = std::move(handler);
}

bool HttpServer::pause(int milliseconds) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (milliseconds < 0) {
        _stopped.wait(lock, [this] { return _stopping; });
        return false;
    }
    // wait_for returns the flag's value at the end: true if stopped, false if the time ran out.
    // Hence the negation. Testing the flag also covers stray wake-ups and a stop that came
    // earlier.
    return !_stopped.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return _stopping; });
}

void HttpServer::serveEndpoint(const std::string& path, const httplib::Request& request,
                               httplib::Response& response) {
    EndpointBehaviour behaviour = _service.behaviourForRequest(path);
    // The delay comes before every kind of fault as well as before normal answers. The result is
    // ignored: a stop only cuts the delay short, and the request is still answered.
    if (behaviour.delayMs > 0) pause(behaviour.delayMs);
    switch (behaviour.fault) {
        case Fault::HttpStatus:
            response.status = behaviour.httpStatus;
            response.set_content("HTTP " + std::to_string(behaviour.httpStatus) + "\n", "text/plain");
            return;
        case Fault::Envelope:
            response.set_content(envelope(behaviour.envelopeStatus, behaviour.envelopeMessage,
                                          behaviour.envelopeData, behaviour.dataAsString),
                                 kJsonType);
            return;
        case Fault::Malformed:
            response.set_content(behaviour.body, kJsonType);
            return;
        case Fault::Silent:
            // Holds the request until stop(), then goes on to drop the connection, so the client
            // never gets an answer.
            pause(-1);
            [[fallthrough]];
        case Fault::Drop:
            // Promise a body and close the connection before any of it is sent.
            response.set_content_provider(
                64, kJsonType, [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::DropReply:
            // Unlike the faults above, this one lets the service do its work and throws away the
            // reply: changes are kept although the client sees a failed request.
            _service.handle(path, request.get_header_value("Content-Type"), request.body);
            response.set_content_provider(
                64, kJsonType, [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::None:
        // Nothing to act out at the HTTP level for this one, so the request is handled like one
        // without a fault.
        case Fault::FullPages:
            break;
    }
    Reply reply = _service.handle(path, request.get_header_value("Content-Type"), request.body);
    response.status = reply.httpStatus;
    response.set_content(reply.body, kJsonType);
}

void HttpServer::serveAdmin(const httplib::Request& request, httplib::Response& response,
                            const std::function<Reply()>& work) {
    // Tested before the work is called, so a refused request changes nothing.
    if (!fromLoopback(request)) {
        response.status = 403;
        response.set_content(envelope(kStatusRefused, "Admin requests come from loopback only", Json::Value()),
                             kJsonType);
        return;
    }
    Reply reply = work();
    response.status = reply.httpStatus;
    response.set_content(reply.body, kJsonType);
}

}  // namespace cloud_server
