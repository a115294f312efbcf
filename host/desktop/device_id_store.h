#pragma once
// The device id the saves are bound to, kept in two copies: one in the data folder and one
// beside the saves. An existing copy is never written over.
#include <functional>
#include <string>

namespace desktop {

struct DeviceIdCopies {
    std::string first;   // full path of the copy in the data folder
    std::string second;  // full path of the copy beside the saves
    // Names of the copies in log lines.
    std::string firstName, secondName;
};

// The id to report. One readable copy wins and a missing copy is written from it; two that
// differ are told apart by `savesDecodeWith` (the first copy when that settles nothing); with
// none, a new id from `makeId` is written to the missing copies; when a copy exists that cannot
// be read, that is logged and the file kept (with both damaged, the new id serves this run).
std::string loadDeviceId(const DeviceIdCopies& copies,
                         const std::function<bool(const std::string& id)>& savesDecodeWith,
                         const std::function<std::string()>& makeId);

}  // namespace desktop
