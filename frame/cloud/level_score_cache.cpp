/*
 * Keeps score texts in a map by player and level, and hands callers either an installed cache or
 * one shared instance of that map.
 */
#include "frame/cloud/level_score_cache.h"

namespace frame::cloud {
namespace {

LevelScoreCache*& installedCache() {
    static LevelScoreCache* cache = nullptr;
    return cache;
}

}  // namespace

std::optional<std::string> InMemoryLevelScoreCache::getCachedLevelScore(
    const std::string& facebookId, int level) {
    auto found = _records.find({facebookId, level});
    if (found == _records.end()) return std::nullopt;
    return found->second;
}

void InMemoryLevelScoreCache::saveCachedLevelScore(const std::string& facebookId, int level,
                                                   const std::string& json) {
    _records[{facebookId, level}] = json;
}

void setLevelScoreCache(LevelScoreCache* cache) {
    installedCache() = cache;
}

LevelScoreCache* levelScoreCache() {
    static InMemoryLevelScoreCache memory;
    // Looked up on each call, so a change of cache shows at the next one. The in-memory records
    // outlast an install and are found again after a null one.
    LevelScoreCache* cache = installedCache();
    return cache ? cache : &memory;
}

}  // namespace frame::cloud
