/*
 * Runs requests one at a time on a worker thread and delivers their callbacks on the main thread.
 * A job goes from send into _queued, through the worker into _done, and then to deliverReplies by
 * way of a task posted to the director. The mutex guards the two queues, the transport and the
 * busy and stopping flags. The _active list holds each job from send until delivery and is used
 * without the lock, so sending, cancelling and delivering belong on the main thread.
 */
#include "engine/network/http_client.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/base/log.h"
#include "engine/network/curl_transport.h"
#include "engine/network/http_response.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

// Numbers clients from 1 upwards. A pointer would not do to recognise a client, as a new one may
// get the address of one already destroyed.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

// The URL without credentials, query or fragment, fit for the log.
std::string loggableUrl(const std::string& url) {
    // Cut first, so that a slash or "@" inside the query cannot be mistaken for part of the host.
    std::string result = url.substr(0, url.find_first_of("?#"));
    std::size_t scheme = result.find("://");
    std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t hostEnd = result.find('/', hostStart);
    // Searches backwards from the slash that ends the host, which leaves an "@" in the path alone:
    // "u:p@host/a?x=1" becomes "host/a", while "host/a@b" stays whole.
    std::size_t at = result.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at != std::string::npos && at >= hostStart) result.erase(hostStart, at + 1 - hostStart);
    return result;
}

}  // namespace

// Frees just the worker's copy of the request; the original request and the target must already
// have been let go through releaseJob.
HttpClient::Job::~Job() {
    if (snapshot) snapshot->release();
}

// Clears the callback first, so whatever it captured is destroyed while target and request are
// still held. Nulling the pointers makes a second call harmless.
void HttpClient::releaseJob(Job& job) {
    job.callback = nullptr;
    if (job.target) job.target->release();
    job.target = nullptr;
    if (job.request) job.request->release();
    job.request = nullptr;
}

HttpClient* HttpClient::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) instance.reset(new HttpClient());
    return instance.get();
}

void HttpClient::destroyInstance() {
    // Out of the slot first, so that tasks posted by this client find nothing to deliver.
    std::unique_ptr<HttpClient> client = std::move(instanceSlot());
}

HttpClient::HttpClient() : _serial(nextSerial()) {}

// Blocks until the worker has finished, which depends on how soon the transport reacts to the
// abort flag. Undelivered jobs get no callback.
HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        _stopping = true;
        for (auto& job : _active) job->abort = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
    // Covers queued and finished jobs too, since they stay in _active until delivered.
    for (auto& job : _active) releaseJob(*job);
    _active.clear();
    _queued.clear();
    _done.clear();
}

// Null selects the curl transport. A request in progress finishes on the old transport, because
// the worker holds its own shared pointer to it.
void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    std::shared_ptr<HttpTransport> replacement =
        transport ? std::shared_ptr<HttpTransport>(std::move(transport)) : std::make_shared<CurlTransport>();
    std::lock_guard<std::mutex> lock(_mutex);
    _transport = std::move(replacement);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_shared<Job>();
    request->retain();
    job->request = request;
    // The worker reads this copy, so the caller may go on changing its request without a data
    // race.
    job->snapshot = request->cloneForTransport();
    logVerbose("HttpClient: sending \"%s\" to %s", job->snapshot->getTag().c_str(),
               loggableUrl(job->snapshot->getUrl()).c_str());
    // Callback and target are fixed at this point; setting others on the request later does not
    // affect this job.
    job->callback = request->getResponseCallback();
    job->target = request->getTarget();
    if (job->target) job->target->retain();
    // Has to precede the move into _queued below, which leaves the local pointer empty.
    _active.push_back(job);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Transport and thread start with the first request, so a transport set before then avoids
        // creating the curl one.
        if (!_transport) _transport = std::make_shared<CurlTransport>();
        if (!_worker.joinable()) _worker = std::thread(&HttpClient::work, this);
        _queued.push_back(std::move(job));
    }
    _wake.notify_one();
}

// Marks jobs but leaves them in _active; each still passes through _done, where deliverReplies
// drops it silently. Jobs already cancelled have a null target and are skipped, so the target is
// let go once per job.
void HttpClient::cancelRequestsForTarget(Ref* target) {
    if (!target) return;
    for (auto& job : _active) {
        if (job->target != target) continue;
        job->abort = true;
        job->callback = nullptr;
        // Not released at once: the caller may be the target itself, holding its last reference.
        job->target->autorelease();
        job->target = nullptr;
    }
}

// Returns false if the time runs out first. Callbacks do not run in here; they wait for the
// director to run the posted tasks.
bool HttpClient::waitForReplies(double seconds) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _idle.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return _queued.empty() && !_busy; });
}

void HttpClient::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        std::shared_ptr<HttpTransport> transport;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queued.empty(); });
            // Jobs still queued are left unperformed for the destructor to release.
            if (_stopping) return;
            job = std::move(_queued.front());
            _queued.pop_front();
            transport = _transport;
            // Set under the same lock as the pop, so waitForReplies cannot see an empty queue
            // while a job is in hand.
            _busy = true;
        }
        HttpResult result;
        if (job->abort) {
            result.error = "cancelled";
        } else {
            // Runs without the lock, so a slow request does not hold up send or setTransport.
            result = transport->perform(*job->snapshot, job->abort);
        }
        // A transport replaced meanwhile goes here, off the main thread.
        transport.reset();
        bool stopping;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            job->result = std::move(result);
            // The main thread holds the last reference, so the job's refs are let go there.
            _done.push_back(std::move(job));
            stopping = _stopping;
        }
        if (stopping) return;
        if (Director* director = Director::existingInstance()) {
            // Captures the serial instead of this, as the client may be gone when the task runs.
            director->post([serial = _serial] { deliverFor(serial); });
        }
        // Idle only once the delivery is posted, so the next frame after waitForReplies has it.
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

void HttpClient::deliverFor(std::uint64_t serial) {
    // Looks in the slot directly, because getInstance would create a new client.
    HttpClient* client = instanceSlot().get();
    if (client && client->_serial == serial) client->deliverReplies();
}

// Empties _done completely, so one task may deliver several replies and later tasks find nothing.
// The lock covers just the pop, which lets a callback send or cancel requests.
void HttpClient::deliverReplies() {
    // Copied to the stack because members cannot be read once a callback has destroyed the client.
    const std::uint64_t serial = _serial;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_done.empty()) return;
            job = std::move(_done.front());
            _done.pop_front();
        }
        // Relies on the job being present, as send put it there. Removing it before the callback
        // keeps a cancel made inside the callback from touching this job.
        _active.erase(std::find(_active.begin(), _active.end(), job));
        if (!job->abort) {
            HttpResponse* response = new HttpResponse();
            response->init(job->request, std::move(job->result));
            if (!response->isSucceeded()) {
                // As sent: the caller may have changed its request since.
                log("HttpClient: request \"%s\" to %s failed: %s", job->snapshot->getTag().c_str(),
                    loggableUrl(job->snapshot->getUrl()).c_str(), response->getErrorBuffer().c_str());
            } else {
                logVerbose("HttpClient: request \"%s\" answered HTTP %d",
                           job->snapshot->getTag().c_str(), response->getResponseCode());
            }
            HttpRequest::ResponseCallback callback = std::move(job->callback);
            if (callback) callback(this, response);
            // Drops the client's own reference, so a callback that wants to keep the response must
            // retain it.
            response->release();
        }
        releaseJob(*job);
        // A callback may have destroyed this client.
        HttpClient* current = instanceSlot().get();
        if (!current || current->_serial != serial) return;
    }
}

}  // namespace engine
