#pragma once
// The lives records the kill test's writer stores one after another: record n has n in its
// first booster and n + k in booster k, so that a record mixed from two writes shows.
#include <memory>
#include <string>

#include "saga/progress/bz_support_game_info.h"

namespace progresstest {

constexpr const char* KILL_TEST_USER = "killed-writer";

inline std::string countedRecord(int n) {
    // Fewer than 5 lives due at a time long past: read back exactly as written.
    std::string text = "{\"live\": " + std::to_string(n % 5) + ", \"lostLiveTime\": 1" +
                       ", \"listSupport\": [";
    for (int k = 0; k < Buzzaria::BZSupportGameInfo::SUPPORT_COUNT; ++k)
        text += (k ? ", " : "") + std::to_string(n + k);
    text += "]}";
    std::unique_ptr<Buzzaria::BZSupportGameInfo> info =
        Buzzaria::BZSupportGameInfo::createFromJSON(text, 0);
    return info->toJSONString();
}

// The n of a record read back; -1 when it is none of the counted records.
inline int countOf(const Buzzaria::BZSupportGameInfo& info) {
    const int n = info.getListSupport()[0];
    return n >= 0 && info.toJSONString() == countedRecord(n) ? n : -1;
}

}  // namespace progresstest
