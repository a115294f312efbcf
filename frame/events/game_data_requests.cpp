/*
 * Matches the host's answers for stored records to the requests waiting in one process-wide queue.
 * requestGameData appends a request and asks the host; deliverGameDataAnswer later picks one, by
 * key or else the oldest, and runs its callback and then the layers. During that delivery
 * answeredKey holds the request's key. Nothing here is locked, so all calls belong on one thread.
 */
#include "frame/events/game_data_requests.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "frame/platform/native_helper.h"

namespace frame {

namespace {

struct Request {
    std::string key;
    GameDataAnswer onAnswer;
};

std::deque<Request>& unanswered() {
    static std::deque<Request> requests;
    return requests;
}

std::string& answeredKey() {
    static std::string key;
    return key;
}

GameDataKeyReader& keyReader() {
    static GameDataKeyReader reader;
    return reader;
}

// The request `text` answers, or the end.
std::deque<Request>::iterator requestAnswered(const char* text) {
    std::deque<Request>& requests = unanswered();
    const std::string named = keyReader() ? keyReader()(text) : std::string();
    // With nothing waiting, begin() equals end(), so the caller sees no match.
    if (named.empty()) return requests.begin();
    return std::find_if(requests.begin(), requests.end(),
                        [&](const Request& request) { return request.key == named; });
}

}  // namespace

void setGameDataKeyReader(GameDataKeyReader reader) {
    keyReader() = std::move(reader);
}

void requestGameData(const std::string& key, GameDataAnswer onAnswer) {
    // Queued before the host is asked, so an answer delivered during the call finds its request.
    unanswered().push_back({key, std::move(onAnswer)});
    NativeHelper::requestGetGameData(key.c_str());
}

std::size_t unansweredGameDataCount() {
    return unanswered().size();
}

void clearGameDataRequests() {
    unanswered().clear();
}

const std::string& answeredGameDataKey() {
    return answeredKey();
}

void deliverGameDataAnswer(const char* text, const std::function<void()>& deliver) {
    Request request;
    auto answered = requestAnswered(text);
    if (answered != unanswered().end()) {
        // Moved out and erased before any callback runs, because a callback may add or clear
        // requests and so invalidate the iterator.
        request = std::move(*answered);
        unanswered().erase(answered);
    }
    // Answers may nest (a handler asking again and being answered at once): keep the outer key.
    std::string outer = std::exchange(answeredKey(), request.key);
    if (request.onAnswer) request.onAnswer(text);
    deliver();
    answeredKey() = std::move(outer);
}

}  // namespace frame
