/*
 * Looks up board pictures by name in the shared sprite-frame cache, asking whether a frame exists
 * before fetching it. Frame lookups report a missing name once, while sprite creation falls back
 * to a picture file.
 */
#include "classic/board/board_frames.h"

#include <array>
#include <set>

#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

engine::SpriteFrame* findBoardFrame(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->hasSpriteFrame(name)) return cache->getSpriteFrameByName(name);
    // Lives as long as the process and is not locked. The cache is asked first, so a logged name
    // is still found once its frame is loaded.
    static std::set<std::string> logged;
    if (logged.insert(name).second) engine::log("DiamondBatch: no sprite frame %s", name.c_str());
    return nullptr;
}

engine::Sprite* createBoardSprite(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->hasSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrame(cache->getSpriteFrameByName(name));
    return engine::Sprite::create(name);
}

engine::SpriteFrame* diamondFrame(int colour) {
    // Colour 3 asks for "diamond_3_0.png"; the result is null when that frame is missing.
    return findBoardFrame(GameUtils::format("diamond_%i_0.png", colour));
}

}  // namespace Corundex
