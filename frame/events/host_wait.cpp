/*
 * Bounds a wait for a host answer with a one-shot timer on the owner node, where _isWaiting
 * decides whether the answer or the time-out came first.
 */
#include "frame/events/host_wait.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace frame {

HostWait::HostWait(engine::Node* owner, std::string key) : _owner(owner), _key(std::move(key)) {}

void HostWait::start(std::function<void()> onTimeOut, float seconds) {
    _isWaiting = true;
    _hasTimedOut = false;
    _owner->scheduleOnce(
        [this, onTimeOut = std::move(onTimeOut), seconds](float) {
            if (!_isWaiting) return;
            // Settled before onTimeOut runs, so that handler already sees the wait as ended.
            _isWaiting = false;
            _hasTimedOut = true;
            engine::log("%s: no answer after %.0f s", _key.c_str(), seconds);
            if (onTimeOut) onTimeOut();
        },
        seconds, _key);
}

bool HostWait::end() {
    _owner->unschedule(_key);
    if (!_isWaiting) return false;
    _isWaiting = false;
    return true;
}

}  // namespace frame
