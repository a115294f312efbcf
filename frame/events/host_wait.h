#pragma once
// A wait for one host answer that always ends: unless the answer ends it first, its time-out
// runs after a bounded time on the owner's clock. The clock stops while the game is in the
// background, so a full-screen video or store page does not use the time up.
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace frame {

class HostWait {
public:
    // As long as the loading indicator waits.
    static constexpr float DEFAULT_TIMEOUT = 30;

    // `owner` runs the time-out and lives at least as long as this wait (it is usually the
    // owner's member); `key` names the owner's timer.
    HostWait(engine::Node* owner, std::string key);

    // Starts (or restarts) the wait; `onTimeOut` runs after `seconds` unless end() came first.
    void start(std::function<void()> onTimeOut, float seconds = DEFAULT_TIMEOUT);
    // Ends the wait at its answer: true when it was waiting, false for an answer that came
    // after the time-out or that nobody waited for.
    bool end();

    bool isWaiting() const { return _isWaiting; }
    // The last wait ended by its time-out; a late answer may still come.
    bool hasTimedOut() const { return _hasTimedOut; }

private:
    engine::Node* _owner;
    std::string _key;
    bool _isWaiting = false;
    bool _hasTimedOut = false;
};

}  // namespace frame
