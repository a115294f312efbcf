#pragma once
// Sends HttpRequests on one worker thread and delivers each reply to its callback on the main
// thread, at the start of the frame after it arrived (through Director::post). Every method is
// for the main thread. Destroy the client before the director.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/network/http_request.h"
#include "engine/network/http_transport.h"

namespace engine {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (a transfer in progress is abandoned), joins it and drops every reply
    // not yet delivered.
    static void destroyInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Replaces how requests are performed; null restores the network (CurlTransport). A request
    // already being performed finishes on the old transport.
    void setTransport(std::unique_ptr<HttpTransport> transport);

    // Queues `request`; its callback runs in a later frame, success or not. The request and its
    // target are retained until then.
    void send(HttpRequest* request);
    // Replies still to come for requests sent with `target` go to nobody and their transfers
    // are abandoned. The client lets go of the target at the end of the frame (a request still
    // holds it until the request is freed).
    void cancelRequestsForTarget(Ref* target);
    // Requests sent and not yet delivered or cancelled.
    std::size_t pendingCount() const { return _active.size(); }
    // Blocks until every request sent has been performed and its reply waits for the next
    // frame, or until `seconds` of wall time pass; false then. For tests: never in a frame.
    bool waitForReplies(double seconds);

private:
    struct Job {
        HttpRequest* request = nullptr;  // the caller's, retained; main thread only
        HttpRequest* snapshot = nullptr;  // the worker's copy, owned
        HttpRequest::ResponseCallback callback;
        Ref* target = nullptr;  // retained
        std::atomic<bool> abort{false};  // cancelled, or the client is going
        HttpResult result;
        ~Job();
    };
    // Lets go of the job's request, target and callback (main thread).
    static void releaseJob(Job& job);

    HttpClient();
    void work();
    // Runs on the main thread from a posted task.
    void deliverReplies();
    static void deliverFor(std::uint64_t serial);

    const std::uint64_t _serial;
    std::vector<std::shared_ptr<Job>> _active;  // main thread only

    std::mutex _mutex;
    std::condition_variable _wake;  // the worker: a job or the stop
    std::condition_variable _idle;  // waitForReplies: a job performed
    std::deque<std::shared_ptr<Job>> _queued;
    std::deque<std::shared_ptr<Job>> _done;
    std::shared_ptr<HttpTransport> _transport;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace engine
