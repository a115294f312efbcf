#pragma once
// The saved Classic game: the game counters and the board snapshot as one JSON record.
#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

#include "classic/board/diamond_types.h"

namespace Corundex {

// The record of the current counters and `snapshot` (an array of {"id", "type"}).
Json::Value buildClassicRecord(const Json::Value& snapshot);

// The gems of a saved record, in array order; the counters are restored from it. Nothing, with
// the counters untouched, when the text is not a JSON object.
std::optional<std::vector<DiamondData>> restoreClassicRecord(const std::string& text);

}  // namespace Corundex
