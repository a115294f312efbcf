/*
 * Holds back work that needs the device id in a process-wide queue until a record with a non-empty
 * id is installed. runWhenDeviceIdKnown either runs a task or queues it, and
 * onDeviceRecordInstalled empties the queue in order. The id is read from
 * GameBaseLayer::deviceInfo at each call, so no copy is kept here.
 */
#include "frame/events/device_record_wait.h"

#include <utility>
#include <vector>

#include "frame/events/device_info.h"
#include "frame/events/game_base_layer.h"

namespace frame {

namespace {

std::vector<std::function<void()>>& waitingTasks() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

const std::string& emptyText() {
    static const std::string EMPTY;
    return EMPTY;
}

}  // namespace

const std::string& currentDeviceId() {
    return GameBaseLayer::deviceInfo ? GameBaseLayer::deviceInfo->getDeviceId() : emptyText();
}

bool isDeviceIdKnown() {
    return !currentDeviceId().empty();
}

void runWhenDeviceIdKnown(std::function<void()> task) {
    if (!task) return;
    if (isDeviceIdKnown()) {
        task();
        return;
    }
    waitingTasks().push_back(std::move(task));
}

std::size_t waitingForDeviceIdCount() {
    return waitingTasks().size();
}

void clearWaitingForDeviceId() {
    waitingTasks().clear();
}

void onDeviceRecordInstalled() {
    if (!isDeviceIdKnown()) return;
    // A task may queue more work; it runs at once since the id is known now.
    std::vector<std::function<void()>> tasks = std::move(waitingTasks());
    // A moved-from vector is valid but its contents are unspecified, so the clear makes sure no
    // task is left to run twice.
    waitingTasks().clear();
    for (auto& task : tasks) task();
}

}  // namespace frame
