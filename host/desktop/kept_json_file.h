#pragma once
// Reading a JSON file the desktop host keeps in its data folder.
#include <json/json.h>

#include <string>

namespace desktop {

// The value in `path` (named `name` in log lines): an empty value of `type` when the file is
// missing; one that cannot be read or does not parse as `type` is set aside as
// "<name>.damaged-<seconds>" (logged) and an empty value begins afresh.
Json::Value readKeptJsonFile(const std::string& path, const std::string& name,
                             Json::ValueType type);

// Writes `value` styled, atomically; false (logged) when it did not reach the disk.
bool writeKeptJsonFile(const std::string& path, const std::string& name, const Json::Value& value);

}  // namespace desktop
