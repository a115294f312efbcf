/*
 * Remembers the first lookup of each frame name, so repeated requests skip both the presence check
 * and the log.
 */
#include "saga/board/frame_sprite_maker.h"

#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"

namespace Buzzaria {

engine::Sprite* FrameSpriteMaker::make(const std::string& frameName) {
    auto known = _present.find(frameName);
    if (known == _present.end()) {
        const bool present = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName);
        if (!present) engine::log("%s: no picture %s", _owner.c_str(), frameName.c_str());
        // Kept as long as the maker lives: a frame loaded after a failed lookup stays skipped.
        known = _present.emplace(frameName, present).first;
    }
    return known->second ? engine::Sprite::createWithSpriteFrameName(frameName) : nullptr;
}

}  // namespace Buzzaria
