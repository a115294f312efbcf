/*
 * Finds pictures by name, trying the frames of the loaded sheets before separate files, and
 * resolves names that depend on the player's language through the same lookup.
 */
#include "classic/scenes/classic_pictures.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

engine::Sprite* createPicture(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return engine::Sprite::createWithSpriteFrameName(name);
    return engine::Sprite::create(name);
}

engine::Texture2D* preloadPicture(const std::string& name) {
    // The same test as in createPicture, so a picture held in a sheet is not loaded a second time
    // as a file.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) return nullptr;
    return engine::Director::getInstance()->getTextureCache()->addImage(name);
}

engine::Sprite* localizedPicture(const char* key, const char* defaultFile) {
    return createPicture(LocalizedString::localizedString(key, defaultFile));
}

}  // namespace Corundex
