#pragma once
// Where friends' level scores are kept between requests: an in-memory cache by default, until
// the saga installs its database table.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "frame/cloud/friend_scores.h"

namespace frame::cloud {

// Records by (facebookId, level), for the life of the process.
class InMemoryLevelScoreCache : public LevelScoreCache {
public:
    std::optional<std::string> getCachedLevelScore(const std::string& facebookId,
                                                   int level) override;
    void saveCachedLevelScore(const std::string& facebookId, int level,
                              const std::string& json) override;
    void clear() { _records.clear(); }

private:
    std::map<std::pair<std::string, int>, std::string> _records;
};

// Installs the cache the level scores go to (not owned); null brings back the in-memory one.
// Main thread.
void setLevelScoreCache(LevelScoreCache* cache);
// The installed cache, or the process-wide in-memory one; never null.
LevelScoreCache* levelScoreCache();

}  // namespace frame::cloud
