/*
 * Makes a sprite from the cached frame of the given name if there is one, otherwise from the file
 * so named.
 */
#include "classic/scenes/classic_pictures.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"

namespace Corundex {

engine::Sprite* createPicture(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

}  // namespace Corundex
