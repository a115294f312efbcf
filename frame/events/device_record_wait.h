#pragma once
// Work that needs the device id (device-bound saves) waits here until the host's device record
// has brought one.
#include <functional>
#include <string>

namespace frame {

// The device id of the installed device record; empty while none has arrived.
const std::string& currentDeviceId();
bool isDeviceIdKnown();

// Runs `task` on the main thread once the device id is known: at once when it already is,
// otherwise when a record with a device id is installed, in the order the tasks were given.
void runWhenDeviceIdKnown(std::function<void()> task);
// Tasks still waiting.
std::size_t waitingForDeviceIdCount();
// Drops every waiting task (a new game session, tests).
void clearWaitingForDeviceId();

// Called by the installer of the device record.
void onDeviceRecordInstalled();

}  // namespace frame
